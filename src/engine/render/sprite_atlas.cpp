/*
 * Resolves sprite strings for drawing. lookupSprite() sorts them into empty, run-time picture,
 * sheet reference or plain path, and sends references to the atlas. There find() splits the name,
 * opens the sheet's package and converts the sprite's pixel area into texture fractions. Packages
 * and results are both kept for the atlas's lifetime, so a later change to the art on disk is not
 * picked up.
 */
#include "engine/render/sprite_atlas.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/media_info.h"
#include "engine/log.h"
#include "engine/world.h"

namespace eng {

// "ui/button" passes; "/button", "ui/", "a/b/c" and "ui/button.png" do not.
bool SpriteAtlas::isReference(std::string_view sprite) {
    size_t slash = sprite.find('/');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < sprite.size() &&
           sprite.find('/', slash + 1) == std::string_view::npos &&
           sprite.find('.') == std::string_view::npos;
}

std::shared_ptr<AssetPackage> SpriteAtlas::sheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    // Held here so that a scene unloading its packages does not drop the art.
    std::shared_ptr<AssetPackage> pkg = store_.openPackage(std::string(kArtFolder) + name);
    // A null package is stored as well, so a sheet that failed to open is not tried again.
    sheets_[name] = pkg;
    return pkg;
}

const SpriteRef* SpriteAtlas::find(std::string_view reference) {
    auto it = cache_.find(std::string(reference));
    // An entry without a value is a remembered miss, unlike a name not yet looked up.
    if (it != cache_.end()) return it->second ? &*it->second : nullptr;
    std::optional<SpriteRef> out;
    if (isReference(reference)) {
        size_t slash = reference.find('/');
        std::string sheetName(reference.substr(0, slash));
        std::string spriteName(reference.substr(slash + 1));
        std::shared_ptr<AssetPackage> pkg = sheet(sheetName);
        std::optional<Sprite> sprite = pkg ? pkg->loadSprite(spriteName) : std::nullopt;
        ImageSize image;
        // The image size is the divisor below, so zero sides count as not found.
        if (sprite && !sprite->path.empty() && readPngSize(sprite->path, image) &&
            image.width > 0 && image.height > 0) {
            SpriteRef r;
            r.texture = sprite->path;
            float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
            // An area at x 64, 32 wide, in a sheet 256 wide gives u 0.25 and width 0.125.
            r.uv = {sprite->area.x / w, sprite->area.y / h, sprite->area.width / w,
                    sprite->area.height / h};
            r.size = {sprite->area.width, sprite->area.height};
            r.border = sprite->border;
            out = std::move(r);
        } else {
            Log::warning("Sprite " + std::string(reference) + " not found; drawing a plain box");
        }
    }
    // The returned pointer stays good as the cache grows: unordered_map does not move its elements
    // on rehash, and nothing is erased here.
    auto [pos, _] = cache_.emplace(std::string(reference), std::move(out));
    return pos->second ? &*pos->second : nullptr;
}

SpriteLookup lookupSprite(World& world, const std::string& sprite) {
    SpriteLookup out;
    out.missing = sprite.empty();
    // A picture made at run time draws while it lives; then as a plain box.
    if (!out.missing && RuntimePictures::isPictureName(sprite)) {
        // Run-time pictures return before the reference test, so their names never reach the atlas
        // or its cache.
        out.missing = world.pictures().pixels(sprite) == nullptr;
        return out;
    }
    if (!out.missing && SpriteAtlas::isReference(sprite))
        if (SpriteAtlas* atlas = world.service<SpriteAtlas>()) {
            out.ref = atlas->find(sprite);
            out.missing = out.ref == nullptr;
        }
    return out;
}

}  // namespace eng
