// The host overlay of a running campaign tutorial: the chef, its speech
// bubble, the pointer and the full-screen tap catcher ("AnyTap"), made
// from the tutorial's template under the screens' root. Its steps look up
// its children by path under T. While it exists it is Instance: the map
// holds its swipes and the shell removes it when the hub or the results
// load and when the player quits a campaign level. The delayed start of a
// step is a routine of the host, so removing the host cancels it.
//
// TutorialBegin / TutorialFinish (the battle's events) tell the match's menu
// button a step is showing; TapNext ends a tap step.
#pragma once

#include <functional>
#include <string>

#include "app/battle/TutorialScreenEvents.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/routine.h"

namespace eng {
class Canvas;
class Image;
class Label;
class Transform;
}  // namespace eng

namespace app {

class TutorialStep;

class SinglePlayerTutorialScreen : public eng::Component {
public:
    ~SinglePlayerTutorialScreen() override;
    static SinglePlayerTutorialScreen* Instance() { return instance_; }
    static inline eng::Event<>& TutorialBegin = TutorialScreenEvents::TutorialBegin;
    static inline eng::Event<>& TutorialFinish = TutorialScreenEvents::TutorialFinish;
    eng::Event<> TapNext;

    // Template parts: the copy of the hub's campaign button.
    eng::Image* singlePlayerButtonLogo = nullptr;
    eng::Label* singlePlayerButtonText = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::Transform* T = nullptr;
    // Called when the host goes away before its tutorial's last step ended.
    std::function<void()> OnRemoved;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void DispatchTutorialBegin() { TutorialBegin.raise(); }
    void DispatchTutorialFinish() { TutorialFinish.raise(); }
    void DispatchTapNext() { TapNext.raise(); }

    // Waits the step's delay (game time), finishes `previous`, begins `step`.
    void DelayedStart(TutorialStep& step, TutorialStep* previous);
    // The animation the chef was last told to loop.
    const std::string& CharacterAnimation() const { return animation_; }
    void PlayCharacter(const std::string& animation) { animation_ = animation; }

    static void registerType();

private:
    eng::Routine delayedStart(TutorialStep* step, TutorialStep* previous);

    std::string animation_;
    static inline SinglePlayerTutorialScreen* instance_ = nullptr;
};

}  // namespace app
