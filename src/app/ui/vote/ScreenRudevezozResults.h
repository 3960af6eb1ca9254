// The vote event's results (RUDEVEZOZ_RESULTS_OPEN / _CLOSE): both answers
// of a question with their scores read from the game's web service. In the
// normal mode (the hub's scores button) it shows the active question, or
// the one the player answered. In the reward mode (the hub at start, once a
// newer question is out) it shows the player's old question with the
// winning and losing answers; a tie is shown as a tie on both sides. A
// player whose answer won (or tied) collects the prize through the reward
// reveal; closing then clears the answer and asks the new question.
//
// A score read that fails shows only Close and keeps the saved answer, so
// the result and its prize come back at the next hub start instead of
// being dropped. InitScreen sets the mode of the next opening.
#pragma once

#include <memory>

#include "app/ui/prompts/TrayPrompt.h"

namespace eng {
class Image;
}

namespace app {

class ScreenRudevezozResults : public TrayPrompt {
public:
    static inline bool isRewardScreen = false;
    static void InitScreen(bool pIsRewardScreen) { isRewardScreen = pIsRewardScreen; }

    eng::Label* questionText = nullptr;
    eng::Image* buttonOneImage = nullptr;
    eng::Image* buttonTwoImage = nullptr;
    eng::Label* answerOneText = nullptr;
    eng::Label* answerTwoText = nullptr;
    eng::Label* scoreOneText = nullptr;
    eng::Label* scoreTwoText = nullptr;
    eng::Label* waitingText = nullptr;
    eng::GameObject* buttonClose = nullptr;
    eng::GameObject* buttonCollect = nullptr;
    eng::GameObject* teamOneWinner = nullptr;
    eng::GameObject* teamOneLoser = nullptr;
    eng::GameObject* teamTwoWinner = nullptr;
    eng::GameObject* teamTwoLoser = nullptr;
    eng::GameObject* teamOneTie = nullptr;
    eng::GameObject* teamTwoTie = nullptr;
    eng::GameObject* titleInProgress = nullptr;
    eng::GameObject* titleEventOver = nullptr;
    eng::GameObject* teamOneChosen = nullptr;
    eng::GameObject* teamTwoChosen = nullptr;

    void start() override;
    void SetScoreNumberText(int scoreOne, int scoreTwo);
    void SetScoreError();
    void OnClickCollect();
    void OnClickClose() override;
    void Close() override;

    // The question whose scores were asked for (0 before the read).
    int askedId() const { return askedId_; }
    bool scoresRead() const { return scoresRead_; }

    static void registerType();

private:
    bool rewardMode_ = false;
    bool scoresRead_ = false;
    bool won_ = false;  // the prize is the player's
    bool collected_ = false;
    bool closing_ = false;
    int askedId_ = 0;
};

}  // namespace app
