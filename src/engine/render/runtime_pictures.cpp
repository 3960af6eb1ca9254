/*
 * Maps picture names to weak references, while the handles given out share ownership of the
 * pixels. add() either creates an entry or refills the live one, so existing handles see the new
 * pixels without being touched. An expired entry counts as absent in every lookup, though its name
 * may remain in the map until add() prunes it.
 */
#include "engine/render/runtime_pictures.h"

#include "engine/log.h"

namespace eng {

const std::string& PictureHandle::name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return entry_ ? entry_->name : empty;
}

const PictureData* PictureHandle::data() const {
    return entry_ ? &entry_->data : nullptr;
}

std::string RuntimePictures::nameFor(std::string_view key) {
    std::string out(kPrefix);
    // Different keys can end up the same: "a/b" and "a b" both give "picture:a_b", and so share
    // one picture.
    for (char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out;
}

PictureHandle RuntimePictures::add(std::string_view key, PictureData data) {
    const std::string name = nameFor(key);
    const bool sized =
        data.width > 0 && data.height > 0 && data.width <= kMaxSide && data.height <= kMaxSide;
    // The size is tested first, so a negative side never reaches the casts. A 2x2 picture needs
    // exactly 16 bytes.
    if (!sized || data.rgba.size() != static_cast<std::size_t>(data.width) *
                                          static_cast<std::size_t>(data.height) * 4) {
        Log::warning("Picture " + name + " refused: " + std::to_string(data.width) + "x" +
                     std::to_string(data.height) + " with " + std::to_string(data.rgba.size()) +
                     " bytes");
        return {};
    }
    prune();
    std::shared_ptr<PictureHandle::Entry> entry;
    if (auto it = entries_.find(name); it != entries_.end()) entry = it->second.lock();
    if (!entry) {
        entry = std::make_shared<PictureHandle::Entry>();
        entry->name = name;
        entries_[name] = entry;
    }
    entry->data = std::move(data);
    // The counter belongs to the registry, not the entry, so a name that died and was added again
    // also gets a new serial.
    entry->serial = ++serial_;
    // For a new entry this handle is the sole owner: if the caller drops it, the picture is gone
    // at once.
    return PictureHandle(entry);
}

PictureHandle RuntimePictures::find(std::string_view name) const {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end()) return {};
    // For a picture already released, lock() yields null and the handle is empty.
    return PictureHandle(it->second.lock());
}

const PictureData* RuntimePictures::pixels(std::string_view name, std::uint64_t* serial) const {
    auto it = entries_.find(std::string(name));
    if (it == entries_.end()) return nullptr;
    // The registry does not own the entry; a live handle elsewhere does, so
    // the pointer stays good while the caller draws this frame.
    std::shared_ptr<PictureHandle::Entry> entry = it->second.lock();
    if (!entry) return nullptr;
    if (serial) *serial = entry->serial;
    return &entry->data;
}

std::size_t RuntimePictures::liveCount() const {
    std::size_t n = 0;
    for (const auto& [name, entry] : entries_)
        n += entry.expired() ? 0 : 1;
    return n;
}

// Released pictures leave their names behind until the next add.
void RuntimePictures::prune() {
    std::erase_if(entries_, [](const auto& item) { return item.second.expired(); });
}

}  // namespace eng
