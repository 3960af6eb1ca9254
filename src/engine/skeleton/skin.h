// A named set of attachments keyed by (slot index, attachment name).
// Avatars build their look by combining several skins into one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/skeleton/attachment.h"

namespace eng {

class Skin {
public:
    using Key = std::pair<int, std::string>;

    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Replaces an existing entry with the same key.
    void setAttachment(int slotIndex, std::string name, Attachment attachment);
    const Attachment* getAttachment(int slotIndex, std::string_view name) const;
    bool removeAttachment(int slotIndex, std::string_view name);

    // Copies every entry of other; other's entries win on equal keys.
    void addSkin(const Skin& other);
    void clear() { entries_.clear(); }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Sorted by slot index, then name.
    const std::map<Key, Attachment, std::less<>>& entries() const { return entries_; }

private:
    std::string name_;
    std::map<Key, Attachment, std::less<>> entries_;
};

}  // namespace eng
