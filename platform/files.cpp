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

}  // namespace

Files::Files(std::filesystem::path documents, std::filesystem::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);
    std::filesystem::create_directories(temporary_, ec);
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
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + path.string() + ": " + std::strerror(errno);
        return DocumentsLock::Failed;
    }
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
