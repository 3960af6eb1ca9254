// The tutorial popup (TUTORIAL_POPUP_OPEN / _CLOSE): the tutorial chef
// slides in at a corner with a speech bubble and shows the localised pages
// of the saved tutorial step, one per tap on the full-screen click wall. On
// the step's last page it may point at a callout, a highlighted control
// that must be used instead (the wall then takes no tap; the collection
// lessons' callouts stand on the truck's card and on the comparison's
// upgrade button). After the last page it runs the step's end action,
// slides out, records the step as completed, moves the saved step on, runs
// the next step's close action (which chains the next screen, reward or
// popup) and saves. While its pages show it stays above the screens its
// lesson opens.
//
// While it exists no input action reaches the board or a screen: it takes
// a counted input hold (the swipe lessons give it back early so the board
// hears the scripted swipe). A popup opened at a step with no pages closes
// at once. Delays it schedules belong to the scene they start in
// (SceneTimer), so they never fire into the next scene.
//
// The step script (pages, corners, actions) is TutorialStepScript; the
// class-wide events are the recipes' (TutorialStepEvents), which the board,
// the likes meter, the recipe manager, the collection and the turn
// intermission hear. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "app/common/TutorialStepEvents.h"
#include "app/data/TUTORIAL_STEP.h"
#include "app/singleplayer/TutorialStepScript.h"
#include "engine/event.h"
#include "engine/math.h"
#include "pw/input/InputHold.h"
#include "pw/screens/Screen.h"

namespace eng {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

class ScreenTutorialPopup : public pw::Screen {
public:
    static inline eng::Event<>& BeginTutorialStep = TutorialStepEvents::BeginTutorialStep;
    static inline eng::Event<>& CompleteTutorialStep = TutorialStepEvents::CompleteTutorialStep;
    // The item detail screen presses its equip button on it.
    static inline eng::Event<> EquipItemStep;

    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kBubbleFadeSeconds = 0.1f;
    static constexpr int kCalloutSlots = 31;

    // Template parts.
    eng::Button* clickWallBtn = nullptr;
    eng::Label* tutorialText = nullptr;
    eng::GameObject* characterPosition = nullptr;
    eng::GameObject* characterGraphic = nullptr;
    eng::GameObject* speechBubblePosition = nullptr;
    eng::CanvasGroup* speechBubbleCanvas = nullptr;
    eng::GameObject* pointer = nullptr;
    eng::GameObject* screenRect = nullptr;
    eng::GameObject* gameplayMeterHUD = nullptr;
    // By step value; null: the step has none.
    std::vector<eng::GameObject*> tutorialCallouts;
    // A callout's first and second texts (counts, prices).
    std::vector<eng::Label*> calloutFirstTexts;
    std::vector<eng::Label*> calloutSecondTexts;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnMoveToNextTutorialStep();
    void ForceEndTutorialStep();
    void PositionBotLeft(bool showCharacter) {
        position(TutorialCorner::BottomLeft, showCharacter);
    }
    void PositionTopLeft(bool showCharacter) { position(TutorialCorner::TopLeft, showCharacter); }
    void PositionTopRight(bool showCharacter) { position(TutorialCorner::TopRight, showCharacter); }

    // The swipe lessons let input through while the popup shows.
    void ReleaseInput() { inputHold_.release(); }
    void SetCalloutText(TUTORIAL_STEP step, bool first, const std::string& text,
                        const eng::Color* color = nullptr);
    eng::GameObject* Callout(TUTORIAL_STEP step) const;

    // --- state, for tests and the script ---
    TUTORIAL_STEP Step() const { return step_; }
    const std::vector<std::string>& Pages() const { return tutorialStrings_; }
    int PageShown() const { return currentTutorialStep_; }
    bool Closing() const { return closing_; }
    bool Closed() const { return closed_; }
    const std::string& CharacterAnimation() const { return characterAnimation_; }
    eng::Vec2 StartPosition() const { return startPosition_; }
    eng::Vec2 EndPosition() const { return endPosition_; }
    bool InputHeld() const { return inputHold_.held(); }

    static void registerType();

private:
    void position(TutorialCorner corner, bool showCharacter);
    void showPage();
    void ActivationCheck();
    void pointAt(const eng::GameObject& callout);
    void stayOnTop();
    void followLessonTarget();
    void DoEndTutorialStepAction();
    void DoCloseScreen();
    void closeNow();
    eng::Routine DoAnimationIn();
    eng::Routine DoAnimationOut();
    void setCharacter(eng::Vec2 position);
    void setBubbleAlpha(float alpha);
    bool hasCallout() const;

    pw::InputHold inputHold_;
    TUTORIAL_STEP step_ = TUTORIAL_STEP::SELECT_TRUCK;
    std::vector<std::string> tutorialStrings_;
    int currentTutorialStep_ = 0;
    std::string characterAnimation_;
    eng::Vec2 startPosition_{};
    eng::Vec2 endPosition_{};
    float bob_ = 0;
    bool pointerShown_ = false;
    bool onTarget_ = false;  // a lesson's callout has found its control
    bool ended_ = false;     // the last page is done
    bool closing_ = false;   // the slide-out runs
    bool closed_ = false;
};

}  // namespace app
