// The per-language image package ("AssetBundles/localization/image_<name>",
// by the loaded language; English for any language without one) and the
// pictures in it, such as the campaign logo on the hub. Loaded once and
// kept for the rest of the run, across hub scenes; a package that cannot be
// opened stays unloaded (the store logs why) and the next request tries
// again, so a screen just goes without the picture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {
class AssetStore;
}

namespace app {

class HubLanguageImages {
public:
    static constexpr const char* kFolder = "AssetBundles/localization/";

    // "image_english" .. "image_spanish" for a language as I18n names it.
    static std::string PackageName(std::string_view language);
    static void LoadImageLanguageAssetBundle(eng::AssetStore& store);
    // The picture's file on disk, or nothing when the package or the picture is missing.
    static std::optional<std::string> GetSpriteFromImageLanguageAssetBundle(eng::AssetStore& store,
                                                                            std::string_view name);
    static void resetForTests();
};

}  // namespace app
