// The quest log (QUEST_LOG_OPEN / QUEST_LOG_CLOSE) from the hub's quest
// button: the player's three quests, one card per size. Claiming a finished
// quest pays its reward (coins or diamonds) and saves; a starting quest or
// one given on an earlier day is then replaced at once, one given today
// stays, marked claimed. Dismissing an unfinished quest shrinks its card,
// draws a new quest of the same size (never the same one), saves and grows
// the card back. Opening sets the device preference "openedQuestlog" for
// the hub's badge; closing tells the hub (OnQuestLogScreenClose) and then
// releases its next popup.
//
// A quest is paid once: a second claim of the same card, or a claim of a
// quest already claimed or not finished, pays nothing, and a reward kind
// the game does not know is logged and pays nothing.
#pragma once

#include <array>
#include <functional>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "pw/screens/Screen.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace app {

class DisplayQuest;

class ScreenQuestLog : public pw::Screen {
public:
    static constexpr int kCards = 3;
    static constexpr float kBounceSeconds = 0.2f;
    static inline eng::Event<> OnQuestLogScreenClose;

    eng::GameObject* clickWall = nullptr;
    eng::GameObject* trayGO = nullptr;
    eng::GameObject* contentGO = nullptr;
    std::array<DisplayQuest*, kCards> questDisplays{};

    void awake() override;
    void start() override;
    void Close() override;
    void OnClickClose() override;

    void OnClaimRewardButtonClick(int displayId);
    void OnDismissButtonClick(int displayId);

    static void registerType();

private:
    void BounceDisplayOut(eng::Transform* card, std::function<void()> done);
    void OnDismissQuestDisplayOut(int displayId, eng::Vec3 scale);
    void BounceDisplayIn(eng::Transform* card, eng::Vec3 scale);
    eng::Routine tweenScale(eng::Transform* card, eng::Vec3 end, float duration,
                            std::function<void()> done);
    void fill(int displayId);

    std::array<bool, kCards> busy_{};  // a card between tap and refill
    bool closing_ = false;
};

}  // namespace app
