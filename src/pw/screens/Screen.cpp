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

// The screens now blocking hub input, and whether it was on when the first
// of them came.
struct HubBlock {
    int screens = 0;
    bool restore = false;
};

HubBlock& hubBlock() {
    static HubBlock block;
    return block;
}

}  // namespace

Screen::~Screen() {
    // A world torn down without destruction callbacks must not leave this
    // screen subscribed to a class-wide event.
    unsubscribe();
    stopBlockingHub(false);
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
    hubBlock() = HubBlock{};
}

void Screen::awake() {
    unsubscribe();
    // Through a lambda so that the most derived override runs.
    input_ =
        inputSource().subscribe([this](INPUT_TYPE type, bool down) { OnEventInput(type, down); });
    flagHubAlreadyEnabled_ = hubInputEnabled();
    if (!blockingHub_) {
        HubBlock& block = hubBlock();
        if (block.screens == 0) block.restore = flagHubAlreadyEnabled_;
        ++block.screens;
        blockingHub_ = true;
    }
    hubInputEnabled() = false;
}

void Screen::stopBlockingHub(bool restore) {
    if (!blockingHub_) return;
    blockingHub_ = false;
    HubBlock& block = hubBlock();
    if (block.screens > 0) --block.screens;
    if (block.screens == 0 && block.restore && restore) hubInputEnabled() = true;
}

void Screen::start() {
    if (const auto& translate = hooks().translateLabels) translate(gameObject());
}

void Screen::onDestroy() {
    unsubscribe();
    // Swipes reach the hub again only once no screen is over it.
    stopBlockingHub(true);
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
    input_.reset();
}

}  // namespace pw
