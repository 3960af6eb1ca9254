// The game as at start-up, for the flow tests: the scenes registered, "init"
// built and the application root through its first frame (LOGOS_OPEN done),
// with a placeholder template for every screen (or none at all).
// Class-wide state of the shell is reset on both ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenTransition.h"
#include "app/common/TransitionManager.h"
#include "app/common/TransitionQueue.h"
#include "app/shell/Main.h"
#include "app/shell/SceneCatalog.h"
#include "app/shell/ShellFixture.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "support/temp_dir.h"

namespace test {

inline void resetFlowState() {
    resetShellState();
    app::TransitionManager::resetForTests();
    app::ScreenAssets::resetForTests();
    pw::Screens::ScreenManager::resetForTests();
    pw::Screen::resetHooksForTests();
    app::ScreenSinglePlayerTransition::TransitionFromGameplay = false;
    app::ScreenSinglePlayerTransition::OnSinglePlayerTransitionOut.clear();
}

class FlowWorld {
public:
    explicit FlowWorld(bool withTemplates = true) {
        resetFlowState();
        if (withTemplates) writeTemplates();
        world.setService<eng::AssetStore>(&store);
        world.setService<platform::Services>(&services.services);
        app::SceneCatalog::registerScenes(world.scenes());
        world.scenes().loadScene(std::string(app::SceneCatalog::kInit));
        main = world.findComponent<app::Main>();
        frame();
    }
    ~FlowWorld() {
        pw::Screens::ScreenManager::resetForTests();
        resetFlowState();
    }

    void frame() { world.step(1.0 / 60); }
    // The run's transition queue, on the application root's object.
    app::TransitionQueue& transitions() const { return *world.service<app::TransitionQueue>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Raised as a screen would, then given time to finish its chain.
    void perform(app::FLOW flow, int settleFrames = 6) {
        app::ConstantsEvent::dispatchFlow(flow);
        frames(settleFrames);
    }

    std::set<std::string> openScreens() const {
        std::set<std::string> ids;
        for (pw::Screen* s : pw::Screens::ScreenManager::screens())
            ids.insert(s->ID());
        return ids;
    }
    // Loaded scenes other than "init".
    std::set<std::string> contentScenes() {
        std::set<std::string> names;
        for (eng::Scene* s : world.scenes().loadedScenes())
            if (!s->name.empty() && s->name != app::SceneCatalog::kInit) names.insert(s->name);
        return names;
    }

    TempDir dir;
    platform::InProcessServices services;
    eng::AssetStore store{dir.path(), dir.path() / "Resources"};
    eng::World world;
    app::Main* main = nullptr;

private:
    void writeTemplates() {
        for (std::size_t i = 0; i < app::kScreenCount; ++i) {
            const std::string& id =
                app::ScreenAssets::defaultDescriptor(static_cast<app::ScreenKey>(i)).ScreenID();
            const auto folder = dir.path() / "AssetBundles/screens" / eng::toLowerAscii(id);
            std::filesystem::create_directories(folder);
            if (static_cast<app::ScreenKey>(i) == app::ScreenKey::Transition) {
                writeTransition(folder, id);
                continue;
            }
            std::ofstream(folder / (id + ".prefab.json"))
                << R"({"name": ")" << id << R"(", "components": [{"type": "Screen", "id": ")" << id
                << R"("}]})";
        }
    }
    // The real cover, its in and out animations taking no time, so chains
    // go on as soon as the cover is up.
    static void writeTransition(const std::filesystem::path& folder, const std::string& id) {
        std::ofstream(folder / (id + ".prefab.json"))
            << R"({"name": ")" << id << R"(", "components": [{"type": "ScreenTransition", "id": ")"
            << id << R"(", "skeleton": "Cover", "skeletonData": "cover"}],
                  "children": [{"name": "Cover", "components": [{"type": "SkeletonAnimation"}]}]})";
        std::ofstream skel(folder / "cover.skel.json");
        skel << R"({"animations": [)";
        const char* sep = "";
        for (int set : {1, 2, 3, 10}) {
            const std::string name = "transition_" + std::to_string(set);
            skel << sep << R"({"name": ")" << name << R"(_in"}, {"name": ")" << name
                 << R"(_idle", "duration": 1}, {"name": ")" << name << R"(_out"})";
            sep = ", ";
        }
        skel << "]}";
    }
};

}  // namespace test
