// The screen registry: one descriptor per screen of the game, each screen's
// template loaded from its own asset package the first time it is asked
// for, the loaded packages and templates cached by screen id, the group
// unloads around a match, and the interface root every screen lives under.
//
// A screen's package is "AssetBundles/screens/" + its id in lower case under
// the streaming-assets folder; it holds the template named by the id, whose
// root carries the screen component.
//   - no package (folder missing): nothing is returned and nothing is
//     recorded, so the next request tries again (the store logs the folder);
//   - a package without that template: "Loaded asset {id} is null." once;
//     the package stays recorded and the id answers nothing, silently, until
//     its group is dropped (group None: until the registry goes);
//   - an error while loading is logged; the next request tries again.
// Callers pass the answer straight to the screen list, which never
// instantiates a missing template.
//
// One registry per run: a second one logs "Creating a new instance of
// ScreenAssets when an instance already exists!", keeps caches of its own
// and leaves Instance alone. Both are kept across scene loads.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/common/ScreenList.h"
#include "engine/component.h"
#include "engine/object.h"
#include "pw/screens/ScreenTemplate.h"

namespace eng {
class AssetPackage;
class AssetStore;
class GameObject;
class Transform;
}  // namespace eng

namespace app {

enum class ScreenGroup { None, Hub, Match };

enum class ScreenKey : int {
#define APP_SCREEN_KEY(property, id, group) property,
    APP_SCREEN_LIST(APP_SCREEN_KEY)
#undef APP_SCREEN_KEY
};

inline constexpr std::size_t kScreenCount = 0
#define APP_SCREEN_COUNT(property, id, group) +1
    APP_SCREEN_LIST(APP_SCREEN_COUNT)
#undef APP_SCREEN_COUNT
    ;

// One screen's descriptor, as the game's content sets it.
struct ScreenData {
    std::string screenID;
    ScreenGroup group = ScreenGroup::None;
    const std::string& ScreenID() const { return screenID; }
};

class ScreenAssets : public eng::Component {
public:
    static constexpr const char* kPackageFolder = "AssetBundles/screens/";

    // The store comes from here, else from the world's services.
    explicit ScreenAssets(eng::AssetStore* store = nullptr);
    ~ScreenAssets() override;

    static ScreenAssets* Instance() { return instance_; }
    static const ScreenData& defaultDescriptor(ScreenKey key);

    eng::Transform* UserInterfaceTransform() const;
    void setUserInterfaceTransform(eng::GameObject* root) { userInterface_ = root; }

    const ScreenData& descriptor(ScreenKey key) const;
    void setDescriptor(ScreenKey key, ScreenData data);

    pw::ScreenTemplatePtr GetScreen(const ScreenData& screenData);
    pw::ScreenTemplatePtr GetScreen(ScreenKey key) { return GetScreen(descriptor(key)); }
    // The template when its package is already loaded; never loads one.
    pw::ScreenTemplatePtr LoadedScreen(ScreenKey key) const;

#define APP_SCREEN_PROPERTY(property, id, group) \
    pw::ScreenTemplatePtr property() {           \
        return GetScreen(ScreenKey::property);   \
    }
    APP_SCREEN_LIST(APP_SCREEN_PROPERTY)
#undef APP_SCREEN_PROPERTY

    void UnloadNonGameplayScreens() {
        unloadGroup(ScreenGroup::Hub);
    }
    void UnloadGameplayScreens() {
        unloadGroup(ScreenGroup::Match);
    }
    void UnloadAllAssetBundles();

    bool isPackageLoaded(const std::string& id) const {
        return bundles_.count(id) > 0;
    }
    std::size_t loadedPackageCount() const {
        return bundles_.size();
    }

    void awake() override;
    void onDestroy() override;

    static void resetForTests() {
        instance_ = nullptr;
    }

private:
    eng::AssetStore* store() const;
    void unloadGroup(ScreenGroup group);
    void unloadPackage(const std::shared_ptr<eng::AssetPackage>& package);

    static inline ScreenAssets* instance_ = nullptr;

    eng::AssetStore* store_;
    eng::Ref<eng::GameObject> userInterface_;
    std::array<ScreenData, kScreenCount> descriptors_;
    std::map<std::string, std::shared_ptr<eng::AssetPackage>> bundles_;
    std::map<std::string, pw::ScreenTemplatePtr> templates_;
};

}  // namespace app
