/*
 * Reads whole files into strings and replaces files by way of a temporary one. The write path runs
 * in a fixed order: folder, temp file, data, flush, close, rename, folder flush. Once the temp
 * file is open, a failure up to the rename removes it and reports the first error.
 */
#include "engine/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

std::optional<std::string> readFileText(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

namespace {

// Reads errno, so call it straight after the failing call, before another call can change it.
std::string systemError(const char* what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the other 6. A
// call interrupted by a signal is retried.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// So the rename itself survives a power cut; best effort.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const fs::path& file, std::string_view contents, std::string& error) {
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot create folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    fs::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = systemError("cannot create", temp);
        return false;
    }
    // The flush must come before the rename, or a power cut could leave the new name on data that
    // never reached the disk.
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (!ok) error = systemError("cannot write", temp);
    // close can report a late write error; testing ok keeps an earlier message from being
    // overwritten.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = systemError("cannot write", temp);
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = systemError("cannot replace", file);
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace eng
