// Key-value preferences of the device: a few settings that must be there
// before any save file is read (save version, music mute, badges seen).
//
// Values are strings; the int and float calls store their decimal text, and
// reading a value that does not parse as the asked type gives the fallback.
// Changes stay in memory until save(), which the owner calls after important
// changes and on quit. The file is a JSON object of strings.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace eng {

class Preferences {
public:
    // Loads the file. Missing: empty store. Corrupt: warns, keeps the bad file
    // as "<file>.corrupt" and starts empty (the next save replaces it).
    explicit Preferences(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    bool hasKey(const std::string& key) const { return values_.contains(key); }
    void deleteKey(const std::string& key) { values_.erase(key); }
    void deleteAll() { values_.clear(); }

    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setString(const std::string& key, std::string value);

    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);

    float getFloat(const std::string& key, float fallback = 0) const;
    void setFloat(const std::string& key, float value);

    // Replaces the file in one step. Logs an error and returns false on failure.
    bool save();

private:
    void load();

    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
