// Which file a record goes to and how its text is stored: compressed means
// gzip then Base64, encrypted means sealed with the save key then Base64
// (a file that is both is the sealed Base64 of the compressed text).
#pragma once

#include <string>
#include <utility>

namespace pw {

class SaveDefinition {
public:
    SaveDefinition(std::string path, bool compress, bool encrypt)
        : _path(std::move(path)), _compress(compress), _encrypt(encrypt) {}

    // Relative to the save folder.
    const std::string& path() const { return _path; }
    bool compress() const { return _compress; }
    bool encrypt() const { return _encrypt; }

private:
    std::string _path;
    bool _compress;
    bool _encrypt;
};

}  // namespace pw
