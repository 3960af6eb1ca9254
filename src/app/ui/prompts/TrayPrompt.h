// Base of the economy prompts: a dimmed click wall that fades in and a tray
// that bounces in on the first frame, both going out the same way before
// the screen is destroyed. They keep the base creation and destruction
// steps, so the back key reaches OnClickClose and the hub's swipes are off
// while one is open.
//
// After a payment a prompt closes itself through its close flow 0.5 s later
// so that its payment burst can play; clicks in that time are ignored.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/common/FLOW.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class TrayPrompt : public pw::Screen {
public:
    static constexpr float kCloseAfterPaymentSeconds = 0.5f;

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    // Shown at the payment: its children scatter outward and fade.
    eng::GameObject* burst = nullptr;
    static constexpr float kBurstSeconds = 0.45f;
    bool flagCloseScreenClick = false;

    void start() override;
    void Close() override;

protected:
    // Marks the prompt paid, shows the burst and raises `flow` after 0.5 s;
    // `before` runs just before the flow, `after` just after it.
    void closeAfterPayment(FLOW flow, std::function<void()> before = nullptr,
                           std::function<void()> after = nullptr);
    static void setText(eng::Label* label, const std::string& text);
    static void show(eng::GameObject* object, bool shown);
    static void playClip(std::string_view clip);

private:
    eng::Routine scatter();
    eng::Routine closeLater(FLOW flow, std::function<void()> before, std::function<void()> after);
};

}  // namespace app
