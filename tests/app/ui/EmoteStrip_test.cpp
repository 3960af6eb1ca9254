// The emote picker's strip: the player's own emotes first (newest record
// first), then the others greyed and not selectable, the two event emotes
// only once owned; choosing one shows its four moods; a sent emote counts
// for the active emote quests.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/RecordFixture.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/PlayerProfileAI.h"
#include "app/quests/QuestTracker.h"
#include "app/startup/StartupFixture.h"
#include "app/ui/ChatBubbleButton.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "app/ui/FoodmojiPageButton.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "pw/scheduling/Timer.h"

namespace {

// Runs against the emotes and quests of the game's own assets, so the ids and counts in these
// tests follow those manifests.
class EmoteStrip : public test::RecordFixture {
protected:
    EmoteStrip() {
        pw::Timer::resetForTests();
        app::Database::Instance()->loadManifests(store);
    }
    // The timers are shared by the whole process, so they are reset on both sides of each test to
    // keep a pending one from reaching the next.
    ~EmoteStrip() override { pw::Timer::resetForTests(); }

    // Call this before openButton(), which returns with the strip already ordered by ownership.
    void own(int id) { app::Database::InventoryData()->GetFoodmojiData(id).setOwned(true); }

    // Builds the button while its object is inactive, so that its renderer, mood icons, strip
    // parent and entry factory are all set before it wakes. One frame then runs, and callers get a
    // filled strip.
    app::ChatBubbleButton* openButton() {
        eng::GameObject* object = world.createUIObject("ChatBubbleButton");
        object->setActive(false);
        object->addComponent<eng::Button>();
        auto* button = object->addComponent<app::ChatBubbleButton>();
        button->emojiRenderer =
            world.createUIObject("LocalDisplay")->addComponent<app::ChatBubbleDisplay>();
        for (auto& icon : button->pageIcons) {
            eng::GameObject* mood = world.createUIObject("Mood", object);
            mood->addComponent<eng::Image>();
            icon = mood->addComponent<eng::Button>();
        }
        button->foodmojiButtonParent = world.createUIObject("Strip", object);
        // The button calls this to make the entries of its strip. The entry is also wired while
        // inactive, since its page needs the image and button when it wakes.
        button->stripEntry = [this](eng::GameObject* parent) {
            eng::GameObject* entry = world.createUIObject("Emote", parent);
            entry->setActive(false);
            auto* page = entry->addComponent<app::FoodmojiPageButton>();
            page->image = entry->addComponent<eng::Image>();
            page->button = entry->addComponent<eng::Button>();
            entry->setActive(true);
            return page;
        };
        object->setActive(true);
        world.step(1.0 / 60);
        return button;
    }
    // The emote ids in the order they stand in the strip.
    static std::vector<int> ids(const app::ChatBubbleButton* button) {
        std::vector<int> out;
        for (const app::FoodmojiPageButton* entry : button->emojiPageButtons())
            out.push_back(entry->emoteId());
        return out;
    }

    eng::AssetStore store{test::gameAssets(), test::gameAssets() / "Resources"};
};

TEST_F(EmoteStrip, OnlyTheDefaultOwnedComesFirstThenTheOthersGreyed) {
    ASSERT_EQ(app::Database::Foodmojis().size(), 15u);
    app::ChatBubbleButton* button = openButton();
    const std::vector<int> order = ids(button);
    // The table holds 15 emotes, but ids 13 and 14 are the event ones and neither is owned here,
    // which leaves 13 entries.
    ASSERT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "the event emotes show only once owned";
    EXPECT_EQ(button->emoteId, 0);
    const auto& entries = button->emojiPageButtons();
    EXPECT_TRUE(entries[0]->owned());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        EXPECT_FALSE(entries[i]->owned()) << order[i];
        EXPECT_FLOAT_EQ(entries[i]->image->color().r, 0.5f) << order[i];
    }
    // The strip is as wide as its entries, which stand 115 apart.
    EXPECT_FLOAT_EQ(button->foodmojiButtonParent->rectTransform()->sizeDelta().x, 13 * 115 + 30);
    // Entries are placed by index from the first one's x, so the third stands at 65.71429 + 230 =
    // 295.71429.
    EXPECT_FLOAT_EQ(entries[2]->gameObject().rectTransform()->anchoredPosition().x,
                    65.71429f + 2 * 115);

    button->OnChatBubbleButtonClick();
    // Half a second lets the opening finish. The checks on what can be pressed below are meant for
    // the Open state, hence the assertion on it first.
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    ASSERT_EQ(button->state(), app::ChatBubbleButton::State::Open);
    EXPECT_TRUE(entries[0]->button->isInteractable());
    EXPECT_FALSE(entries[1]->button->isInteractable()) << "an emote not owned was selectable";
    // Calling the handler directly goes past the disabled button, so this checks that the entry
    // itself refuses an emote that is not owned.
    entries[1]->OnButtonClick();
    EXPECT_EQ(button->emoteId, 0);
}

TEST_F(EmoteStrip, OwnedEmotesLeadInReverseRecordOrder) {
    own(4);
    own(13);
    app::ChatBubbleButton* button = openButton();
    const std::vector<int> order = ids(button);
    ASSERT_GE(order.size(), 3u);
    // The owned records are 0, 4 and 13, and read backwards they give 13, 4, 0.
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 3)), (std::vector<int>{13, 4, 0}));
    EXPECT_EQ(std::count(order.begin(), order.end(), 14), 0);
    // The 13 ordinary emotes plus the owned event emote 13 make 14 entries; emote 14 stays out.
    EXPECT_EQ(order.size(), 14u);
    // With nothing chosen yet, the first entry of the strip is the current emote.
    EXPECT_EQ(button->emoteId, 13);
    // Named by emote: a click path picks one of them.
    EXPECT_EQ(button->emojiPageButtons()[0]->gameObject().name(), "Emote13");
    EXPECT_EQ(button->emojiPageButtons()[1]->gameObject().name(), "Emote4");
}

TEST_F(EmoteStrip, ChoosingAnEmoteShowsItsFourMoods) {
    own(6);
    app::ChatBubbleButton* button = openButton();
    // Emote 6 stands ahead of the default emote 0, so it is entry 0.
    button->emojiPageButtons()[0]->OnButtonClick();
    ASSERT_EQ(button->emoteId, 6);
    const app::FoodmojiData* cool = app::Database::Foodmojis().get(6);
    // Each icon position has a fixed mood in kIconMoods, so the emote may change but the order of
    // moods does not.
    for (std::size_t i = 0; i < button->pageIcons.size(); ++i)
        EXPECT_EQ(button->pageIcons[i]->gameObject().getComponent<eng::Image>()->sprite(),
                  cool->GetSprite(app::ChatBubbleButton::kIconMoods[i]));
}

TEST_F(EmoteStrip, ASentEmoteAdvancesTheActiveEmoteQuestsOnly) {
    app::Save::PlayerData* player = app::Database::PlayerData();
    int emoteQuest = -1, otherQuest = -1;
    // Takes the first quest of each sort from the manifest, whatever its id. An index left at -1
    // means there was none, and the assertions below stop the test.
    for (const auto& [id, quest] : app::Database::Quests()) {
        if (quest.ObjectiveType() == app::QuestObjectiveType::UseEmote && emoteQuest < 0)
            emoteQuest = id;
        else if (quest.ObjectiveType() != app::QuestObjectiveType::UseEmote && otherQuest < 0)
            otherQuest = id;
    }
    ASSERT_GE(emoteQuest, 0);
    ASSERT_GE(otherQuest, 0);
    player->setQuestIDs({emoteQuest, otherQuest});
    // The tracker is not handed to the button; it only has to exist in the world before the emote
    // is sent.
    auto* quests = world.createObject("Quests")->addComponent<app::QuestTracker>();
    app::ChatBubbleButton* button = openButton();
    button->OnChatBubbleButtonClick();
    for (int i = 0; i < 30; ++i)
        world.step(1.0 / 60);
    // Sending one mood counts once for the emote quest and leaves the other active quest at 0.
    button->OnFoodmojiButtonClick(app::FoodmojiType::Angry);
    EXPECT_EQ(player->GetQuestData(emoteQuest).ProgressTracker(), 1);
    EXPECT_EQ(player->GetQuestData(otherQuest).ProgressTracker(), 0);
    // A direct report to the tracker counts the same way as a sent emote, taking the progress from
    // 1 to 2.
    quests->UsedFoodmoji();
    EXPECT_EQ(player->GetQuestData(emoteQuest).ProgressTracker(), 2);
}

// The display shows the emote's own mood picture.
TEST_F(EmoteStrip, TheBubbleShowsTheEmotesMoodPicture) {
    // Inactive until its image is set, for the same reason as the button in openButton().
    eng::GameObject* object = world.createUIObject("Display");
    object->setActive(false);
    auto* display = object->addComponent<app::ChatBubbleDisplay>();
    display->emote = world.createUIObject("Emote", object)->addComponent<eng::Image>();
    object->setActive(true);
    app::FoodmojiNetworkData sent;
    // The id picks the emote and the type its mood, and the two together lead to one sprite name.
    sent.id = 11;
    sent.type = app::FoodmojiType::Anxious;
    display->OnFoodmoji(sent);
    EXPECT_EQ(display->emote->sprite(), "foodmojis/love_anxious");
}

}  // namespace

namespace {

// The battle stage's match start snapshots the three active quests.
TEST_F(EmoteStrip, MatchStartSnapshotsTheActiveQuests) {
    app::Save::PlayerData* player = app::Database::PlayerData();
    std::vector<int> ids;
    // Any three quests will do, as the test sets their state itself.
    for (const auto& [id, quest] : app::Database::Quests())
        if (ids.size() < 3) ids.push_back(id);
    ASSERT_EQ(ids.size(), 3u);
    player->setQuestIDs(ids);
    player->GetQuestData(ids[0]).setProgressTracker(4);
    player->GetQuestData(ids[1]).setClaimed(true);
    auto* quests = world.createObject("Quests")->addComponent<app::QuestTracker>();
    quests->BeginTrackQuestInitValues();
    // An unclaimed quest gives its progress, here 4, and a claimed one gives -1. The third was not
    // touched and gives 0, so the values keep the order of the quest ids.
    EXPECT_EQ(quests->QuestInitValues(), (std::array<int, 3>{4, -1, 0}));
}

}  // namespace
