/*
 * Stores a skin's attachments under slot index and name, with lookups that need no temporary
 * string.
 */
#include "engine/skeleton/skin.h"

namespace eng {

namespace {

// Lets the map be searched by a string_view without building a string.
struct KeyView {
    int slot;
    std::string_view name;
};
// Both overloads must order by slot, then name, exactly as the map orders its keys, or searches
// would miss entries.
bool operator<(const Skin::Key& a, const KeyView& b) {
    return a.first != b.slot ? a.first < b.slot : std::string_view(a.second) < b.name;
}
bool operator<(const KeyView& a, const Skin::Key& b) {
    return a.slot != b.first ? a.slot < b.first : a.name < std::string_view(b.second);
}

}  // namespace

void Skin::setAttachment(int slotIndex, std::string name, Attachment attachment) {
    entries_.insert_or_assign(Key{slotIndex, std::move(name)}, std::move(attachment));
}

const Attachment* Skin::getAttachment(int slotIndex, std::string_view name) const {
    auto it = entries_.find(KeyView{slotIndex, name});
    return it != entries_.end() ? &it->second : nullptr;
}

bool Skin::removeAttachment(int slotIndex, std::string_view name) {
    auto it = entries_.find(KeyView{slotIndex, name});
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void Skin::addSkin(const Skin& other) {
    // Adding a skin to itself would change nothing, so it is skipped.
    if (&other == this) return;
    // Where both skins have the same slot and name, the other skin's attachment wins.
    for (const auto& [key, attachment] : other.entries_)
        entries_.insert_or_assign(key, attachment);
}

}  // namespace eng
