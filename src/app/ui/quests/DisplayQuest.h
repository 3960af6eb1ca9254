// One quest card: the quest's text (its name key with the threshold and
// its target food or kingdom), the progress bar and count, the reward's
// currency and amount, and, by state, the claim button (finished), the
// dismiss button (unfinished and allowed: a starting quest or one given on
// an earlier day) or the claimed mark with the "claimed" text. The card changes no saved data; the
// quest log drives its buttons.
#pragma once

#include <string>

#include "engine/component.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace app {

struct QuestData;

class DisplayQuest : public eng::Component {
public:
    eng::Label* descriptionText = nullptr;
    eng::GameObject* progressBar = nullptr;  // the bar's track, fill and count
    eng::Image* progressFill = nullptr;
    eng::Label* progressText = nullptr;
    eng::Image* rewardIcon = nullptr;
    eng::Label* rewardText = nullptr;
    eng::Button* claimButton = nullptr;
    eng::Button* dismissButton = nullptr;
    eng::GameObject* claimedMark = nullptr;

    // Null shows an empty card.
    void InitWithQuestData(const QuestData* pData, bool pAlwaysShowProgress);
    void SetClaimNotInteractable();
    void SetDismissNotInteractable();
    void SetClaimed();

    // The string key of the word that names the quest's target food or
    // kingdom, or empty.
    static std::string GetQuestText(const QuestData& quest);
    static bool Finished(const QuestData& quest);
    static bool Dismissable(const QuestData& quest);

private:
    void show(eng::Button* button, bool shown);
};

}  // namespace app

namespace app {
// Registers "DisplayQuest" for templates: its parts by path from the root.
void registerDisplayQuest();
}  // namespace app
