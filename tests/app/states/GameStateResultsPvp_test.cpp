/*
 * Checks the results root that follows a match between two players, including the tutorial match.
 * The players are placed in ScreenPvpMatchmaking, a gameplay root supplies the match's facts, and
 * Initialize then takes both over and stages avatars and trucks. The facts must survive the
 * gameplay root, which several tests destroy before reading them. The first fixture only records
 * which truck packages would be dropped, while ResultsTrucksTest runs the real root over small
 * packages written to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/battle/TruckSpinePVP.h"
#include "app/states/GameStateGameplayKinds.h"
#include "app/states/GameStateResults.h"
#include "app/states/ResultsFixture.h"
#include "engine/assets/asset_package.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"

namespace {

using app::GameStateResults;
using app::GameStateResultsPvp;
using app::PlayerSpine;
using app::ScreenPvpMatchmaking;
using app::SeasoningTileType;

// Every truck package counts as loaded; the dropped ones are recorded.
class RecordingResultsPvp : public GameStateResultsPvp {
public:
    // Shared by all roots of this class, so it can be read after a root is gone, but it has to be
    // cleared before each scenario.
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
        // The tests below rely on these numbers: the local player wears outfit 11 and brings truck
        // 2 at tier 3, the opponent wears outfit 12 and brings truck 5 at tier 1.
        local().AccountData() = {{11}, {2, 3}};
        other().AccountData() = {{12}, {5, 1}};
    }
    app::Player& local() { return *ScreenPvpMatchmaking::LocalPlayer; }
    app::Player& other() { return *ScreenPvpMatchmaking::OtherPlayer; }
    // The stage parents are set while the root is being built, before Initialize, because that
    // call places the avatars under them.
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
    // The opponent is marked as the winner to show that the tutorial overrides it: the local
    // player still counts as the winner and cheers.
    other().setDidWin(true);
    // Lets some game time pass, so that the match duration is above zero when the results read it.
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
    // Set against the outcome on purpose: the coin toss is won and the match lost, so the two
    // facts can't be mixed up unnoticed.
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
    // The opponent's side mirrors the local one: the offset of 50 becomes -50 at the same height,
    // and a horizontal scale of -1 turns the figure round.
    EXPECT_EQ(theirs->rectTransform()->anchoredPosition(), (eng::Vec2{-50, -100}));
    EXPECT_EQ(mine->transform().localScale().x, 1.0f);
    EXPECT_EQ(theirs->transform().localScale().x, -1.0f);
}

TEST_F(ResultsPvpTest, AWonRematchKeepsItsFactsAfterTheGameplaySceneGoes) {
    auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
    gameplay->setIsRematch(true);
    local().setDidWin(true);
    GameStateResultsPvp* root = results();
    // Everything checked below must come from what the results kept for themselves, since the
    // gameplay root is gone.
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
    // The players own trucks 2 and 5. After a first match both are kept, so 0, 7 and 101 go; after
    // a rematch only the local player's truck 2 is kept, so 5 goes as well.
    const Case cases[] = {{"first match", false, {0, 7, 101}}, {"rematch", true, {0, 5, 7, 101}}};
    for (const Case& c : cases) {
        RecordingResultsPvp::dropped.clear();
        auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
        gameplay->setIsRematch(c.rematch);
        GameStateResultsPvp* root = results();
        // The gameplay root goes first, so the rematch flag must have been kept by the results to
        // be known when their own root is destroyed.
        world.destroyImmediate(&gameplay->gameObject());
        world.destroyImmediate(&root->gameObject());
        EXPECT_EQ(GameStateResults::Instance(), nullptr) << c.name;
        EXPECT_EQ(RecordingResultsPvp::dropped, c.dropped) << c.name;
    }
}

TEST_F(ResultsPvpTest, UnsetStageParentsLeaveTheAvatarsOutButKeepTheFacts) {
    buildRoot<app::GameStateGameplayPvp>();
    local().setDidWin(true);
    // No stage parents are given, so Initialize has nowhere to put the avatars and has to log that
    // instead of failing.
    auto* root = buildResults<GameStateResultsPvp>([](GameStateResultsPvp&) {});
    eng::LogCapture log;
    root->Initialize();
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_EQ(root->localPlayerAvatar, nullptr);
    EXPECT_EQ(root->remotePlayerAvatar, nullptr);
    EXPECT_TRUE(log.containsPart("No place for an avatar"));
}

TEST_F(ResultsPvpTest, ASceneWithoutAStageStagesNothingAndLogsNothing) {
    buildRoot<app::GameStateGameplayPvp>();
    local().setDidWin(true);
    // Gives the local player's truck a record, so that a stage would have something to show and
    // the silence comes from showsStage being off.
    addTruck(2);
    auto* root =
        buildResults<GameStateResultsPvp>([](GameStateResultsPvp& r) { r.showsStage = false; });
    eng::LogCapture log;
    root->Initialize();
    EXPECT_TRUE(root->PlayerWonThisMatch());
    EXPECT_FALSE(root->IsRematch());
    EXPECT_EQ(root->localPlayerAvatar, nullptr);
    EXPECT_EQ(root->remotePlayerAvatar, nullptr);
    // Any logged line fails the test, and reporting them one by one shows all of the unexpected
    // texts.
    for (const auto& line : log.lines())
        ADD_FAILURE() << "logged: " << line.text;
}

// The real root over truck records with packages on disk.
class ResultsTrucksTest : public ResultsPvpTest {
public:
    // Registers the store first, then gives each truck a record and a matching package, so the
    // real root can open them. Only the first pair spells out its type; the other two take theirs
    // from it.
    ResultsTrucksTest() {
        world.setService<eng::AssetStore>(&store);
        for (auto [id, name] : {std::pair{2, "taco"}, {5, "hotdog"}, {7, "bbq"}}) {
            app::TruckData truck;
            truck.id = id;
            truck.animationAssetName = std::string("truck_") + name;
            truck.animationAssetPath = std::string("Trucks/") + name;
            database->truckManifest.Set(id, truck);
            writeTruckPackage(name);
        }
    }
    // For "taco" this writes AssetBundles/trucks/taco/truck_taco.prefab.json. The folder is in
    // lower case although the record's path says Trucks/taco, and the file carries the record's
    // asset name. The prefab needs the TruckSpinePVP component, because stagedTruck looks for it.
    void writeTruckPackage(const std::string& name) {
        const auto folder = dir / ("AssetBundles/trucks/" + name);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("truck_" + name + ".prefab.json"))
            << R"({"name": "truck_)" << name
            << R"(", "rect": {}, "components": [{"type": "TruckSpinePVP"}]})";
    }
    // The result is dereferenced unchecked, so the id must be one of the records set up above: 2,
    // 5 or 7.
    static const app::TruckData& truck(int id) { return *app::Database::Trucks().get(id); }
    // Looks only at the parent's direct children and gives null if none of them is a truck.
    // Avatars hang under the same parents, so children without the component are passed over.
    static app::TruckSpinePVP* stagedTruck(eng::RectTransform* parent) {
        for (eng::Transform* child : parent->children())
            if (auto* spine = child->gameObject().getComponent<app::TruckSpinePVP>()) return spine;
        return nullptr;
    }
    // Uses the real class rather than the recording one, so packages really are opened and
    // released.
    GameStateResultsPvp* realResults() {
        auto* root = buildResults<GameStateResultsPvp>([this](GameStateResultsPvp& r) {
            r.playerTruckParent = localParent;
            r.opponentTruckParent = opponentParent;
        });
        root->Initialize();
        return root;
    }
};

TEST_F(ResultsTrucksTest, BothTrucksStandOnTheStageFromTheirPackages) {
    buildRoot<app::GameStateGameplayPvp>();
    eng::LogCapture log;
    realResults();
    struct Case {
        eng::RectTransform* parent;
        int truck, tier;
    };
    for (const Case& c : {Case{localParent, 2, 3}, Case{opponentParent, 5, 1}}) {
        app::TruckSpinePVP* spine = stagedTruck(c.parent);
        ASSERT_NE(spine, nullptr) << c.truck;
        EXPECT_EQ(spine->recipesOfTruck(), c.truck);
        EXPECT_EQ(spine->tier(), c.tier);
        EXPECT_TRUE(spine->idle());
        EXPECT_EQ(spine->transform().localScale(), eng::Vec3::one());
        EXPECT_NE(truck(c.truck).AssetBundle(), nullptr) << c.truck;
    }
    // Truck 7 belongs to neither player, so staging the match must not open its package.
    EXPECT_EQ(truck(7).AssetBundle(), nullptr);
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines().front().text);
}

TEST_F(ResultsTrucksTest, LeavingReleasesTheTruckPackagesNoLongerShown) {
    struct Case {
        const char* name;
        bool rematch;
        std::set<int> open;
    };
    const Case cases[] = {{"first match", false, {2, 5}}, {"rematch", true, {2}}};
    for (const Case& c : cases) {
        // A truck opened elsewhere (the collection screen, say) goes too.
        ASSERT_NE(truck(7).LoadAndGetTruckSpineAsset(store), nullptr);
        // Holding the package here keeps the object alive after the record lets go of it, so the
        // test can still ask whether it was unloaded.
        const std::shared_ptr<eng::AssetPackage> bbq = truck(7).AssetBundle();
        auto* gameplay = buildRoot<app::GameStateGameplayPvp>();
        gameplay->setIsRematch(c.rematch);
        GameStateResultsPvp* root = realResults();
        world.destroyImmediate(&gameplay->gameObject());
        world.destroyImmediate(&root->gameObject());
        std::set<int> open;
        // A record with a package counts as open. Truck 7 was opened by hand and is gone in both
        // cases; truck 5 remains only after a first match.
        for (const auto& [id, record] : app::Database::Trucks())
            if (record.AssetBundle()) open.insert(id);
        EXPECT_EQ(open, c.open) << c.name;
        EXPECT_FALSE(bbq->isLoaded()) << c.name;
    }
}

TEST_F(ResultsTrucksTest, AMissingTruckPackageLeavesThatTruckOutAndTheStageWorks) {
    // The record of truck 5 stays and only its files go, so the failure shows up when the package
    // is opened.
    std::filesystem::remove_all(dir / "AssetBundles/trucks/hotdog");
    buildRoot<app::GameStateGameplayPvp>();
    eng::LogCapture log;
    GameStateResultsPvp* root = realResults();
    EXPECT_NE(stagedTruck(localParent), nullptr);
    EXPECT_EQ(stagedTruck(opponentParent), nullptr);
    EXPECT_NE(root->localPlayerAvatar, nullptr);
    EXPECT_NE(root->remotePlayerAvatar, nullptr);
    EXPECT_TRUE(log.contains(
        "The asset package AssetBundles/trucks/hotdog of truck 5 is missing; its art is left out"));
    // Exactly one line: the missing package is reported once, and nothing else complains because
    // of it.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
