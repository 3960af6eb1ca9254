/*
 * Keeps one image package for the whole process and looks pictures up in it by name. Each lookup
 * first makes sure the package is loaded, so callers need no separate load step.
 */
#include "app/ui/hub/HubLanguageImages.h"

#include <memory>

#include "app/common/I18n.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/log.h"

namespace app {

namespace {

// A function-local static, created on first use and shared by every caller whatever store they
// pass.
std::shared_ptr<eng::AssetPackage>& languageImages() {
    static std::shared_ptr<eng::AssetPackage> langImageAssetBundle;
    return langImageAssetBundle;
}

}  // namespace

std::string HubLanguageImages::PackageName(std::string_view language) {
    // The match is exact and case-sensitive: "German" gives "image_german", while "german" falls
    // through to English.
    for (const char* known : {"Dutch", "French", "German", "Russian", "Spanish"}) {
        if (language != known) continue;
        std::string name = "image_";
        for (const char* c = known; *c; ++c)
            name += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
        return name;
    }
    return "image_english";
}

void HubLanguageImages::LoadImageLanguageAssetBundle(eng::AssetStore& store) {
    std::shared_ptr<eng::AssetPackage>& package = languageImages();
    // Once a package is loaded it stays, even if I18n::LoadedLanguage() changes later. A null or
    // unloaded one is opened again on each request.
    if (package && package->isLoaded()) return;
    package = store.openPackage(std::string(kFolder) + PackageName(I18n::LoadedLanguage()));
}

std::optional<std::string> HubLanguageImages::GetSpriteFromImageLanguageAssetBundle(
    eng::AssetStore& store, std::string_view name) {
    LoadImageLanguageAssetBundle(store);
    const std::shared_ptr<eng::AssetPackage>& package = languageImages();
    if (!package || !package->contains(name)) {
        eng::Log::warning("[ScreenMainHUB] No picture " + std::string(name) +
                          " in the language's image package");
        return std::nullopt;
    }
    std::optional<eng::Sprite> sprite = package->loadSprite(name);
    // A sprite that loads without a file path counts as missing too, but without a log line.
    if (!sprite || sprite->path.empty()) return std::nullopt;
    return sprite->path;
}

void HubLanguageImages::resetForTests() {
    languageImages().reset();
}

}  // namespace app
