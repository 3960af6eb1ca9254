// Asset names and paths as data gives them: safety checks, case folding and
// the kind of asset a file name stands for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class AssetKind {
    Text,      // .txt .json .xml
    Template,  // .prefab.json
    Image,     // .png
    Audio,     // .wav .ogg
    ClipInfo,  // .clip.json, sample count and rate beside an audio file
    Skeleton,  // .skel.json
    Other,
};

struct AssetFileName {
    std::string name;  // file name without its asset suffix ("btn" for btn.prefab.json)
    AssetKind kind = AssetKind::Other;
};

// Splits a file name (no folders) into its asset name and kind.
AssetFileName classifyAssetFile(std::string_view fileName);

std::string toLowerAscii(std::string_view s);

// A relative path from data, with '\' turned into '/', "." parts and
// trailing slashes dropped. Empty optional (and a warning naming `what`)
// when the path is absolute or has a ".." part: data must not reach files
// outside the folder it belongs to.
std::optional<std::string> safeRelativePath(std::string_view path, std::string_view what);

}  // namespace eng
