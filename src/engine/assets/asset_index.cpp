/*
 * Lists the files under a root folder and finds them again by path or name, ignoring ASCII case.
 * scan collects the entries, sorts them and then builds the key maps, which hold positions in
 * entries_ and not copies. find and under return pointers into that list, so they last only as
 * long as the index does.
 */
#include "engine/assets/asset_index.h"

#include <algorithm>
#include <system_error>

namespace eng {

AssetIndex AssetIndex::scan(const std::filesystem::path& root, Lookup lookup) {
    namespace fs = std::filesystem;
    AssetIndex index;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    // A root that cannot be opened gives an empty index, and an error while advancing ends the
    // scan with what was found so far.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (!file.empty() && file.front() == '.') {
            // Skips everything below a dot folder too; it must be set before the iterator
            // advances.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        AssetFileName parsed = classifyAssetFile(file);
        std::string rel = it->path().lexically_relative(root).generic_string();
        index.entries_.push_back({std::move(rel), std::move(parsed.name), parsed.kind});
    }
    // Sorted before the maps are built, since sorting later would make their positions wrong. It
    // also makes the choice between equal names independent of the disk's order.
    std::sort(index.entries_.begin(), index.entries_.end(),
              [](const AssetEntry& a, const AssetEntry& b) { return a.path < b.path; });
    for (size_t i = 0; i < index.entries_.size(); ++i) {
        const AssetEntry& e = index.entries_[i];
        size_t slash = e.path.rfind('/');
        std::string folder = slash == std::string::npos ? "" : e.path.substr(0, slash + 1);
        addKey(index.byPath_, toLowerAscii(e.path), i);
        // With the name "Icon", "UI/Icon.png" is found as "ui/icon.png" and as "ui/icon".
        addKey(index.byPath_, toLowerAscii(folder + e.name), i);
        if (lookup == Lookup::NameOrPath) addKey(index.byName_, toLowerAscii(e.name), i);
    }
    return index;
}

void AssetIndex::addKey(KeyMap& map, std::string key, size_t index) {
    auto& list = map[std::move(key)];
    // Positions arrive in rising order, so checking the last one is enough to drop a repeat when
    // both path keys are the same.
    if (list.empty() || list.back() != index) list.push_back(index);
}

const AssetEntry* AssetIndex::pick(const KeyMap& map, const std::string& key,
                                   std::initializer_list<AssetKind> kinds) const {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    // The first entry in path order with an accepted kind wins; the order of kinds gives no
    // preference.
    for (size_t i : it->second)
        if (std::find(kinds.begin(), kinds.end(), entries_[i].kind) != kinds.end())
            return &entries_[i];
    return nullptr;
}

const AssetEntry* AssetIndex::find(std::string_view name,
                                   std::initializer_list<AssetKind> kinds) const {
    std::string key = toLowerAscii(name);
    // A path match comes before a bare name, so a file at the root beats one of the same name
    // deeper down.
    if (const AssetEntry* e = pick(byPath_, key, kinds)) return e;
    return pick(byName_, key, kinds);
}

std::vector<const AssetEntry*> AssetIndex::under(std::string_view folder, AssetKind kind) const {
    std::string prefix = toLowerAscii(folder);
    // The slash keeps "UI" from matching "UIExtra/a.png"; an empty folder matches every path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const AssetEntry*> out;
    for (const AssetEntry& e : entries_)
        if (e.kind == kind && toLowerAscii(e.path).starts_with(prefix)) out.push_back(&e);
    return out;
}

}  // namespace eng
