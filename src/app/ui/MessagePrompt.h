// Base of the modal message prompts (confirm, continue): they block the
// input hub while open (restoring what they found when they go), keep the
// hub's input flag and the back key out of it (no base creation step), and
// show their message in `promptText` on the first frame, the click wall
// fading in and the tray bouncing in; on Close both go out the same way
// before the prompt is destroyed (at once without a transition manager).
#pragma once

#include <functional>
#include <string>

#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace app {

class MessagePrompt : public pw::Screen {
public:
    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::Label* promptText = nullptr;
    bool enabledOnOpen = true;

    void awake() override;
    void onDestroy() override;
    void Close() override { closeAnimated(nullptr); }

protected:
    // Base first frame (labels translated), the message shown, the way in.
    void showMessage(const std::string& message);
    // The way out; then `done`, then the object's destruction.
    void closeAnimated(std::function<void()> done);
    static void setCaption(eng::Label* label, const std::string& text);
};

}  // namespace app
