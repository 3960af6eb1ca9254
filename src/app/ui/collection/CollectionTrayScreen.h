// How the collection screens close, and the base of the two that slide up
// over the collection (the detail and tier comparison screens). A
// collection screen closes at once while the avatar editor is open or when
// the world has no transition manager; else its tray slides down out of
// view and the screen closes once the tray is out, if it still lives then.
// The detail and comparison screens' close button, and the back key, leave
// the closing to the collection when it listens for their back event, else
// dispatch the screen's own close flow. Each screen closes at most once.
#pragma once

#include "app/common/FLOW.h"
#include "engine/event.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
}

namespace app {

class CollectionSelection;
class TransitionManager;

// Starts closing `screen` unless `closing` says it has started already:
// sets `closing` and returns the transition manager to slide the screen out
// with, or closes it at once (pw::Screen::Close) and returns null.
TransitionManager* StartCollectionClose(pw::Screen& screen, bool& closing);

// Slides `tray` down out of view, then closes `screen` (pw::Screen::Close)
// if it still lives.
void SlideCollectionTrayOut(TransitionManager& transitions, pw::Screen& screen,
                            eng::GameObject* tray);

class CollectionTrayScreen : public pw::Screen {
public:
    eng::GameObject* trayGO = nullptr;

    void Close() override;
    void OnClickClose() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

protected:
    // The collection's event for this screen's back button, and the flow
    // that closes it when nothing listens.
    virtual eng::Event<>& backClicked(CollectionSelection& selection) const = 0;
    virtual FLOW closeFlow() const = 0;

    bool closing() const { return closing_; }

private:
    bool closing_ = false;
};

}  // namespace app
