#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pf {

Files::Files(std::filesystem::path documents, std::filesystem::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);
    std::filesystem::create_directories(temporary_, ec);
}

std::optional<std::string> Files::readWhole(const std::filesystem::path& p) const {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::writeAtomic(const std::filesystem::path& p, std::string_view data) {
    std::filesystem::path tmp = p;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* ptr = data.data();
    size_t left = data.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, ptr, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        ptr += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fdatasync(fd) != 0) ok = false;  // the data and its length, before the rename
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), p.c_str()) != 0) {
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

}  // namespace pf
