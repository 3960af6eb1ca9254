/*
 * Serves one folder's assets by name: the constructor scans the folder and reads its sprite
 * declarations, and the load methods then look a name up in that index, read the file and keep the
 * result. Loads of a single asset go through cached, which checks the name, answers from the
 * cache, and only after that asks whether the package is still loaded. A failed load is not
 * stored, so the next request for it tries again. loadAllTexts goes past the caches and reads the
 * files on each call.
 */
#include "engine/assets/asset_package.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/media_info.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/log.h"

namespace eng {

AssetPackage::AssetPackage(std::string id, std::filesystem::path root, AssetIndex::Lookup lookup)
    : id_(std::move(id)), root_(std::move(root)), lookup_(lookup) {
    index_ = AssetIndex::scan(root_, lookup_);
    // Walks index_ and resolves images through it, so the scan above must come first.
    readSpriteDecls();
}

// The key is the normalised path in lower case: "UI\Btn" and "ui/btn" share one entry, while "btn"
// and "ui/btn" are cached apart even when they mean the same file. `load` runs only on a miss and
// gets the normalised name in its original case.
template <class V>
std::optional<V> AssetPackage::cached(
    std::unordered_map<std::string, V>& cache, std::string_view name, std::string_view what,
    const std::function<std::optional<V>(const std::string&)>& load) {
    std::optional<std::string> safe = safeRelativePath(name, "asset");
    if (!safe) return std::nullopt;
    std::string key = toLowerAscii(*safe);
    // Must stay ahead of the loaded_ test: this order keeps earlier results available after
    // unload(false).
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!loaded_) {
        Log::warning("Asset package '" + id_ + "' is unloaded; cannot load " + std::string(what) +
                     " '" + std::string(name) + "'");
        return std::nullopt;
    }
    std::optional<V> v = load(*safe);
    if (v) cache.emplace(std::move(key), *v);
    return v;
}

// Sprites are loaded in asset_package_sprites.cpp.
template std::optional<Sprite> AssetPackage::cached<Sprite>(
    std::unordered_map<std::string, Sprite>&, std::string_view, std::string_view,
    const std::function<std::optional<Sprite>(const std::string&)>&);

void AssetPackage::notFound(std::string_view name, std::string_view what) const {
    Log::warning("No " + std::string(what) + " '" + std::string(name) + "' in asset package '" +
                 id_ + "'");
}

std::string AssetPackage::diskPath(std::string_view rel) const {
    return (root_ / rel).string();
}

std::optional<std::string> AssetPackage::readEntry(const AssetEntry& e) const {
    std::ifstream in(root_ / e.path, std::ios::binary);
    if (!in) {
        Log::warning("Could not read asset file " + diskPath(e.path));
        return std::nullopt;
    }
    std::ostringstream ss;
    // An empty file gives an empty string, not an empty optional: inserting no characters sets the
    // fail bit of ss, but str() still works.
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> AssetPackage::assetNames() const {
    std::vector<std::string> names;
    for (const AssetEntry& e : index_.entries())
        names.push_back(e.name);
    for (const SpriteDecl& d : decls_)
        names.push_back(d.sprite.name);
    auto lessNoCase = [](const std::string& a, const std::string& b) {
        return toLowerAscii(a) < toLowerAscii(b);
    };
    auto sameNoCase = [](const std::string& a, const std::string& b) {
        return toLowerAscii(a) == toLowerAscii(b);
    };
    // Stable, so of spellings that differ only in case the one pushed first survives unique: with
    // a file Coin.png and a declared sprite "coin" the list holds "Coin", because files are pushed
    // before declarations.
    std::stable_sort(names.begin(), names.end(), lessNoCase);
    names.erase(std::unique(names.begin(), names.end(), sameNoCase), names.end());
    return names;
}

bool AssetPackage::contains(std::string_view name) const {
    std::optional<std::string> safe = safeRelativePath(name, "asset");
    // "." and "/"-free blanks normalise to an empty path, which names no asset.
    if (!safe || safe->empty()) return false;
    const AssetEntry* e = index_.find(
        *safe, {AssetKind::Text, AssetKind::Template, AssetKind::Image, AssetKind::Audio,
                AssetKind::ClipInfo, AssetKind::Skeleton, AssetKind::Other});
    // A sprite declared without an image has no file in the index, so the declarations are asked
    // too. loaded_ plays no part here: the answer can be true for an asset that an unloaded
    // package will not load.
    return e || findDecl(toLowerAscii(*safe));
}

std::optional<std::string> AssetPackage::loadText(std::string_view name) {
    return cached<std::string>(texts_, name, "text",
                               [&](const std::string& n) -> std::optional<std::string> {
                                   const AssetEntry* e = index_.find(n, {AssetKind::Text});
                                   if (!e) {
                                       notFound(name, "text");
                                       return std::nullopt;
                                   }
                                   return readEntry(*e);
                               });
}

std::optional<std::string> AssetPackage::loadSkeletonText(std::string_view name) {
    return cached<std::string>(skeletons_, name, "skeleton",
                               [&](const std::string& n) -> std::optional<std::string> {
                                   const AssetEntry* e = index_.find(n, {AssetKind::Skeleton});
                                   if (!e) {
                                       notFound(name, "skeleton");
                                       return std::nullopt;
                                   }
                                   return readEntry(*e);
                               });
}

std::shared_ptr<const Template> AssetPackage::loadTemplate(std::string_view name) {
    using Ptr = std::shared_ptr<const Template>;
    auto t =
        cached<Ptr>(templates_, name, "template", [&](const std::string& n) -> std::optional<Ptr> {
            const AssetEntry* e = index_.find(n, {AssetKind::Template});
            if (!e) {
                notFound(name, "template");
                return std::nullopt;
            }
            std::optional<std::string> text = readEntry(*e);
            // The package owns the template through templates_, so it hands over a weak pointer; a
            // strong one kept by the template would form a cycle and neither would be freed.
            Ptr parsed = text ? Template::parse(e->name, *text, weak_from_this()) : nullptr;
            // A null pointer inside a filled optional would be cached as a success, so it is
            // turned into an empty one.
            if (!parsed) return std::nullopt;
            return parsed;
        });
    return t.value_or(nullptr);
}

std::optional<AudioClipAsset> AssetPackage::loadAudioClip(std::string_view name) {
    return cached<AudioClipAsset>(clips_, name, "audio clip",
                                  [&](const std::string& n) { return readClip(n); });
}

// Either file is enough for a clip. Values are layered: the WAV header first, then the clip info
// over it, so an info file holding only "samples" keeps the rate and channels measured from the
// header. With the info file alone, path is not set.
std::optional<AudioClipAsset> AssetPackage::readClip(std::string_view name) const {
    const AssetEntry* audio = index_.find(name, {AssetKind::Audio});
    const AssetEntry* info = index_.find(name, {AssetKind::ClipInfo});
    if (!audio && !info) {
        notFound(name, "audio clip");
        return std::nullopt;
    }
    AudioClipAsset clip;
    clip.name = (audio ? audio : info)->name;
    bool isWav = audio && toLowerAscii(audio->path).ends_with(".wav");
    if (audio) clip.path = diskPath(audio->path);
    if (isWav) {
        WavFormat f;
        if (readWavFormat(root_ / audio->path, f)) {
            clip.channels = f.channels;
            clip.rate = f.rate;
            clip.samples = f.samples;
        }
    }
    if (info) {
        std::optional<std::string> text = readEntry(*info);
        // With exceptions off, bad JSON gives a discarded value, which is not an object. An
        // unreadable file is parsed as "" and ends at the same warning.
        nlohmann::json j = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (!j.is_object()) {
            Log::warning("Clip info is not a JSON object: " + diskPath(info->path));
        } else {
            if (auto s = j.find("samples"); s != j.end()) {
                // The parser stores whole numbers from zero up as unsigned, so 48000 passes, while
                // -1 and 1.5 are refused and leave the earlier count in place.
                if (s->is_number_unsigned())
                    clip.samples = s->get<long long>();
                else
                    Log::warning("Clip info 'samples' is not a count: " + diskPath(info->path));
            }
            clip.rate = jsonInt(j, "rate", clip.rate);
            clip.channels = jsonInt(j, "channels", clip.channels);
        }
    } else if (!isWav) {
        Log::warning("No length known for clip '" + clip.name + "' in asset package '" + id_ +
                     "': add " + clip.name + ".clip.json");
    }
    // Covers a zero or negative count from either source, so callers get at least one channel.
    if (clip.channels <= 0) clip.channels = 1;
    return clip;
}

std::vector<TextAsset> AssetPackage::loadAllTexts(std::string_view folder) {
    std::vector<TextAsset> out;
    std::optional<std::string> safe = safeRelativePath(folder, "asset folder");
    if (!safe) return out;
    if (!loaded_) {
        Log::warning("Asset package '" + id_ + "' is unloaded; cannot list '" + *safe + "'");
        return out;
    }
    for (const AssetEntry* e : index_.under(*safe, AssetKind::Text))
        if (std::optional<std::string> text = readEntry(*e))
            out.push_back({e->name, e->path, *text});
    // under gives path order and the sort is stable, so files of the same name stay ordered by
    // path.
    std::stable_sort(out.begin(), out.end(), [](const TextAsset& a, const TextAsset& b) {
        return toLowerAscii(a.name) < toLowerAscii(b.name);
    });
    return out;
}

// The index and the sprite declarations survive both forms, so contains and assetNames go on
// answering. Nothing here sets loaded_ back to true; AssetStore makes a new package to read the
// folder again.
void AssetPackage::unload(bool unloadAllObjects) {
    loaded_ = false;
    if (!unloadAllObjects) return;
    texts_.clear();
    skeletons_.clear();
    templates_.clear();
    sprites_.clear();
    clips_.clear();
}

}  // namespace eng
