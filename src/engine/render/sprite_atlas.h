// Sprite references by name for drawing. A reference "<sheet>/<name>" (e.g.
// "ui/button", "food/tile_dairy") is the sprite <name> of the package
// AssetBundles/art/<sheet>: its sheet PNG, its area as texture coordinates
// and its nine-slice border. Anything else (a path to a PNG) is drawn as
// the whole file, as before.
//
// Each reference is resolved once and cached, misses included, so a missing
// sprite logs a single warning and then draws as a plain box.
//
// The application attaches one atlas as a world service next to the asset
// store; without one, references pass through unresolved.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math.h"

namespace eng {

class AssetStore;
class AssetPackage;
class World;

struct SpriteRef {
    std::string texture;            // PNG on disk
    Rect uv{0, 0, 1, 1};            // part of the texture, v up from the bottom
    Vec2 size;                      // pixels
    std::array<float, 4> border{};  // nine-slice insets in pixels: left, bottom, right, top
    bool sliced() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

class SpriteAtlas {
public:
    static constexpr std::string_view kArtFolder = "AssetBundles/art/";

    explicit SpriteAtlas(AssetStore& store) : store_(store) {}

    // True for "<sheet>/<name>" references (no extension, one slash).
    static bool isReference(std::string_view sprite);
    // Null for a missing sprite (warned about once).
    const SpriteRef* find(std::string_view reference);
    size_t cachedReferences() const { return cache_.size(); }

private:
    std::shared_ptr<AssetPackage> sheet(const std::string& name);

    AssetStore& store_;
    std::unordered_map<std::string, std::optional<SpriteRef>> cache_;
    std::map<std::string, std::shared_ptr<AssetPackage>> sheets_;
};

// How an image's or sprite's string draws: missing (a plain box), a sheet
// sprite (ref), or a whole PNG file or a live picture made at run time
// (neither). Looks in the world's atlas and its pictures.
struct SpriteLookup {
    const SpriteRef* ref = nullptr;
    bool missing = false;
};
SpriteLookup lookupSprite(World& world, const std::string& sprite);

}  // namespace eng
