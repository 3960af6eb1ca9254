/*
 * Builds and orders the id tree. Ids are appended to a list in order of arrival and looked up in a
 * map, and sort reorders only the list and the direct children, using one shared comparer.
 */
#include "pw/localization/EditorLocalization.h"

#include <algorithm>

#include "engine/assets/asset_path.h"

namespace pw {

const EditorLocalization::LocalizationComparer&
EditorLocalization::LocalizationComparer::instance() {
    static const LocalizationComparer comparer;
    return comparer;
}

int EditorLocalization::LocalizationComparer::compare(const std::string& a,
                                                      const std::string& b) const {
    if (int c = eng::toLowerAscii(a).compare(eng::toLowerAscii(b)); c != 0) return c < 0 ? -1 : 1;
    // Texts reaching this loop differ only in case and so have the same length: "ab" comes before
    // "Ab".
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        const bool aLower = a[i] >= 'a' && a[i] <= 'z';
        return aLower ? -1 : 1;  // same letter, other case
    }
    return 0;
}

void EditorLocalization::addId(const std::string& key, std::string fullPath) {
    auto [it, added] = ids.insert_or_assign(key, std::move(fullPath));
    // Only a new id joins the list, so it holds no duplicates.
    if (added) sortedKeys.push_back(key);
}

// The reference is good only until the children vector next changes.
EditorLocalization& EditorLocalization::addChild(EditorLocalization child) {
    children.push_back(std::move(child));
    return children.back();
}

void EditorLocalization::sort() {
    const LocalizationComparer& comparer = LocalizationComparer::instance();
    std::stable_sort(sortedKeys.begin(), sortedKeys.end(), comparer);
    std::stable_sort(children.begin(), children.end(), comparer);
}

}  // namespace pw
