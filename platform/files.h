// Files in the app's documents and temporary folders. Writes are atomic: a temporary file in
// the same folder, flushed, then renamed over the old one, so a failed write leaves it whole.
// The temporary file is made fresh under a name of its own, never through a link planted there.
// Everything written here is the player's alone: files 0600, the folders made 0700, and no
// file is opened through a link.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// What stands at a path: nothing, a regular file (also through a link), or something else
// (a folder, a device, a pipe, a socket) that can be neither read nor written as a file.
enum class PathKind { None, File, Other };

enum class DocumentsLock { Held, InUse, Failed };

class Files {
public:
    Files(std::filesystem::path documents, std::filesystem::path temporary);
    virtual ~Files();
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;

    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& temporaryDir() const { return temporary_; }
    std::filesystem::path documentPath(std::string_view name) const { return documents_ / std::string(name); }

    // The whole content of a regular file; nothing for anything else (a pipe is never waited on).
    virtual std::optional<std::string> readWhole(const std::filesystem::path& p) const;
    virtual bool writeAtomic(const std::filesystem::path& p, std::string_view data);
    // Adds to the end of a log file, made if missing; false for a link or anything not a file.
    virtual bool append(const std::filesystem::path& p, std::string_view data);
    // Makes sure a regular file of the player's alone stands at p, for a library that opens it
    // itself (the old settings database); false for a link or anything not a file.
    bool makePrivateFile(const std::filesystem::path& p);
    // Makes the folder and the missing ones above it, each 0700; true when it stands.
    static bool makeFolder(const std::filesystem::path& p);
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool remove(const std::filesystem::path& p);
    virtual bool exists(const std::filesystem::path& p) const;
    virtual PathKind kindOf(const std::filesystem::path& p) const;

    // Claims the documents folder for this game until the object goes or the process ends,
    // however it ends. InUse while another live game holds the folder; Failed (with `why`)
    // when the claim cannot be made at all.
    DocumentsLock lockDocuments(std::string& why);
    // Why nothing can be written in the documents folder (no space, no inodes, read-only), or
    // nothing when a small file can be written there and removed again.
    std::optional<std::string> writeProblem();
    // Removes the temporary files that games killed mid-save left in the documents folder.
    // Only while this object holds the folder's lock (no live game can be writing one then).
    void clearLeftoverTemporaries();

    // The name of the lock file inside the documents folder.
    static constexpr const char* kLockFileName = ".doughdynasty.lock";
    // Temporary files are named after their target plus this and a unique part.
    static constexpr const char* kTemporaryInfix = ".tmp-";

private:
    std::filesystem::path documents_, temporary_;
    int lockFd_ = -1;
};

}  // namespace pf
