// Pictures made while the game runs (a player's photo from the social
// network, a friend's picture) drawn like any sprite: an image or sprite
// renderer whose sprite is the picture's name ("picture:<key>") draws it.
//
// Each world keeps one registry. A picture stays registered while a handle
// to it lives: the code that made it holds one, and so does every image
// showing it; when the last handle goes the picture is gone and the
// backend frees its texture. Registering a name that is still alive
// replaces its pixels in place (the backend uploads them again), so views
// showing that name show the new picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct PictureData {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // row by row from the top, 4 bytes a pixel
};

class PictureHandle {
public:
    PictureHandle() = default;
    explicit operator bool() const { return entry_ != nullptr; }
    // The sprite name to draw it with; empty for an empty handle.
    const std::string& name() const;
    const PictureData* data() const;
    void reset() { entry_.reset(); }

private:
    friend class RuntimePictures;
    struct Entry {
        std::string name;
        PictureData data;
        std::uint64_t serial = 0;  // changes with every new set of pixels
    };
    explicit PictureHandle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
};

class RuntimePictures {
public:
    static constexpr std::string_view kPrefix = "picture:";
    // Bigger pictures are refused: a photo is a few hundred pixels a side.
    static constexpr int kMaxSide = 2048;

    static bool isPictureName(std::string_view sprite) { return sprite.starts_with(kPrefix); }
    // "picture:" + key. Keys keep to letters, digits, '-', '_' and '.';
    // anything else becomes '_', so a key from outside makes no path.
    static std::string nameFor(std::string_view key);

    // Registers the pixels under "picture:" + key, or replaces the pixels
    // of the live picture of that name. Pixels that do not fit the size
    // (or a size out of range) are refused with a log line: an empty handle.
    PictureHandle add(std::string_view key, PictureData data);
    // A handle to a live picture by its name; empty when there is none.
    PictureHandle find(std::string_view name) const;

    // For backends: the live picture's pixels and their serial, or null.
    const PictureData* pixels(std::string_view name, std::uint64_t* serial = nullptr) const;
    std::size_t liveCount() const;

private:
    void prune();

    std::unordered_map<std::string, std::weak_ptr<PictureHandle::Entry>> entries_;
    std::uint64_t serial_ = 0;
};

}  // namespace eng
