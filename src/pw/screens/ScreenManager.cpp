/*
 * Opens, raises and closes screens through one static list of references that turn null when their
 * object goes away. The operations that search the list by id prune dead entries first, because
 * they dereference what remains. Closing goes through closeAt, and the Close it calls can run code
 * that opens or closes further screens, so loops that go on afterwards check the list's size
 * again. A new screen is listed only once it is built and has its id and state.
 */
#include "pw/screens/ScreenManager.h"

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace pw::Screens {

namespace {

void warnMissing(std::string_view operation) {
    eng::Log::warning("[ScreenManager](" + std::string(operation) +
                      ") No screen template: nothing is opened");
}

// Takes the entry out of the list first, so that a Close which opens or
// closes screens sees the list without it.
void closeAt(std::vector<eng::Ref<Screen>>& screens, std::size_t index) {
    Screen* screen = screens[index].get();
    screens.erase(screens.begin() + static_cast<std::ptrdiff_t>(index));
    if (screen) screen->Close();
}

}  // namespace

std::vector<eng::Ref<Screen>>& ScreenManager::list() {
    static std::vector<eng::Ref<Screen>> screens;
    return screens;
}

void ScreenManager::prune() {
    auto& screens = list();
    screens.erase(std::remove_if(screens.begin(), screens.end(), [](auto& s) { return !s; }),
                  screens.end());
}

std::vector<Screen*> ScreenManager::screens() {
    prune();
    std::vector<Screen*> out;
    for (auto& s : list())
        out.push_back(s.get());
    return out;
}

void ScreenManager::OpenScreen(const ScreenTemplatePtr& screenTemplate, eng::Transform* parent,
                               ScreenState state) {
    if (!screenTemplate || !screenTemplate->tmpl) return warnMissing("OpenScreen");
    prune();
    for (auto& ref : list()) {
        Screen* open = ref.get();
        if (open->ID() != screenTemplate->id) continue;
        open->transform().setAsLastSibling();
        open->setFromGameState(state);
        return;
    }
    // A parent decides the world, so the screen is built where its parent lives; the current world
    // is only the fallback.
    eng::World* world = parent ? &parent->gameObject().world() : eng::World::current();
    if (!world) {
        eng::Log::error("[ScreenManager](OpenScreen) No world to open " + screenTemplate->id +
                        " in");
        return;
    }
    eng::GameObject* object =
        eng::instantiate(*world, *screenTemplate->tmpl, parent ? &parent->gameObject() : nullptr);
    Screen* screen = object ? object->getComponent<Screen>() : nullptr;
    if (!screen) {
        eng::Log::error("[ScreenManager](OpenScreen) Template " + screenTemplate->id +
                        " did not build a screen");
        // The template built an object without a screen component, which the list could neither
        // hold nor close later.
        if (object) world->destroy(object);
        return;
    }
    // A component entry without an id leaves this empty while the template falls back to its own
    // name; copying that over lets later lookups by id match.
    if (screen->id.empty()) screen->id = screenTemplate->id;
    screen->setFromGameState(state);
    list().emplace_back(screen);
}

void ScreenManager::ChangeScreenTo(const ScreenTemplatePtr& screenTemplate, eng::Transform* parent,
                                   ScreenState state) {
    if (!screenTemplate || !screenTemplate->tmpl) return warnMissing("ChangeScreenTo");
    prune();
    auto& screens = list();
    for (std::size_t i = screens.size(); i-- > 0;) {
        // With four listed, if closing index 3 leaves only one, i = 2 and 1 are skipped and index
        // 0 is still checked.
        if (i >= screens.size()) continue;  // a Close shortened the list
        Screen* s = screens[i].get();
        // A dead entry goes through closeAt as well, which then merely drops it.
        if (!s || s->ID() != screenTemplate->id) closeAt(screens, i);
    }
    prune();
    // A screen opened by one of the Close calls above can remain here; the list is then not empty
    // and the template stays unopened.
    if (list().empty()) OpenScreen(screenTemplate, parent, state);
}

bool ScreenManager::IsScreenOpen(const ScreenTemplatePtr& screenTemplate) {
    return screenTemplate && IsScreenOpen(screenTemplate->id);
}

bool ScreenManager::IsScreenOpen(std::string_view id) {
    prune();
    return std::any_of(list().begin(), list().end(), [id](auto& s) { return s->ID() == id; });
}

void ScreenManager::CloseScreen(const ScreenTemplatePtr& screenTemplate) {
    if (screenTemplate) CloseScreen(screenTemplate->id);
}

void ScreenManager::CloseScreen(std::string_view id) {
    prune();
    auto& screens = list();
    for (std::size_t i = screens.size(); i-- > 0;) {
        if (screens[i]->ID() != id) continue;
        closeAt(screens, i);
        // Returns at once, because Close may have changed the list and made i stale.
        return;
    }
}

void ScreenManager::CloseAllScreens() {
    auto& screens = list();
    // The size is read anew each turn, so screens that a Close opens are closed too. Dead entries
    // need no prune, as closeAt copes with null.
    while (!screens.empty())
        closeAt(screens, screens.size() - 1);
}

void ScreenManager::resetForTests() {
    list().clear();
}

}  // namespace pw::Screens
