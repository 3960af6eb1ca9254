// Whole-file reads and crash-safe replacement of small files.
//
// Preferences and the device id live in files that must never be left half
// written: a write goes to "<file>.tmp" in the same folder, is flushed to the
// disk, and is then renamed over the file, so a crash leaves either the old
// or the new contents.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// nullopt when the file is missing or cannot be read.
std::optional<std::string> readFileText(const std::filesystem::path& file);

// Creates the parent folder when missing. On failure returns false, sets
// error to a readable reason and leaves any existing file untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error);

}  // namespace eng
