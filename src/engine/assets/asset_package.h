// One asset package: a folder of named assets, opened through AssetStore.
//
// Assets are found by name (file name without its asset suffix, ASCII case
// ignored, first in path order when two folders hold the same name) or by
// path inside the package ("ui/btn" or "ui/btn.png"). Kinds by file name:
//   text      .txt .json .xml            loadText
//   template  <name>.prefab.json         loadTemplate
//   sprite    <name>.png, and/or an entry in a sprites.json file   loadSprite
//   audio     <name>.wav / .ogg, with an optional <name>.clip.json  loadAudioClip
//   skeleton  <name>.skel.json           loadSkeletonText
//
// sprites.json (any folder) declares sprites, with or without an image:
//   {"sprites": [{"name": "coin", "image": "coins.png", "width": 64, "height": 64,
//                 "pivot": [0.5, 0], "area": [x, y, w, h], "border": [l, b, r, t]}]}
// "image" is relative to the sprites.json folder; without it a PNG of the
// same name is used when there is one. Size defaults to the area, then the PNG.
//
// <name>.clip.json: {"samples": N, "rate": R, "channels": C}; without it a
// .wav is measured from its header.
//
// Loaded assets are cached per package. After unload(false) what was loaded
// stays available and nothing new loads; after unload(true) nothing loads.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_index.h"
#include "engine/assets/audio_clip_asset.h"
#include "engine/assets/sprite.h"

namespace eng {

// Complete in engine/assets/template.h; kept out of here because it pulls the
// whole JSON library into every file that loads an asset.
struct Template;

struct TextAsset {
    std::string name;
    std::string path;  // inside the package
    std::string text;
};

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    // Scans `root` now. `id` names the package in logs and in the store.
    AssetPackage(std::string id, std::filesystem::path root,
                 AssetIndex::Lookup lookup = AssetIndex::Lookup::NameOrPath);

    const std::string& id() const { return id_; }
    const std::filesystem::path& root() const { return root_; }
    bool isLoaded() const { return loaded_; }

    std::vector<std::string> assetNames() const;  // unique, sorted ignoring case
    bool contains(std::string_view name) const;

    std::optional<std::string> loadText(std::string_view name);
    std::shared_ptr<const Template> loadTemplate(std::string_view name);
    std::optional<Sprite> loadSprite(std::string_view name);
    // Every sprite declared on one image, in declaration order (the whole
    // image when none is declared): a sprite sheet.
    std::vector<Sprite> loadSpriteSheet(std::string_view imageName);
    std::optional<AudioClipAsset> loadAudioClip(std::string_view name);
    std::optional<std::string> loadSkeletonText(std::string_view name);
    // All text assets at any depth below `folder`, sorted by name then path; not cached.
    std::vector<TextAsset> loadAllTexts(std::string_view folder);

    void unload(bool unloadAllObjects);

private:
    struct SpriteDecl {
        Sprite sprite;      // path set when an image was named or found
        std::string image;  // the image entry's path inside the package, if any
    };

    // The cached asset, or the one `load` gives (then cached); checks the name first.
    template <class V>
    std::optional<V> cached(std::unordered_map<std::string, V>& cache, std::string_view name,
                            std::string_view what,
                            const std::function<std::optional<V>(const std::string&)>& load);
    void notFound(std::string_view name, std::string_view what) const;
    std::optional<std::string> readEntry(const AssetEntry& e) const;
    std::string diskPath(std::string_view rel) const;
    void readSpriteDecls();
    void readSpriteFile(const AssetEntry& e);
    std::optional<Sprite> spriteFromImage(const AssetEntry& image) const;
    const SpriteDecl* findDecl(std::string_view key) const;
    std::optional<AudioClipAsset> readClip(std::string_view name) const;

    std::string id_;
    std::filesystem::path root_;
    AssetIndex::Lookup lookup_;
    AssetIndex index_;
    bool loaded_ = true;

    bool declsRead_ = false;
    std::vector<SpriteDecl> decls_;
    std::unordered_map<std::string, std::vector<size_t>> declKeys_;

    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<std::string, std::string> skeletons_;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;
    std::unordered_map<std::string, Sprite> sprites_;
    std::unordered_map<std::string, AudioClipAsset> clips_;
};

}  // namespace eng
