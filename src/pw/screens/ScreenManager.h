// The list of open screens, oldest first, for the whole run. Screens are
// told apart by id only: two screens with the same id are the same screen.
//
//   OpenScreen      raises a listed screen with the template's id (last
//                   sibling, new FromGameState; its place in the list stays),
//                   else instantiates the template under `parent` and lists it
//   ChangeScreenTo  closes every screen with another id, newest first; opens
//                   the template only if nothing is left (a kept screen is
//                   neither raised nor given the new state)
//   CloseScreen     closes the newest listed screen with the id
//   CloseAllScreens closes every listed screen, newest first
// A screen leaves the list the moment its Close is called, before its object
// is destroyed, so a screen playing an out-animation is no longer "open".
//
// A missing template (null: its package could not be loaded) is never
// instantiated: OpenScreen and ChangeScreenTo log a warning and change
// nothing; the queries and CloseScreen treat it as "not open".
// Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "pw/screens/Screen.h"
#include "pw/screens/ScreenState.h"
#include "pw/screens/ScreenTemplate.h"

namespace eng {
class Transform;
}

namespace pw::Screens {

class ScreenManager {
public:
    static void OpenScreen(const ScreenTemplatePtr& screenTemplate, eng::Transform* parent,
                           ScreenState state);
    static void ChangeScreenTo(const ScreenTemplatePtr& screenTemplate, eng::Transform* parent,
                               ScreenState state);
    static bool IsScreenOpen(const ScreenTemplatePtr& screenTemplate);
    static bool IsScreenOpen(std::string_view id);
    static void CloseScreen(const ScreenTemplatePtr& screenTemplate);
    static void CloseScreen(std::string_view id);
    static void CloseAllScreens();

    // The listed screens that are still alive, oldest first.
    static std::vector<Screen*> screens();
    static std::size_t count() { return screens().size(); }
    static void resetForTests();

private:
    // Drops entries whose object went away without going through the list.
    static void prune();
    static std::vector<eng::Ref<Screen>>& list();
};

}  // namespace pw::Screens
