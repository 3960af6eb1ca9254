// The vote event's question (RUDEVEZOZ_QUESTION_OPEN / _CLOSE), opened by
// the hub at start while the active question is unanswered, and after the
// result of an older one: the question and both answers in the tracker's
// texts and colours. An answer is saved at once (question id and 1 or 2);
// closing without one saves nothing, and the hub asks again next time.
#pragma once

#include "app/ui/prompts/TrayPrompt.h"

namespace eng {
class Image;
}

namespace app {

class ScreenRudevezozQuestion : public TrayPrompt {
public:
    eng::Label* questionText = nullptr;
    eng::Image* buttonOneImage = nullptr;
    eng::Image* buttonTwoImage = nullptr;
    eng::Label* buttonOneText = nullptr;
    eng::Label* buttonTwoText = nullptr;

    void start() override;
    void OnClickAnswerOne() { answer(1); }
    void OnClickAnswerTwo() { answer(2); }
    void OnClickClose() override;

    static void registerType();

private:
    void answer(int choice);
    bool closing_ = false;
};

}  // namespace app
