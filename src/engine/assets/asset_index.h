// The files of one asset folder, found by name or by relative path.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_path.h"

namespace eng {

struct AssetEntry {
    std::string path;  // relative to the folder, '/' separated, as on disk
    std::string name;  // file name without its asset suffix
    AssetKind kind = AssetKind::Other;
};

class AssetIndex {
public:
    // Packages answer to a bare file name anywhere inside them; the built-in
    // resources only to a path from their root, as game code spells them.
    enum class Lookup { NameOrPath, PathOnly };

    AssetIndex() = default;
    // Files whose names start with '.' are skipped; a missing folder gives an empty index.
    static AssetIndex scan(const std::filesystem::path& root, Lookup lookup);

    // An entry of one of `kinds` whose path inside the folder, with or
    // without its suffix, equals `name` ignoring ASCII case; failing that
    // (packages only) the first, in path order, whose file name does.
    // `name` must have passed safeRelativePath.
    const AssetEntry* find(std::string_view name, std::initializer_list<AssetKind> kinds) const;
    // Entries of `kind` at any depth below `folder` ("" is the whole index), in path order.
    std::vector<const AssetEntry*> under(std::string_view folder, AssetKind kind) const;

    const std::vector<AssetEntry>& entries() const { return entries_; }

private:
    using KeyMap = std::unordered_map<std::string, std::vector<size_t>>;
    static void addKey(KeyMap& map, std::string key, size_t index);
    const AssetEntry* pick(const KeyMap& map, const std::string& key,
                           std::initializer_list<AssetKind> kinds) const;

    std::vector<AssetEntry> entries_;  // sorted by path
    KeyMap byPath_;
    KeyMap byName_;
};

}  // namespace eng
