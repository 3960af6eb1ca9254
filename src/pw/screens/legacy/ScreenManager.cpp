/*
 * Keeps one process-wide list of open screens in opening order, together with the interface root
 * they hang under. Opening and closing calls go through ready(), which first drops entries whose
 * objects are gone and finds the root if needed, so the code after it can use the root and the
 * screen objects without null checks. The plain queries skip that step and test the entries
 * themselves.
 */
#include "pw/screens/legacy/ScreenManager.h"

#include <algorithm>
#include <utility>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/assets/AssetManager.h"

namespace pw {

namespace {

struct ManagerState {
    std::vector<Utils::ScreenDef> screens;  // opening order
    eng::Ref<eng::GameObject> root;
    ScreenManager::AssetSource source;
};

ManagerState& managerState() {
    static ManagerState s;
    return s;
}

// Newest first; the first entry that matches is closed and removed.
template <class Match>
void closeNewest(Match match) {
    auto& screens = managerState().screens;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (!match(*it)) continue;
        it->close();
        // A reverse iterator's base() is one past the element it denotes, so the next one's base()
        // is the element itself: with three screens and a match at index 2, it.base() is index 3
        // and next(it).base() is index 2.
        screens.erase(std::next(it).base());
        return;
    }
}

}  // namespace

void ScreenManager::setAssetSource(AssetSource source) {
    managerState().source = std::move(source);
}

bool ScreenManager::ready() {
    ManagerState& s = managerState();
    std::erase_if(s.screens, [](const Utils::ScreenDef& d) { return !d.valid(); });
    if (s.root) return true;
    s.screens.clear();  // a lost root took its screens with it
    eng::World* world = eng::World::current();
    eng::GameObject* root = world ? world->find(kRootName) : nullptr;
    if (!root) {
        eng::Log::error("[ScreenManager] No interface root \"" + std::string(kRootName) +
                        "\" in the scene; no screen can open");
        return false;
    }
    world->dontDestroyOnLoad(root);
    // Runs once for each root found, before this list places a screen under it, so screens opened
    // later are not deactivated here.
    for (eng::GameObject* child : root->childObjects())
        child->setActive(false);
    s.root = root;
    return true;
}

void ScreenManager::openScreen(const std::string& screen) {
    if (!ready()) return;
    ManagerState& s = managerState();
    for (Utils::ScreenDef& def : s.screens) {
        if (def.id() != screen) continue;
        def.gameObject()->transform().setAsLastSibling();
        return;
    }
    static const AssetSource fromAssetManager = [](const std::string& name) {
        return AssetManager::getAsset(name, false);
    };
    Utils::ScreenDef def(screen, &s.root->transform(), s.source ? s.source : fromAssetManager);
    if (!def.valid()) {
        eng::Log::error("[ScreenManager] Screen \"" + screen + "\" not opened: no such asset");
        return;
    }
    s.screens.push_back(std::move(def));
}

void ScreenManager::changeScreenTo(const std::string& screen) {
    if (!ready()) return;
    auto& screens = managerState().screens;
    // Walks backwards by index so that an erase shifts only entries already visited. With A, B and
    // C open and B asked for, C and then A close, B stays and openScreen is not called.
    for (size_t i = screens.size(); i-- > 0;) {
        if (screens[i].id() == screen) continue;
        screens[i].close();
        screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (screens.empty()) openScreen(screen);
}

void ScreenManager::closeScreen(const std::string& screen) {
    if (!ready()) return;
    closeNewest([&](const Utils::ScreenDef& d) { return d.id() == screen; });
}

void ScreenManager::closeScreen(const eng::Component* owner) {
    if (!owner || !ready()) return;
    // Only the screen's own top object matches: a component on one of its children closes nothing.
    const eng::GameObject* target = &owner->gameObject();
    closeNewest([&](const Utils::ScreenDef& d) { return d.gameObject() == target; });
}

std::vector<std::string> ScreenManager::openScreens() {
    std::vector<std::string> out;
    for (const Utils::ScreenDef& d : managerState().screens)
        if (d.valid()) out.push_back(d.id());
    return out;
}

eng::GameObject* ScreenManager::screenObject(std::string_view screen) {
    const auto& screens = managerState().screens;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (it->valid() && it->id() == screen) return it->gameObject();
    return nullptr;
}

eng::Transform* ScreenManager::root() {
    eng::GameObject* r = managerState().root.get();
    return r ? &r->transform() : nullptr;
}

void ScreenManager::resetForTests() {
    // Forgets the root, the source and the entries without closing anything; the screen objects
    // stay in the scene.
    managerState() = ManagerState{};
}

}  // namespace pw
