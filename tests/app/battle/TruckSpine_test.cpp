// A truck on its shipped rig: the tier rule of the two-player truck, the
// campaign truck's fixed skin, the hub drive-in and drive-out, the window.
#include "app/battle/TruckSpine.h"

#include <gtest/gtest.h>

#include "StageRigs.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/world.h"

namespace {

// Takes the shipped pizza entry and swaps its type name, so both truck classes can be tried on the
// same rig. The name and T must agree: getComponent looks for T and gives null when the template
// made another class.
template <class T = app::TruckSpinePVP>
T* makeTruck(eng::World& world, const char* type = "TruckSpinePVP") {
    // The template names its component by text, so the types must be registered before it is
    // instantiated.
    app::TruckSpine::registerType();
    nlohmann::json entry = stage_test::truckEntry("pizza");
    entry["type"] = type;
    nlohmann::json root{{"name", "truck"},
                        {"rect", nlohmann::json::object()},
                        {"components", nlohmann::json::array({entry})}};
    auto tmpl = eng::Template::fromJson("truck", root);
    eng::GameObject* object = eng::instantiate(world, *tmpl);
    return object ? object->getComponent<T>() : nullptr;
}

TEST(TruckSpinePVP, LevelsAboveThreeBecomeTiers) {
    eng::World world;
    auto* truck = makeTruck(world);
    ASSERT_NE(truck, nullptr);
    struct Case {
        int given, tier;
        const char* skin;
        const char* idle;
    };
    // The cases above three fit given / 3 + 1 in whole numbers: 5 gives 2, 8 gives 3 and 9 gives
    // 4. Their order matters, as one truck goes through them all: tier 4 has no skin of its own,
    // so T3 stays on from the case before, while the idle falls back to idle_t1.
    const Case cases[] = {{1, 1, "T1", "idle_t1"}, {3, 3, "T3", "idle_t3"}, {4, 2, "T2", "idle_t2"},
                          {5, 2, "T2", "idle_t2"}, {6, 3, "T3", "idle_t3"}, {8, 3, "T3", "idle_t3"},
                          {9, 4, "T3", "idle_t1"}};
    for (const Case& c : cases) {
        truck->SetTier(c.given, true);
        EXPECT_EQ(truck->Tier(), c.tier) << c.given;
        EXPECT_EQ(truck->skinName(), c.skin) << c.given << " keeps the skin it had";
        EXPECT_EQ(truck->mainAnimation(), c.idle) << c.given;
    }
}

TEST(TruckSpine1P, AlwaysWearsTheTierTwoSkin) {
    eng::World world;
    auto* truck = makeTruck<app::TruckSpine1P>(world, "TruckSpine1P");
    ASSERT_NE(truck, nullptr);
    // The tier changes on each round, the skin must not.
    for (int tier : {1, 2, 3}) {
        truck->SetTier(tier, false);
        EXPECT_EQ(truck->skinName(), "T2");
    }
}

TEST(TruckSpine, HubDriveInEndsIdlingAndDriveOutSlowsTheRig) {
    eng::World world;
    auto* truck = makeTruck(world);
    truck->SetTier(2, false);
    EXPECT_FLOAT_EQ(truck->transform().localScale().x, app::TruckSpine::Scale);
    int arrived = 0;
    truck->PlayInOnHubAnimation([&] { ++arrived; });
    EXPECT_EQ(truck->mainAnimation(), "in_t2");
    // One and a half seconds are enough for the drive-in to end, call back once and hand over to
    // the idle of the same tier.
    for (int i = 0; i < 90; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(truck->mainAnimation(), "idle_t2");
    int left = 0;
    truck->PlayOutOnHubAnimation([&] { ++left; });
    // The slower rate applies from the moment the drive-out starts, before any frame has run. The
    // two seconds that follow leave room for the longer playing time.
    EXPECT_FLOAT_EQ(truck->SkeletonAnim()->timeScale, 0.85f);
    for (int i = 0; i < 120; ++i)
        world.step(1.0 / 60);
    EXPECT_EQ(left, 1);
}

TEST(TruckSpine, WindowOpensAndClosingHidesTheCoins) {
    eng::World world;
    auto* truck = makeTruck(world);
    // The coins are shown first, so that closing the window has something to hide.
    truck->ShowCoins();
    EXPECT_TRUE(truck->coinsShown());
    truck->OpenWindow();
    EXPECT_EQ(truck->windowAnimation(), "window_open");
    truck->CloseWindow();
    EXPECT_EQ(truck->windowAnimation(), "window_closed");
    EXPECT_FALSE(truck->coinsShown());
}

}  // namespace

namespace {

// Every truck placed from one template shares the rig read from it once; a
// template read again with another rig gets that rig; a broken rig is
// reported once and the truck goes without.
TEST(TruckSpine, PlacingTheSameTemplateAgainReusesItsRig) {
    app::TruckSpine::registerType();
    // Builds a fresh template around the pizza truck. A null rig keeps the shipped one; any other
    // replaces it.
    auto templateWith = [](nlohmann::json rig) {
        nlohmann::json entry = stage_test::truckEntry("pizza");
        if (!rig.is_null()) entry["skeleton"] = std::move(rig);
        nlohmann::json root{{"name", "truck"},
                            {"rect", nlohmann::json::object()},
                            {"components", nlohmann::json::array({entry})}};
        return eng::Template::fromJson("truck", root);
    };
    // Places a truck and hands back the rig it ended up with, which is null when the truck could
    // not be made or has no usable rig.
    auto rigOf = [](eng::World& world, const eng::Template& tmpl) {
        eng::GameObject* object = eng::instantiate(world, tmpl);
        auto* truck = object ? object->getComponent<app::TruckSpinePVP>() : nullptr;
        return truck ? truck->skeletonData : nullptr;
    };
    eng::World world;
    const auto shipped = templateWith(nullptr);
    const auto first = rigOf(world, *shipped);
    ASSERT_NE(first, nullptr);
    // Compares the rig objects themselves and not their contents: a second read of the same text
    // would give an equal rig at another address.
    EXPECT_EQ(rigOf(world, *shipped), first);

    nlohmann::json extended = stage_test::truckEntry("pizza").at("skeleton");
    // One more bone below root keeps the rig valid but makes its text different, so the rig
    // already read must not be handed out for it.
    extended["bones"].push_back({{"name", "antenna"}, {"parent", "root"}});
    const auto changed = rigOf(world, *templateWith(extended));
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed, first);
    EXPECT_NE(changed->findBone("antenna"), nullptr);

    // A text of its own on every run, so no earlier run's read answers for it.
    static int runs = 0;
    nlohmann::json broken = stage_test::truckEntry("pizza").at("skeleton");
    // The slot hangs on a bone that the rig does not have, which makes reading it fail.
    broken["slots"].push_back({{"name", "loose" + std::to_string(runs++)}, {"bone", "nowhere"}});
    const auto brokenTemplate = templateWith(broken);
    eng::LogCapture log;
    EXPECT_EQ(rigOf(world, *brokenTemplate), nullptr);
    // The second placement must fail quietly: the failed read is remembered, so the one error
    // counted below comes from the first attempt.
    EXPECT_EQ(rigOf(world, *brokenTemplate), nullptr);
    std::size_t errors = 0;
    for (const auto& line : log.lines())
        errors += line.level == eng::LogLevel::Error;
    EXPECT_EQ(errors, 1u);
}

}  // namespace
