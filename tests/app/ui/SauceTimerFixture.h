// A sauce timer on a layout of its own, over the widgets' fixture.
#pragma once

#include "app/ui/DisplayFixture.h"
#include "app/ui/DisplaySauceTimer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace test {

class SauceTimerFixture : public DisplayFixture {
protected:
    // The labels and the icon go to the widget's constructor, so they are made first. Set the
    // player's fields before calling this.
    app::DisplaySauceTimer* makeWidget() {
        eng::GameObject* root = world.createUIObject("Sauce", nullptr);
        timerText = world.createUIObject("Timer", root)->addComponent<eng::Label>();
        countText = world.createUIObject("Count", root)->addComponent<eng::Label>();
        icon = world.createUIObject("Icon", root)->addComponent<eng::Image>();
        return root->addComponent<app::DisplaySauceTimer>(*timerText, *countText, *icon);
    }
    // Puts the refill date the given minutes into the past, so a refill is due.
    void refillDue(double minutesAgo) {
        player().setSauceRefillDate(dateText(now.addMinutes(-minutesAgo)));
    }

    // Null until makeWidget() runs; each further call points them at the newest widget's parts.
    eng::Label* timerText = nullptr;
    eng::Label* countText = nullptr;
    eng::Image* icon = nullptr;
};

}  // namespace test
