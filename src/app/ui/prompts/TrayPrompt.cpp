/*
 * Plays the entrance, the exit and the paid ending that the economy prompts share. The entrance
 * and exit are handed to the TransitionManager, and the base close waits for the tray's completion
 * callback. The paid ending starts two routines side by side: one drives the burst frame by frame,
 * the other waits and then raises the close flow, without calling Close() itself.
 */
#include "app/ui/prompts/TrayPrompt.h"
#include "app/ui/OptionalParts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/common/ConstantsEvent.h"
#include "app/common/TransitionManager.h"
#include "app/data/save/CollectionFeedback.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace app {

void TrayPrompt::start() {
    pw::Screen::start();
    show(burst, false);
    if (TransitionManager* transitions = world().service<TransitionManager>()) {
        transitions->AlphaIn(graphicOf(clickWall), nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
    }
}

void TrayPrompt::Close() {
    // The bounce-out can outlast the prompt, so the callback holds a Ref and tests it instead of
    // capturing this.
    eng::Ref<TrayPrompt> self(this);
    auto finish = [self] {
        if (TrayPrompt* prompt = self.get()) prompt->pw::Screen::Close();
    };
    TransitionManager* transitions = world().service<TransitionManager>();
    // Without a manager or a tray no completion callback would come, so the base close runs at
    // once; otherwise the prompt would stay open.
    if (!transitions || !trayGO) {
        finish();
        return;
    }
    transitions->AlphaOut(graphicOf(clickWall), nullptr);
    transitions->BounceScreenOut(trayGO, std::move(finish));
}

void TrayPrompt::closeAfterPayment(FLOW flow, std::function<void()> before,
                                   std::function<void()> after) {
    flagCloseScreenClick = true;
    if (burst) {
        show(burst, true);
        startRoutine(scatter());
    }
    startRoutine(closeLater(flow, std::move(before), std::move(after)));
}

eng::Routine TrayPrompt::scatter() {
    eng::Transform& root = burst->transform();
    const int count = root.childCount();
    const double begin = world().time().time;
    for (;;) {
        const float t =
            std::min(1.0f, static_cast<float>((world().time().time - begin) / kBurstSeconds));
        // Halfway through, t = 0.5 gives out = 0.75: a piece has covered three quarters of its way
        // while its alpha is still 0.5.
        const float out = 1 - (1 - t) * (1 - t);  // fast, then easing off
        for (int i = 0; i < count; ++i) {
            eng::GameObject& piece = root.child(i)->gameObject();
            // Pieces are spread evenly by index: with 8 children, child 2 gets a quarter turn and
            // ends at (0, 200).
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            if (eng::RectTransform* rect = piece.rectTransform())
                rect->setAnchoredPosition(
                    {std::cos(angle) * 260 * out, std::sin(angle) * 200 * out});
            if (eng::Graphic* graphic = piece.getComponent<eng::Graphic>()) {
                eng::Color c = graphic->color();
                c.a = 1 - t;
                graphic->setColor(c);
            }
        }
        // Tested after the pieces are placed, so the last pass sets full reach and zero alpha
        // before the burst is hidden.
        if (t >= 1) break;
        co_await eng::nextFrame();
    }
    show(burst, false);
}

eng::Routine TrayPrompt::closeLater(FLOW flow, std::function<void()> before,
                                    std::function<void()> after) {
    co_await eng::waitSeconds(kCloseAfterPaymentSeconds);
    if (before) before();
    ConstantsEvent::dispatchFlow(flow);
    if (after) after();
}

void TrayPrompt::setText(eng::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

void TrayPrompt::show(eng::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

void TrayPrompt::playClip(std::string_view clip) {
    CollectionFeedback::play(clip);
}

}  // namespace app
