#include "pw/screens/Screen.h"

#include "engine/game_object.h"
#include "engine/world.h"

namespace pw {

namespace {

bool& ownHubSwitch() {
    static bool on = true;
    return on;
}

ScreenInputEvent& ownInputEvent() {
    static ScreenInputEvent event;
    return event;
}

}  // namespace

Screen::~Screen() {
    // A world torn down without destruction callbacks must not leave this
    // screen subscribed to a class-wide event.
    unsubscribe();
}

ScreenHooks& Screen::hooks() {
    static ScreenHooks h;
    return h;
}

bool& Screen::hubInputEnabled() {
    bool* bound = hooks().hubInputEnabled;
    return bound ? *bound : ownHubSwitch();
}

ScreenInputEvent& Screen::inputSource() {
    ScreenInputEvent* bound = hooks().input;
    return bound ? *bound : ownInputEvent();
}

void Screen::resetHooksForTests() {
    hooks() = ScreenHooks{};
    ownHubSwitch() = true;
    ownInputEvent().clear();
}

void Screen::awake() {
    unsubscribe();
    subscribedTo_ = &inputSource();
    // Through a lambda so that the most derived override runs.
    inputHandler_ =
        subscribedTo_->add([this](INPUT_TYPE type, bool down) { OnEventInput(type, down); });
    flagHubAlreadyEnabled_ = hubInputEnabled();
    hubInputEnabled() = false;
}

void Screen::start() {
    if (const auto& translate = hooks().translateLabels) translate(gameObject());
}

void Screen::onDestroy() {
    unsubscribe();
    if (flagHubAlreadyEnabled_) hubInputEnabled() = true;
}

void Screen::Close() {
    world().destroy(&gameObject());
}

void Screen::OnClickClose() {
    playSound(ScreenSound::ClickClose);
}

void Screen::OnEventInput(INPUT_TYPE type, bool down) {
    if (type == INPUT_TYPE::UI_ESC && down) OnClickClose();
}

void Screen::PlayButtonClickSFX() {
    playSound(ScreenSound::ClickOpen);
}

void Screen::playSound(ScreenSound sound) {
    if (const auto& play = hooks().playSound) play(sound);
}

void Screen::unsubscribe() {
    if (subscribedTo_) subscribedTo_->remove(inputHandler_);
    subscribedTo_ = nullptr;
    inputHandler_ = 0;
}

}  // namespace pw
