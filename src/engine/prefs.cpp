/*
 * Holds settings as text in a map, which the constructor fills from a JSON file and save() writes
 * back whole. The typed getters parse the stored text on every call, so a bad number shows up at
 * reading, not at loading. Loading is all or nothing: one value that is not a string empties the
 * store, after the file has been copied aside.
 */
#include "engine/prefs.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/file_io.h"
#include "engine/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

template <class T>
bool parseWhole(const std::string& text, T& out) {
    // The whole text must be the number: "12" parses, while "12px" stops at the p, short of end,
    // and fails. Empty text and numbers out of T's range fail through res.ec.
    const char* end = text.data() + text.size();
    auto res = std::from_chars(text.data(), end, out);
    return res.ec == std::errc() && res.ptr == end;
}

}  // namespace

Preferences::Preferences(fs::path file) : file_(std::move(file)) {
    load();
}

void Preferences::load() {
    std::optional<std::string> text = readFileText(file_);
    if (!text) {
        // The error_code overload keeps exists() from throwing. A file that is simply absent gives
        // no warning.
        std::error_code ec;
        if (fs::exists(file_, ec))
            Log::warning("Preferences: cannot read " + file_.string() + ", starting empty");
        return;
    }
    std::string problem;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
    } else {
        for (const auto& [key, value] : doc.items()) {
            if (!value.is_string()) {
                problem = "value of \"" + key + "\" is not a string";
                break;
            }
            values_[key] = value.get<std::string>();
        }
    }
    if (problem.empty()) return;

    // Entries read before the bad one are dropped too, so no half-loaded store is left.
    values_.clear();
    fs::path keep = file_;
    keep += ".corrupt";
    std::error_code ec;
    // A copy, not a move: the original stays in place until a save replaces it. An earlier
    // ".corrupt" file is overwritten.
    fs::copy_file(file_, keep, fs::copy_options::overwrite_existing, ec);
    Log::warning(
        "Preferences: " + file_.string() + " is corrupt (" + problem + "); " +
        (ec ? "could not keep a copy (" + ec.message() + ")" : "kept as " + keep.string()) +
        ", starting empty");
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Preferences::setString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

int Preferences::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    int value = 0;
    return it != values_.end() && parseWhole(it->second, value) ? value : fallback;
}

void Preferences::setInt(const std::string& key, int value) {
    values_[key] = std::to_string(value);
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    float value = 0;
    return it != values_.end() && parseWhole(it->second, value) ? value : fallback;
}

void Preferences::setFloat(const std::string& key, float value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // which fits well within 32 characters. It adds no terminator, hence the length taken from
    // res.ptr.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    values_[key] = std::string(buf, res.ptr);
}

bool Preferences::save() {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        doc[key] = value;
    std::string error;
    // With the replace handler, invalid UTF-8 in a value becomes a replacement character; the
    // default handler would throw.
    if (writeFileAtomically(
            file_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error))
        return true;
    Log::error("Preferences: could not save " + file_.string() + ": " + error);
    return false;
}

}  // namespace eng
