// The least the application shell needs of the single-player tutorial
// screen: the current one, whose object the shell destroys once the hub or
// the results scene has loaded, and the events of a tutorial's begin and
// end. The tutorial steps replace this.
#pragma once

#include "app/battle/TutorialScreenEvents.h"
#include "engine/component.h"
#include "engine/event.h"

namespace app {

class SinglePlayerTutorialScreen : public eng::Component {
public:
    ~SinglePlayerTutorialScreen() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static SinglePlayerTutorialScreen* Instance() { return instance_; }
    // A campaign tutorial begins and ends (the battle's events).
    static inline eng::Event<>& TutorialBegin = TutorialScreenEvents::TutorialBegin;
    static inline eng::Event<>& TutorialFinish = TutorialScreenEvents::TutorialFinish;

    void awake() override {
        if (!instance_) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline SinglePlayerTutorialScreen* instance_ = nullptr;
};

}  // namespace app
