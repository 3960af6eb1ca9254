// Sprites of a package: PNG files and the declarations in sprites.json files.
#include <nlohmann/json.hpp>

#include "engine/assets/asset_package.h"
#include "engine/assets/media_info.h"
#include "engine/assets/template_fields.h"
#include "engine/log.h"

namespace eng {
namespace {

// Keeps the trailing slash so that a name can be appended directly: "ui/sprites.json" gives "ui/",
// and a file at the root gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// The path test alone would also take "mysprites.json", and the name test alone "sprites.txt";
// together they leave just sprites.json, in any folder and any case. Entries come in path order,
// which decides whose declaration is first when names clash.
void AssetPackage::readSpriteDecls() {
    for (const AssetEntry& e : index_.entries())
        if (e.kind == AssetKind::Text && toLowerAscii(e.path).ends_with("sprites.json") &&
            toLowerAscii(e.name) == "sprites")
            readSpriteFile(e);
}

void AssetPackage::readSpriteFile(const AssetEntry& file) {
    std::optional<std::string> text = readEntry(file);
    nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
    auto list = j.is_object() ? j.find("sprites") : j.end();
    // The object test comes first so that `list` is examined only when it came from a real lookup.
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        Log::warning("Sprite list needs {\"sprites\": [...]}: " + diskPath(file.path));
        return;
    }
    std::string folder = folderOf(file.path);
    for (const nlohmann::json& item : *list) {
        std::string name = jsonString(item, "name");
        if (name.empty()) {
            Log::warning("Sprite without a name in " + diskPath(file.path));
            continue;
        }
        SpriteDecl d;
        d.sprite.name = name;
        const AssetEntry* image = nullptr;
        // An image named here but refused or missing does not fall back to a PNG of the sprite's
        // own name. The sprite is still declared, without a path. A refused path has already been
        // logged by safeRelativePath, so only the missing one warns here.
        if (std::string img = jsonString(item, "image"); !img.empty()) {
            std::optional<std::string> safe = safeRelativePath(img, "sprite image");
            image = safe ? index_.find(folder + *safe, {AssetKind::Image}) : nullptr;
            if (safe && !image)
                Log::warning("Sprite '" + name + "' names a missing image '" + img + "' in " +
                             diskPath(file.path));
        } else {
            image = index_.find(folder + name, {AssetKind::Image});
        }
        ImageSize size;
        if (image) {
            d.image = image->path;
            d.sprite.path = diskPath(image->path);
            readPngSize(root_ / image->path, size);
        }
        Vec2 fullSize{static_cast<float>(size.width), static_cast<float>(size.height)};
        auto area = item.find("area");
        // Starts as the whole image and is replaced only when all four numbers are good; one bad
        // element keeps the whole image. Width and height then default to the result: for a 128x64
        // PNG, an area of [0, 0, 32, 32] gives a 32x32 sprite, and adding "width": 64 makes it
        // 64x32 with the same area.
        float a[4] = {0, 0, fullSize.x, fullSize.y};
        if (area != item.end()) {
            bool ok = area->is_array() && area->size() == 4;
            for (size_t i = 0; ok && i < 4; ++i)
                ok = (*area)[i].is_number();
            if (ok)
                for (size_t i = 0; i < 4; ++i)
                    a[i] = (*area)[i].get<float>();
            else
                Log::warning("Sprite '" + name + "' has an 'area' that is not 4 numbers");
        }
        d.sprite.area = {a[0], a[1], a[2], a[3]};
        d.sprite.width = jsonInt(item, "width", static_cast<int>(a[2]));
        d.sprite.height = jsonInt(item, "height", static_cast<int>(a[3]));
        d.sprite.pivot = jsonVec2(item, "pivot", d.sprite.pivot);
        auto border = item.find("border");
        // Looser than the area: within an array of four, an element that is not a number becomes 0
        // and the others are kept. Any other shape leaves the default border, without a warning.
        if (border != item.end() && border->is_array() && border->size() == 4)
            for (size_t i = 0; i < 4; ++i)
                d.sprite.border[i] = (*border)[i].is_number() ? (*border)[i].get<float>() : 0.0f;
        // Keys hold indices rather than pointers because decls_ may reallocate as it grows. "Coin"
        // in ui/sprites.json is filed under "ui/coin" and, in a package that allows bare names,
        // also under "coin". For a list at the root both keys would be equal, so the second is
        // skipped.
        size_t index = decls_.size();
        decls_.push_back(std::move(d));
        declKeys_[toLowerAscii(folder + name)].push_back(index);
        if (lookup_ == AssetIndex::Lookup::NameOrPath && !folder.empty())
            declKeys_[toLowerAscii(name)].push_back(index);
    }
}

// `key` must already be in lower case. The first declaration filed under a key wins; front() is
// valid because a key is created only together with an index.
const AssetPackage::SpriteDecl* AssetPackage::findDecl(std::string_view key) const {
    auto it = declKeys_.find(std::string(key));
    return it == declKeys_.end() ? nullptr : &decls_[it->second.front()];
}

std::optional<Sprite> AssetPackage::spriteFromImage(const AssetEntry& image) const {
    ImageSize size;
    if (!readPngSize(root_ / image.path, size)) return std::nullopt;
    Sprite s;
    s.name = image.name;
    s.path = diskPath(image.path);
    s.width = size.width;
    s.height = size.height;
    s.area = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    return s;
}

std::optional<Sprite> AssetPackage::loadSprite(std::string_view name) {
    return cached<Sprite>(sprites_, name, "sprite",
                          [&](const std::string& n) -> std::optional<Sprite> {
                              // Declarations come before files, so a declared area or pivot wins
                              // over the plain PNG. Their keys carry no image suffix: with "coin"
                              // declared on coin.png, "coin" gives the declared sprite and
                              // "coin.png" the whole image.
                              if (const SpriteDecl* d = findDecl(toLowerAscii(n))) return d->sprite;
                              if (const AssetEntry* image = index_.find(n, {AssetKind::Image}))
                                  return spriteFromImage(*image);
                              notFound(name, "sprite");
                              return std::nullopt;
                          });
}

// Builds the list anew on each call and caches nothing, so it gives nothing after unload(false),
// even for sprites that loadSprite still has.
std::vector<Sprite> AssetPackage::loadSpriteSheet(std::string_view imageName) {
    std::vector<Sprite> out;
    std::optional<std::string> safe = safeRelativePath(imageName, "asset");
    if (!safe) return out;
    if (!loaded_) {
        Log::warning("Asset package '" + id_ + "' is unloaded; cannot load sprite sheet '" + *safe +
                     "'");
        return out;
    }
    const AssetEntry* image = index_.find(*safe, {AssetKind::Image});
    if (!image) {
        notFound(imageName, "sprite sheet");
        return out;
    }
    // Both sides are paths copied from index entries, so an exact comparison is enough whatever
    // case the caller used.
    for (const SpriteDecl& d : decls_)
        if (d.image == image->path) out.push_back(d.sprite);
    if (out.empty())
        if (std::optional<Sprite> whole = spriteFromImage(*image)) out.push_back(*whole);
    return out;
}

}  // namespace eng
