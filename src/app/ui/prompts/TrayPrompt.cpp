#include "app/ui/prompts/TrayPrompt.h"

#include <utility>

#include "app/ConstantsEvent.h"
#include "app/TransitionManager.h"
#include "app/data/save/CollectionFeedback.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace app {

namespace {

eng::Graphic* graphicOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Graphic>() : nullptr;
}

}  // namespace

void TrayPrompt::start() {
    pw::Screen::start();
    show(burst, false);
    if (TransitionManager* transitions = TransitionManager::Instance()) {
        transitions->AlphaIn(graphicOf(clickWall), nullptr);
        transitions->BounceScreenIn(trayGO, nullptr);
    }
}

void TrayPrompt::Close() {
    eng::Ref<TrayPrompt> self(this);
    auto finish = [self] {
        if (TrayPrompt* prompt = self.get()) prompt->pw::Screen::Close();
    };
    TransitionManager* transitions = TransitionManager::Instance();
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
    show(burst, true);
    startRoutine(closeLater(flow, std::move(before), std::move(after)));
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

void TrayPrompt::playClip(std::string_view clip) { CollectionFeedback::play(clip); }

}  // namespace app
