#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateResults.h"
#include "app/states/ResultsFixture.h"
#include "engine/log.h"

namespace {

using app::GameStateResults;
using app::GameStateResultsPvp;
using app::PlayerSpine;
using app::ScreenPvpMatchmaking;
using app::SeasoningTileType;

// Every truck package counts as loaded; the dropped ones are recorded.
class RecordingResultsPvp : public GameStateResultsPvp {
public:
    static inline std::set<int> dropped;

protected:
    bool truckPackageLoaded(const app::TruckData&) const override { return true; }
    void unloadTruckPackage(const app::TruckData& truck) override { dropped.insert(truck.id); }
};

class ResultsPvpTest : public states_test::ResultsFixture {
public:
    ResultsPvpTest() {
        RecordingResultsPvp::dropped.clear();
        ScreenPvpMatchmaking::LocalPlayer = std::make_shared<app::Player>();
        ScreenPvpMatchmaking::OtherPlayer = std::make_shared<app::Player>();
        local().AccountData() = {{11}, {2, 3}};
        other().AccountData() = {{12}, {5, 1}};
    }
    app::Player& local() { return *ScreenPvpMatchmaking::LocalPlayer; }
    app::Player& other() { return *ScreenPvpMatchmaking::OtherPlayer; }
    RecordingResultsPvp* results() {
        auto* root = buildResults<RecordingResultsPvp>([this](GameStateResultsPvp& r) {
            r.playerTruckParent = localParent;
            r.opponentTruckParent = opponentParent;
        });
        root->Initialize();
        return root;
    }
};

TEST_F(ResultsPvpTest, TheTutorialMatchCountsAsWonWhateverTheScores) {
    auto* gameplay = buildRoot<app::GameStateGameplayTutorial>();
    gameplay->PlayerManager()->SeasoningTypes = {SeasoningTileType::Basil};
    other().setDidWin(true);
    frame();
    GameStateResultsPvp* root = results();
    EXPECT_EQ(GameStateResults::Instance(), root);
    EXPECT_TRUE(root->IsTutorial());
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_TRUE(root->LocalPlayerWonCoinToss());
    EXPECT_FALSE(root->IsRematch());
    EXPECT_TRUE(root->PlayerWonPreviousMatch());
    EXPECT_GT(root->MatchDuration(), 0.0f);
    EXPECT_EQ(root->SeasoningTypes(), std::vector<SeasoningTileType>{SeasoningTileType::Basil});
    ASSERT_NE(root->localPlayerAvatar, nullptr);
    ASSERT_NE(root->remotePlayerAvatar, nullptr);
    EXPECT_EQ(root->localPlayerAvatar->animation(), PlayerSpine::kWinCheer);
    EXPECT_EQ(root->remotePlayerAvatar->animation(), PlayerSpine::kLoseClap);
}

TEST_F(ResultsPvpTest, ALostMatchHasTheMirroredOpponentCheering) {
    auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
    gameplay->PlayerManager()->LocalPlayerWonCoinToss = true;
    GameStateResultsPvp* root = results();
    EXPECT_FALSE(root->IsTutorial());
    EXPECT_FALSE(root->PlayerWonThisMatch());
    EXPECT_TRUE(root->LocalPlayerWonCoinToss());
    EXPECT_EQ(root->LocalPlayer().get(), &local());
    EXPECT_EQ(root->OtherPlayer().get(), &other());

    PlayerSpine* mine = root->localPlayerAvatar;
    PlayerSpine* theirs = root->remotePlayerAvatar;
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->animation(), PlayerSpine::kLoseClap);
    EXPECT_EQ(theirs->animation(), PlayerSpine::kWinCheer);
    EXPECT_EQ(mine->look().OutfitID, 11);
    EXPECT_EQ(theirs->look().OutfitID, 12);
    EXPECT_EQ(mine->gameObject().parent(), &localParent->gameObject());
    EXPECT_EQ(theirs->gameObject().parent(), &opponentParent->gameObject());
    EXPECT_EQ(mine->rectTransform()->anchoredPosition(), (eng::Vec2{50, -100}));
    EXPECT_EQ(theirs->rectTransform()->anchoredPosition(), (eng::Vec2{-50, -100}));
    EXPECT_EQ(mine->transform().localScale().x, 1.0f);
    EXPECT_EQ(theirs->transform().localScale().x, -1.0f);
}

TEST_F(ResultsPvpTest, AWonRematchKeepsItsFactsAfterTheGameplaySceneGoes) {
    auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
    gameplay->setIsRematch(true);
    local().setDidWin(true);
    GameStateResultsPvp* root = results();
    world.destroyImmediate(&gameplay->gameObject());
    EXPECT_TRUE(root->IsRematch());
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_EQ(root->LocalPlayer().get(), &local());
    EXPECT_EQ(root->localPlayerAvatar->animation(), PlayerSpine::kWinCheer);
}

TEST_F(ResultsPvpTest, LeavingKeepsThePlayersTruckPackages) {
    for (int id : {0, 2, 5, 7, 101})
        addTruck(id);
    struct Case {
        const char* name;
        bool rematch;
        std::set<int> dropped;
    };
    const Case cases[] = {{"first match", false, {0, 7, 101}}, {"rematch", true, {0, 5, 7, 101}}};
    for (const Case& c : cases) {
        RecordingResultsPvp::dropped.clear();
        auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
        gameplay->setIsRematch(c.rematch);
        GameStateResultsPvp* root = results();
        world.destroyImmediate(&gameplay->gameObject());
        world.destroyImmediate(&root->gameObject());
        EXPECT_EQ(GameStateResults::Instance(), nullptr) << c.name;
        EXPECT_EQ(RecordingResultsPvp::dropped, c.dropped) << c.name;
    }
}

TEST_F(ResultsPvpTest, UnsetStageParentsLeaveTheAvatarsOutButKeepTheFacts) {
    buildRoot<app::GameStateGameplayPvp>();
    local().setDidWin(true);
    auto* root = buildResults<GameStateResultsPvp>([](GameStateResultsPvp&) {});
    eng::LogCapture log;
    root->Initialize();
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_EQ(root->localPlayerAvatar, nullptr);
    EXPECT_EQ(root->remotePlayerAvatar, nullptr);
    EXPECT_TRUE(log.containsPart("No place for an avatar"));
}

}  // namespace
