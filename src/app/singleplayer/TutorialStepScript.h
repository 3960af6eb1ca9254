// The hub and first-match tutorial script: for each saved step the page
// keys its popup shows, the corner the chef stands in and what the popup
// does when it opens, when its last page is done and when it closes. The
// steps run in value order; those with no pages have no popup (the script
// rests there until an opener sets another step).
//
// The lesson values the steps share: the truck of the truck steps (the
// current kingdom's, else kingdom 0's; none when neither has one) and the
// recipe of the recipe steps (that truck's default recipe, else the first
// owned truck's). Payments check the balance first: a player short of the
// price pays nothing and the lesson moves on without the purchase.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/TUTORIAL_STEP.h"

namespace app {

class ScreenTutorialPopup;
class TimeManager;

enum class TutorialCorner { None, BottomLeft, TopLeft, TopRight };

struct TutorialStepPages {
    std::vector<std::string> keys;  // empty: no popup
    TutorialCorner corner = TutorialCorner::None;
    bool deadClickWall = false;   // the board's scripted swipe moves it on
    bool pointerAtMeter = false;  // the turn-timer lesson points at the bar
};

class TutorialStepScript {
public:
    static TutorialStepPages Pages(TUTORIAL_STEP step);
    // The pages in the player's language.
    static std::vector<std::string> Texts(TUTORIAL_STEP step);

    // The popup's three moments; the step is read afresh by the popup.
    static void OnOpen(TUTORIAL_STEP step, ScreenTutorialPopup& popup);
    static void OnEndOfLastPage(TUTORIAL_STEP step, ScreenTutorialPopup& popup);
    // `next` is the saved step after the close added one; it may be changed.
    static void OnClose(TUTORIAL_STEP closed, TUTORIAL_STEP next, ScreenTutorialPopup& popup);

    // The lesson truck; none when no kingdom has one.
    static std::optional<int> LessonTruck();
    // The lesson recipe; none without a truck that has one.
    static std::optional<int> LessonRecipe();
    // Diamonds that finish the current kingdom's idle run now (0 when over).
    static int IdleRushDiamonds(const TimeManager* clock);
};

}  // namespace app
