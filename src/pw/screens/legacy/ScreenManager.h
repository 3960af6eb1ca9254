// The older, string-keyed screen list, kept for tools and older projects;
// the game's screens go through Screens::ScreenManager instead.
//
// Screens are opened by asset name and live under the interface root, the
// scene object "UIContent", which is found on first use, kept across scene
// loads and has all its direct children deactivated then.
//
//   openScreen      raises the oldest open screen of that name to the last
//                   sibling, else opens a new one at the end of the list
//   changeScreenTo  closes every screen of another name, newest first, and
//                   opens the name if nothing is left (a kept screen stays
//                   where it is in the drawing order)
//   closeScreen     closes the newest screen of that name, or the newest
//                   whose object is the asking component's
//
// A missing root or asset is logged and nothing opens; the root is looked
// for again on the next use. Screens whose objects were destroyed elsewhere
// drop out of the list. Main thread only.
//
// Instances come from the framework's asset manager (AssetManager::getAsset,
// transform left as authored); setAssetSource puts another source in its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pw/screens/legacy/ScreenDef.h"

namespace eng {
class Component;
class GameObject;
class Transform;
}  // namespace eng

namespace pw {

class ScreenManager {
public:
    using AssetSource = Utils::ScreenDef::AssetSource;
    static constexpr std::string_view kRootName = "UIContent";

    // An empty source goes back to the asset manager.
    static void setAssetSource(AssetSource source);

    static void openScreen(const std::string& screen);
    static void changeScreenTo(const std::string& screen);
    static void closeScreen(const std::string& screen);
    static void closeScreen(const eng::Component* owner);

    // The open screens' names, oldest first.
    static std::vector<std::string> openScreens();
    // The newest open screen of that name, or null.
    static eng::GameObject* screenObject(std::string_view screen);
    // Null until found.
    static eng::Transform* root();
    static void resetForTests();

private:
    static bool ready();
};

}  // namespace pw
