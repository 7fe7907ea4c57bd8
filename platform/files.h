// Files in the app's documents and temporary folders. Writes are atomic: a temporary file in
// the same folder, flushed, then renamed over the old one, so a failed write leaves it whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

class Files {
public:
    Files(std::filesystem::path documents, std::filesystem::path temporary);
    virtual ~Files() = default;

    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& temporaryDir() const { return temporary_; }
    std::filesystem::path documentPath(std::string_view name) const { return documents_ / std::string(name); }

    virtual std::optional<std::string> readWhole(const std::filesystem::path& p) const;
    virtual bool writeAtomic(const std::filesystem::path& p, std::string_view data);
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual bool remove(const std::filesystem::path& p);
    virtual bool exists(const std::filesystem::path& p) const;

private:
    std::filesystem::path documents_, temporary_;
};

}  // namespace pf
