#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace pf {

namespace {

constexpr mode_t kPrivateFile = 0600, kPrivateFolder = 0700;

// A name beside the target that no other writer (a second thread, a killed game's leftovers,
// a planted link) can already hold: the process, a counter and a random part.
std::filesystem::path uniqueTemporary(const std::filesystem::path& target) {
    static std::atomic<unsigned long> counter{0};
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    std::filesystem::path tmp = target;
    tmp += std::string(Files::kTemporaryInfix) + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(rng() & 0xffffffffu);
    return tmp;
}

bool writeAll(int fd, std::string_view data) {
    const char* ptr = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, ptr, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        ptr += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Opens a file of the folder for writing, made the player's alone when it is new; never
// through a link, and never anything but a regular file (a pipe is not waited on).
int openPrivate(const std::filesystem::path& p, int flags) {
    int fd = ::open(p.c_str(), flags | O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kPrivateFile);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

}  // namespace

Files::Files(std::filesystem::path documents, std::filesystem::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    makeFolder(documents_);
    makeFolder(temporary_);
}

bool Files::makeFolder(const std::filesystem::path& p) {
    // Each missing folder on the way is made the player's alone; those already there are kept.
    std::filesystem::path walked;
    struct stat st {};
    for (const auto& part : p) {
        walked /= part;
        if (::mkdir(walked.c_str(), kPrivateFolder) != 0 && (::stat(walked.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return false;
    }
    return true;
}

bool Files::append(const std::filesystem::path& p, std::string_view data) {
    int fd = openPrivate(p, O_APPEND);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool Files::makePrivateFile(const std::filesystem::path& p) {
    int fd = openPrivate(p, 0);
    if (fd < 0) return false;
    // A file left from an older game may be readable by others; it is the player's alone now.
    const bool ok = ::fchmod(fd, kPrivateFile) == 0;
    return ::close(fd) == 0 && ok;
}

std::optional<std::string> Files::writeProblem() {
    // A small file written, flushed and removed again: a full disk, a folder out of inodes and
    // a read-only one all fail here, before the game would lose a save to them.
    const std::filesystem::path probe = uniqueTemporary(documentPath(".write-check"));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (fd < 0) return "cannot create a file in " + documents_.string() + ": " + std::strerror(errno);
    const std::string block(4096, '\0');
    int err = 0;
    if (!writeAll(fd, block) || ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    ::unlink(probe.c_str());
    if (err != 0) return "cannot write a file in " + documents_.string() + ": " + std::strerror(err);
    return std::nullopt;
}

Files::~Files() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing the last descriptor releases the lock
}

std::optional<std::string> Files::readWhole(const std::filesystem::path& p) const {
    // Non-blocking, so a pipe at the path is refused instead of waited on for ever.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::writeAtomic(const std::filesystem::path& p, std::string_view data) {
    std::filesystem::path tmp;
    int fd = -1;
    // O_EXCL makes the file ours and new: it refuses any name already taken, a link included
    // (a link is never followed), so nothing planted can redirect the save.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = uniqueTemporary(p);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = writeAll(fd, data);
    if (ok && ::fdatasync(fd) != 0) ok = false;  // the data and its length, before the rename
    if (::close(fd) != 0) ok = false;
    if (!ok || ::rename(tmp.c_str(), p.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool Files::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool Files::remove(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::remove(p, ec);
}

bool Files::exists(const std::filesystem::path& p) const {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

PathKind Files::kindOf(const std::filesystem::path& p) const {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return errno == ENOENT ? PathKind::None : PathKind::Other;
    return S_ISREG(st.st_mode) ? PathKind::File : PathKind::Other;
}

DocumentsLock Files::lockDocuments(std::string& why) {
    if (lockFd_ >= 0) return DocumentsLock::Held;
    const auto path = documentPath(kLockFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (fd < 0) {
        why = "cannot create " + path.string() + ": " + std::strerror(errno);
        return DocumentsLock::Failed;
    }
    (void)::fchmod(fd, kPrivateFile);  // a lock file of an older game may be readable by others
    // flock belongs to the open file, not the process: the kernel drops it when the game ends
    // in any way, and a second claim fails even from the same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return DocumentsLock::InUse;
        why = "cannot lock " + path.string() + ": " + std::strerror(err);
        return DocumentsLock::Failed;
    }
    lockFd_ = fd;
    return DocumentsLock::Held;
}

void Files::clearLeftoverTemporaries() {
    if (lockFd_ < 0) return;
    // No other game writes here now, so every temporary file left is a killed save's.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(documents_, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code kindError;
        if (name.find(kTemporaryInfix) != std::string::npos && !entry.is_directory(kindError))
            ::unlink(entry.path().c_str());
    }
}

}  // namespace pf
