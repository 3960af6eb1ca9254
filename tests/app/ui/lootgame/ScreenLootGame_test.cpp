// The loot game screen on its real template: what a stop pays and shows,
// the retry prices and where a retry starts, one payment per tier per
// opening, owned items paid as the default reward, and closing.
#include "app/ui/lootgame/ScreenLootGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/common/ConstantsApp.h"
#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"
#include "app/ui/ShopFixture.h"
#include "engine/assets/asset_path.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/attribution/InProcessAttribution.h"

namespace {

using app::FLOW;
using app::REWARD_TYPE;
using app::RewardData;
using app::ScreenLootGame;

// The value travels as text in a one-element list, so 10 is handed over as "10". For a truck tier
// the same slot names the truck: 3 there is the truck that GetTruckData(3) returns.
RewardData lootReward(REWARD_TYPE type, const char* image, int value) {
    RewardData r;
    r.Initialize(type, image, {std::to_string(value)});
    return r;
}

// Each test opens a screen, sets the fill by hand, clicks Stop, and reads the result from the
// player's balances and from the icons of the two result rows.
class ScreenLootGameTest : public test::ShopFixture {
protected:
    ScreenLootGameTest() {
        ScreenLootGame::registerType();
        app::ConstantsApp::bindServices(nullptr, &attribution);
        load();
        // Both balances start at zero, so a later Coins() or Diamonds() reads directly as what the
        // stops have paid.
        player().setCoins(0);
        player().setDiamonds(0);
    }
    ~ScreenLootGameTest() override { app::ConstantsApp::unbindServices(nullptr, &attribution); }

    // Opened from the shipped template; `tiers` replaces its tiers before
    // the set-up of the first frame.
    ScreenLootGame* open(const std::vector<RewardData>* tiers = nullptr,
                         const std::vector<float>* thresholds = nullptr) {
        // Package, template and component are each checked before use, so a template that cannot
        // be loaded gives a null screen and a failed expectation. Callers that assert on the
        // result then end cleanly.
        auto package = store.openPackage("AssetBundles/screens/lootgame");
        auto tmpl = package ? package->loadTemplate("LootGame") : nullptr;
        EXPECT_TRUE(tmpl);
        if (!tmpl) return nullptr;
        eng::GameObject* root = eng::instantiate(world, *tmpl);
        auto* screen = root ? root->getComponent<ScreenLootGame>() : nullptr;
        // A null argument keeps the template's own list. Both lists must be replaced before the
        // frame() below, because the first frame builds the markers from them.
        if (screen && tiers) screen->rewards = *tiers;
        if (screen && thresholds) screen->Thresholds = *thresholds;
        frame();
        return screen;
    }
    // Coins 10 and 20, then 3 diamonds, at a quarter, half and three quarters.
    ScreenLootGame* openThreeTiers() {
        static const std::vector<RewardData> tiers = {
            lootReward(REWARD_TYPE::COIN, "icons/icon_coin", 10),
            lootReward(REWARD_TYPE::COIN, "icons/icon_coin", 20),
            lootReward(REWARD_TYPE::DIAMOND, "icons/icon_diamond", 3)};
        static const std::vector<float> thresholds = {0.25f, 0.5f, 0.75f};
        return open(&tiers, &thresholds);
    }
    // No frame runs between setting the fill and the click, so the bar cannot move on and the stop
    // is judged at exactly pct.
    void stopAt(ScreenLootGame* screen, float pct) {
        screen->pctFilled = pct;
        screen->DoClickStopBar();
    }
    static std::vector<std::string> amounts(const std::vector<eng::GameObject*>& icons) {
        std::vector<std::string> texts;
        // An icon without a label adds nothing, so the list can be shorter than the row; a
        // comparison with the expected amounts then fails.
        for (eng::GameObject* icon : icons)
            if (auto* label = icon->getComponentInChildren<eng::Label>(true))
                texts.push_back(label->text());
        return texts;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    app::InventoryData& inventory() { return *app::Database::InventoryData(); }
    static std::string priceText(ScreenLootGame* screen) {
        // A missing label reads as empty text, which fails the comparison with a price instead of
        // dereferencing null.
        return screen->TryAgainCostText ? screen->TryAgainCostText->text() : "";
    }

    // The destructor's body unbinds this object before members are destroyed, so ConstantsApp is
    // not left holding a dead pointer.
    platform::InProcessAttribution attribution;
};

TEST_F(ScreenLootGameTest, AStopPaysEveryTierReachedAndListsWhatWasWonAndMissed) {
    struct Case {
        float pct;
        int coins, diamonds;
        std::vector<std::string> won, missed;  // icon amounts, in order
    };
    // At 0.6 the fill has passed 0.25 and 0.5 but not 0.75: 10 + 20 coins are paid and shown as
    // one icon of "30", while the 3 diamonds go to the missed row. At 0.1 nothing is paid and both
    // kinds are missed.
    const Case cases[] = {
        {0.1f, 0, 0, {}, {"30", "3"}},
        {0.25f, 10, 0, {"10"}, {"20", "3"}},  // exactly at a threshold
        {0.6f, 30, 0, {"30"}, {"3"}},         // two coin tiers, one coin icon
        {0.75f, 30, 3, {"30", "3"}, {}},
        {1.0f, 30, 3, {"30", "3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stopped at " + std::to_string(c.pct));
        // One fixture serves all five cases, so the balances are cleared each time; otherwise the
        // second case would add to the first one's pay.
        player().setCoins(0);
        player().setDiamonds(0);
        ScreenLootGame* screen = openThreeTiers();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->isRunning);
        stopAt(screen, c.pct);
        EXPECT_FALSE(screen->isRunning);
        EXPECT_EQ(player().Coins(), c.coins);
        EXPECT_EQ(player().Diamonds(), c.diamonds);
        EXPECT_EQ(amounts(screen->collectedRewards), c.won);
        EXPECT_EQ(amounts(screen->missedRewards), c.missed);
        EXPECT_TRUE(screen->EndPrompt->activeSelf());
        // The lower part holds the missed rewards and the retry price, so it shows just when
        // something was missed. Without it the upper part has to sit at its anchor, at (0, 0).
        EXPECT_EQ(screen->EndPromptBottom->activeSelf(), !c.missed.empty());
        if (!c.missed.empty()) {
            EXPECT_EQ(priceText(screen), "5");
        } else {
            const eng::Vec2 top = screen->EndPromptTop->rectTransform()->anchoredPosition();
            EXPECT_EQ(top.x, 0);
            EXPECT_EQ(top.y, 0);
        }
        // The old screen goes at once, so the next case does not run beside a second live one.
        world.destroyImmediate(&screen->gameObject());
    }
}

TEST_F(ScreenLootGameTest, ResultRowsAreCentredOneIconApartAndBuiltOncePerStop) {
    ScreenLootGame* screen = openThreeTiers();
    stopAt(screen, 0.1f);
    // All three tiers are missed, but the two coin tiers share an icon, which leaves two. Centred
    // and one width apart, they stand at -w/2 and +w/2.
    ASSERT_EQ(screen->missedRewards.size(), 2u);
    const float w = screen->rewardImageSize;
    // With a width of zero both position checks would pass even for icons lying on top of each
    // other.
    EXPECT_GT(w, 0);
    EXPECT_FLOAT_EQ(screen->missedRewards[0]->rectTransform()->anchoredPosition().x, -w / 2);
    EXPECT_FLOAT_EQ(screen->missedRewards[1]->rectTransform()->anchoredPosition().x, w / 2);

    // A second Stop on the result builds no second row over the first.
    const std::size_t children = screen->EndPromptBottom->childObjects().size();
    screen->DoClickStopBar();
    EXPECT_EQ(screen->EndPromptBottom->childObjects().size(), children);
    EXPECT_EQ(screen->missedRewards.size(), 2u);
}

TEST_F(ScreenLootGameTest, RetriesCost5Then10Then15AndTooFewDiamondsKeepTheResult) {
    ScreenLootGame* screen = openThreeTiers();
    // Stops at 0.3 reach just the first coin tier and pay no diamonds, so this balance moves by
    // the retry prices alone: 24 - 5 = 19, then 19 - 10 = 9.
    player().setDiamonds(24);
    stopAt(screen, 0.3f);
    EXPECT_EQ(priceText(screen), "5");
    screen->OnClickTryAgain();
    EXPECT_EQ(player().Diamonds(), 19);
    EXPECT_TRUE(screen->isRunning);
    EXPECT_FALSE(screen->EndPrompt->activeSelf());
    stopAt(screen, 0.3f);
    EXPECT_EQ(priceText(screen), "10");
    screen->OnClickTryAgain();
    EXPECT_EQ(player().Diamonds(), 9);
    stopAt(screen, 0.3f);
    EXPECT_EQ(priceText(screen), "15");

    // One diamond short of the price of 15, the largest balance that must still be refused.
    player().setDiamonds(14);
    screen->OnClickTryAgain();
    EXPECT_EQ(raisedCount(FLOW::PROMPT_NOT_ENOUGH_DIAMONDS_OPEN), 1);
    EXPECT_EQ(player().Diamonds(), 14);
    EXPECT_FALSE(screen->isRunning);
    EXPECT_TRUE(screen->showingResult());
    EXPECT_TRUE(screen->EndPromptBottom->activeSelf());
    // The row lists the tiers this stop reached, even though the 10 coins were already paid at the
    // first stop.
    EXPECT_EQ(amounts(screen->collectedRewards), std::vector<std::string>{"10"});
    // A refused retry does not count as a try, so the price stays at 15 and does not rise to 20.
    EXPECT_EQ(priceText(screen), "15");

    const auto spends = attribution.events("af_spent_credits");
    // Three retries were clicked but two were paid for; the refused one must leave no spend event.
    ASSERT_EQ(spends.size(), 2u);
    EXPECT_EQ(spends[0].value("af_price"), "5");
    EXPECT_EQ(spends[1].value("af_price"), "10");
    for (const auto& spend : spends)
        EXPECT_EQ(spend.value("af_content_id"), "loot_game_try_again");
}

TEST_F(ScreenLootGameTest, ARetryStartsAtTheTierReachedNeverFallsBelowAndPaysNoTierTwice) {
    ScreenLootGame* screen = openThreeTiers();
    player().setDiamonds(100);
    stopAt(screen, 0.6f);
    EXPECT_EQ(player().Coins(), 30);
    screen->OnClickTryAgain();
    // The retry starts at the threshold of the highest tier reached, 0.5, and not at the 0.6 where
    // the bar was stopped. basePct keeps the same value as the floor for every later wrap.
    EXPECT_FLOAT_EQ(screen->pctFilled, 0.5f);
    EXPECT_FLOAT_EQ(screen->basePct, 0.5f);
    // The reached tiers' pictures are greyed, the rest stay bright.
    ASSERT_EQ(screen->tierPictures().size(), 3u);
    EXPECT_FLOAT_EQ(screen->tierPictures()[0]->color().r, 0.6f);
    EXPECT_FLOAT_EQ(screen->tierPictures()[1]->color().r, 0.6f);
    EXPECT_FLOAT_EQ(screen->tierPictures()[2]->color().r, 1.0f);

    // The extremes start swapped so that the first frame's fill replaces both. The 480 frames are
    // eight seconds of play.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        frame();
        lowest = std::min(lowest, screen->pctFilled);
        highest = std::max(highest, screen->pctFilled);
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_EQ(highest, 1.0f);  // it went round at least once

    stopAt(screen, 0.5f);  // the same two tiers again
    EXPECT_EQ(player().Coins(), 30);
    EXPECT_EQ(player().Diamonds(), 95);
    screen->OnClickTryAgain();
    stopAt(screen, 0.8f);
    EXPECT_EQ(player().Coins(), 30);
    // The first retry left 95 diamonds, the second costs 10, and the stop at 0.8 reaches the third
    // tier for the first time and pays its 3, which makes 88. The coins stay at 30 because both
    // coin tiers were paid at the first stop.
    EXPECT_EQ(player().Diamonds(), 95 - 10 + 3);
}

TEST_F(ScreenLootGameTest, ARetryAfterNoTierStartsAtTheBottom) {
    ScreenLootGame* screen = openThreeTiers();
    // Exactly the price of the first retry, so a balance equal to the price has to be enough.
    player().setDiamonds(5);
    stopAt(screen, 0.1f);
    screen->OnClickTryAgain();
    EXPECT_TRUE(screen->isRunning);
    EXPECT_EQ(screen->pctFilled, 0.0f);
    EXPECT_EQ(screen->basePct, 0.0f);
    for (eng::Image* picture : screen->tierPictures())
        EXPECT_FLOAT_EQ(picture->color().r, 1.0f);
    // Half a second: long enough for the bar to be seen moving, too short to reach the first
    // threshold.
    frames(30);
    EXPECT_GT(screen->pctFilled, 0.0f);
    EXPECT_LT(screen->pctFilled, 0.25f);
}

TEST_F(ScreenLootGameTest, AnOwnedTruckTierShowsAndPaysTheDefaultReward) {
    const std::vector<RewardData> tiers = {lootReward(REWARD_TYPE::TRUCK, "stage/truck_van", 3)};
    const std::vector<float> thresholds = {0.5f};
    // This refers to the saved truck itself, so the ownership won on the first screen is what the
    // second screen finds when it sets up.
    app::TruckSaveData& truck = inventory().GetTruckData(3);

    truck.setOwned(false);
    ScreenLootGame* fresh = open(&tiers, &thresholds);
    EXPECT_EQ(fresh->tierPictures()[0]->sprite(), "stage/truck_van");
    stopAt(fresh, 0.5f);
    EXPECT_TRUE(truck.Owned());
    EXPECT_EQ(player().Diamonds(), 0);
    world.destroyImmediate(&fresh->gameObject());

    ScreenLootGame* owned = open(&tiers, &thresholds);
    const RewardData& fallback = owned->DefaultReward;
    // The checks below count diamonds, so a default reward of another type must end the test here.
    ASSERT_EQ(fallback.Type, REWARD_TYPE::DIAMOND);
    EXPECT_EQ(owned->tierPictures()[0]->sprite(), fallback.Image);
    stopAt(owned, 0.7f);
    // The first screen paid the truck and no diamonds, so the whole balance comes from this one
    // stop.
    EXPECT_EQ(player().Diamonds(), fallback.ParsedNumCurrency());
    EXPECT_EQ(amounts(owned->collectedRewards),
              std::vector<std::string>{std::to_string(fallback.ParsedNumCurrency())});
}

TEST_F(ScreenLootGameTest, TheShippedTemplatePlacesItsMarkersOnTheBarAndLogsNoWarning) {
    // Capturing starts before the screen is opened, so that lines logged while loading and setting
    // up count too.
    eng::LogCapture log;
    ScreenLootGame* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->rewards.size(), screen->Thresholds.size());
    ASSERT_FALSE(screen->rewards.empty());
    const eng::RectTransform* bar = screen->fillbar->gameObject().rectTransform();
    std::vector<eng::GameObject*> markers = screen->RewardTransform->childObjects();
    ASSERT_EQ(markers.size(), screen->rewards.size());
    // A marker's place is measured from the middle of the bar: on a bar 400 wide centred at x = 0,
    // a threshold of 0.25 belongs at (0.25 - 0.5) * 400 = -100.
    for (std::size_t i = 0; i < markers.size(); ++i)
        EXPECT_FLOAT_EQ(
            markers[i]->rectTransform()->anchoredPosition().x,
            bar->anchoredPosition().x + (screen->Thresholds[i] - 0.5f) * bar->rect().width);
    frames(60 * 6);
    EXPECT_TRUE(screen->isRunning);
    for (const eng::LogLine& line : log.lines())
        EXPECT_LT(line.level, eng::LogLevel::Warning) << line.text;
}

TEST_F(ScreenLootGameTest, TierListsThatDisagreeAreLoggedAndPlayTheTiersBothHave) {
    const std::vector<RewardData> tiers = {lootReward(REWARD_TYPE::COIN, "icons/icon_coin", 10),
                                           lootReward(REWARD_TYPE::COIN, "icons/icon_coin", 20),
                                           lootReward(REWARD_TYPE::COIN, "icons/icon_coin", 40)};
    const std::vector<float> thresholds = {0.6f, 0.3f};
    eng::LogCapture log;
    ScreenLootGame* screen = open(&tiers, &thresholds);
    EXPECT_TRUE(log.containsPart("3 rewards and 2 thresholds"));
    EXPECT_TRUE(log.containsPart("do not ascend"));
    EXPECT_EQ(screen->RewardTransform->childObjects().size(), 2u);
    // A full bar passes both thresholds whatever their order, so the first two tiers pay 10 + 20.
    // The third reward has no threshold: its 40 coins are neither paid nor listed as missed, and
    // the lower part stays hidden.
    stopAt(screen, 1.0f);
    EXPECT_EQ(player().Coins(), 30);
    EXPECT_FALSE(screen->EndPromptBottom->activeSelf());
}

TEST_F(ScreenLootGameTest, CloseRaisesTheCloseFlowAndTheScreenSlidesAway) {
    ScreenLootGame* screen = openThreeTiers();
    // The reference reads null once the screen is destroyed, so it can be asked after the raw
    // pointer has become invalid.
    eng::Ref<ScreenLootGame> alive(screen);
    screen->OnClickClose();
    EXPECT_EQ(raisedCount(FLOW::LOOT_GAME_CLOSE), 1);
    EXPECT_EQ(screen->numTries, 0);
    screen->Close();
    EXPECT_FALSE(screen->isRunning);
    // A fill of 0.9 would reach all three tiers and pay 30 coins if the click still counted, so a
    // balance of zero shows that it was ignored.
    screen->pctFilled = 0.9f;
    screen->DoClickStopBar();  // a click while it leaves pays nothing
    EXPECT_EQ(player().Coins(), 0);
    frames(90);
    EXPECT_FALSE(alive.get());
}

}  // namespace
