// The inbox (MESSAGES_OPEN / MESSAGES_CLOSE): the server's messages as rows
// in a scrolling list on a tray that slides up over the hub. Each row shows
// the text and its kind's icon; the sale icon leads to the shop
// (TO_SPECIAL_OFFER_FROM_MESSAGE). A swipe left on a row uncovers its
// delete control (and puts any other row back), a swipe right covers it
// again; deleting hides the message for good: its time stamp goes to the
// player's DeletedMessages, saved on the device when the inbox goes.
// Opening also stores the newest message's time stamp. A text longer than
// a row holds is cut with an ellipsis.
//
// The rows come when the inbox fetch completes; a screen closed before that
// makes none. The phone's back key does nothing here. No control of the
// game opens the inbox; the console's "inbox open" does.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Label;
struct Template;
}  // namespace eng

namespace app {

class MessageRow;

class ScreenMessages : public pw::Screen {
public:
    static constexpr int kKinds = 5;
    // Icon index of a message kind: "misc" 0, "leaderboard" 1, "saucesale" 2,
    // "challenge" 3, "special" 4; anything else 0.
    static int iconIndex(std::string_view type);

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* scrollViewContent = nullptr;
    eng::Label* emptyText = nullptr;
    std::string rowTemplate;  // a template of this screen's package
    std::array<std::string, kKinds> iconSprites;
    float rowSpacing = 20;
    std::vector<MessageRow*> messageRows;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void Close() override;
    void OnClickClose() override;
    void OnEventInput(pw::INPUT_TYPE type, bool down) override;

    void addMessage(const std::string& type, const std::string& message,
                    const std::string& timestamp);
    MessageRow* getRowWithMouse() const;
    bool rowsMade() const { return rowsMade_; }

    static void registerType();

private:
    void makeRows();
    const eng::Template* loadRowTemplate();
    void deleteRow(MessageRow* row, const std::string& timestamp);
    void layoutRows();

    std::shared_ptr<const eng::Template> rowTemplate_;
    bool started_ = false;
    bool answered_ = false;
    bool rowsMade_ = false;
    bool closing_ = false;
};

}  // namespace app
