/*
 * Makes random hex and UUIDs from libsodium's generator and finds the session secret.
 * ResolveSessionSecret takes the first source that has one: the settings, the environment, then
 * the file in the data folder. Failing these, it draws a new secret with RandomHex and stores it
 * through a temporary file and a rename.
 */
#include "server/Secret.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qgs {

std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating zero, which pop_back removes below: 32 bytes need
    // 65 characters here and return 64.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()),
                   raw.size());
    hex.pop_back();
    return hex;
}

std::string RandomUuid() {
    unsigned char b[16];
    randombytes_buf(b, sizeof b);
    // Version and variant bits of a version-4 UUID: if both bytes were 0xff, byte 6 becomes 0x4f
    // and byte 8 becomes 0xbf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
    return out;
}

// Checks the 8-4-4-4-12 shape only: upper-case digits pass too, and the version and variant are
// not looked at.
bool IsUuid(std::string_view t) {
    if (t.size() != 36) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

std::string ResolveSessionSecret(const std::string& fromSettings, const std::string& dataDir,
                                 Logger& log) {
    if (!fromSettings.empty()) return fromSettings;
    if (const char* env = std::getenv("QG_SERVER_SECRET"); env && *env) return env;

    const std::filesystem::path file = std::filesystem::path(dataDir) / "session.secret";
    {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::string secret;
            std::getline(in, secret);
            // Only the first line counts, and under 32 characters it is replaced. A generated
            // secret has 64.
            if (secret.size() >= 32) return secret;
            log.Warning("session secret file " + file.string() + " is too short; making a new one");
        }
    }
    std::filesystem::create_directories(dataDir);
    const std::string secret = RandomHex(32);
    const std::string tmp = file.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + tmp);
    const std::string line = secret + "\n";
    // A short write counts as failure. The data is synced before the rename, so the final name is
    // not given to a file whose contents have yet to reach the disk.
    const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                    ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(tmp.c_str(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string());
    log.Info("made a new session secret in " + file.string());
    return secret;
}

}  // namespace qgs
