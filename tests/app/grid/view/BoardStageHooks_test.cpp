// What the board view hands on to the battle stage and the recipes: popped
// tiles fly food and trails through the scene's services, the board-wide
// line effect is placed by the special's kind, the recipe bursts play their
// template's particles, and the recipe animation's board tint and avatar
// position reach the board and the stage.
#include <gtest/gtest.h>

#include "app/battle/BattleManager.h"
#include "app/grid/view/BoardViewFixture.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/RecipeBoardEffects.h"
#include "app/recipes/RecipeHooks.h"
#include "app/recipes/SpecialBoardEffects.h"
#include "engine/d2/particle_system.h"
#include "engine/ui/image.h"

namespace {

class BoardStageHooks : public ::testing::Test {
protected:
    // The players are set up before one of them is made turn owner, and the match gets the manager
    // last, when it is ready for use. Tests therefore start on the local player's turn.
    BoardStageHooks() {
        manager.InitializePlayers(local, other, 3);
        manager.setTurnOwner(local);
        manager.setMatch(&b.context);
        b.match->setPlayers(&manager);
    }
    // Members are destroyed in reverse order, so the manager goes before the board fixture.
    // Clearing the pointer keeps the match from holding a manager that no longer exists.
    ~BoardStageHooks() override { b.match->setPlayers(nullptr); }

    // Adds a battle stage to the world and makes it the match's stage once it is initialized.
    // Tests that need no stage don't call it, so the others have to do so before they use anything
    // that looks for one.
    app::BattleManager* stage() {
        auto* s = b.world.createObject("BattleManager")->addComponent<app::BattleManager>();
        s->Initialize();
        b.context.stage.set(s);
        return s;
    }

    test::BoardView b;
    app::PlayerManager manager;
    std::shared_ptr<app::Player> local = std::make_shared<app::Player>(true);
    std::shared_ptr<app::Player> other = std::make_shared<app::Player>(false);
};

TEST_F(BoardStageHooks, PoppedTilesFlyFoodToTheStageThroughTheServices) {
    b.build({"MDG"});
    app::BattleManager* s = stage();
    app::BoardViewServices services;
    services.setBoard(b.model);
    services.setStage(s);
    // The view gets these services in place of the recorder, whose own food call only writes a
    // line.
    b.view->SetServices(&services);
    services.TweenTileToPlayer(app::TileType::TileMeat, {10, 20});
    EXPECT_EQ(s->foodFlightsStarted(), 1);
    EXPECT_EQ(s->FoodInFlight(), 1u);
    // Without a stage (a board alone) nothing flies.
    app::BoardViewServices alone;
    // These services were given neither board nor stage, so the call has no effect and the first
    // stage's count stays at 1.
    alone.TweenTileToPlayer(app::TileType::TileMeat, {10, 20});
    EXPECT_EQ(s->foodFlightsStarted(), 1);
    // The services above are locals and die when the test ends, before the fixture does, so the
    // view is handed back the fixture's own.
    b.view->SetServices(&b.services);
}

TEST_F(BoardStageHooks, TheLineEffectIsPlacedByTheSpecialKind) {
    b.build({"MDG", "GMD"});
    b.step();
    // A corner tile, in the last column of the bottom row, so that its cell and the origin can be
    // told apart.
    const auto tile = b.tileAt(2, 0);
    struct Case {
        app::SpecialTileType type;
        bool atCell;
    };
    for (const Case c :
         {Case{app::SpecialTileType::Horizontal, true}, Case{app::SpecialTileType::Vertical, true},
          Case{app::SpecialTileType::Square, true}, Case{app::SpecialTileType::Cross, false},
          Case{app::SpecialTileType::None, false}}) {
        // Each case has a new effect object, so no position is left over from the case before.
        auto* fx = b.world.createObject("Fx")->addComponent<app::SpecialBoardEffects>();
        b.view->CreateRecipeBoardFX(*tile, c.type, fx);
        const eng::Vec2 at = fx->transform().position().xy();
        // Horizontal, vertical and square effects sit on the tile's cell; the cross and the kind
        // None are expected at the origin.
        const eng::Vec2 expected = c.atCell ? b.view->CellWorldPosition(tile->Index) : eng::Vec2{};
        EXPECT_EQ(at, expected) << static_cast<int>(c.type);
    }
}

TEST_F(BoardStageHooks, RecipeBurstsPlayTheirTemplatesParticles) {
    b.build({"MDG"});
    b.step();
    // The counter is static and other tests raise it too, so only the difference is checked.
    const int before = app::RecipeBoardEffects::burstsPlayed;
    app::RecipeBoardEffects* fx =
        app::RecipeBoardEffects::ShowAt(*b.view, {b.tileAt(0, 0)->Index, 7, {}, {}});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->particleSystems.size(),
              static_cast<std::size_t>(app::RecipeBoardEffects::kEntries));
    EXPECT_EQ(app::RecipeBoardEffects::burstsPlayed, before + 1);
    EXPECT_TRUE(fx->particleSystems[0]->activeSelf());
}

// An entry whose root holds no particle system of its own, only children:
// the children play (the look once read the first of an empty list).
TEST_F(BoardStageHooks, AnEntryWithoutItsOwnSystemPlaysItsChildren) {
    eng::GameObject* root = b.world.createObject("Burst");
    auto* fx = root->addComponent<app::RecipeBoardEffects>();
    // The impact callback is replaced by one that does nothing, which limits the test to the
    // particles.
    fx->playImpact = [](int) {};
    // The entry is a plain object without a particle system; the three systems are on its
    // children.
    eng::GameObject* entry = b.world.createObject("Entry0", root);
    for (int i = 0; i < 3; ++i)
        b.world.createObject("System", entry)->addComponent<eng::ParticleSystem>();
    fx->particleSystems = {entry};
    const int before = app::RecipeBoardEffects::burstsPlayed;
    fx->PlayAnimationAt({0, 0}, 1, app::TileType::TileBlank, app::TileType::TileBlank);
    // The count goes up by one for the whole burst and not once for each of the three children.
    EXPECT_EQ(app::RecipeBoardEffects::burstsPlayed, before + 1);
}

TEST_F(BoardStageHooks, TheRecipeAnimationTintsTheBoardAndFindsTheAvatar) {
    b.build({"MDG"});
    eng::Image* screen = b.world.createUIObject("Screen")->addComponent<eng::Image>();
    b.view->SetRemotePlayScreen(screen);
    // The stage is in place before the context's hooks are filled and called.
    app::BattleManager* s = stage();
    app::RecipeContext context;
    context.fillDefaults(&b.world);
    context.board.tintBottomScreen(true, {});
    EXPECT_GT(screen->color().a, 0.5f) << "dimmed behind the animation";
    const eng::Vec3 avatar = context.stage.avatarPosition();
    EXPECT_EQ(avatar, s->CurrentAvatarPosition());
    // Two zero positions would pass the comparison above, so the position must also be a real one.
    EXPECT_NE(avatar, eng::Vec3{});
    // Starts at a value that fails the check for 0 or more below, so the test can tell whether the
    // callback ran.
    int eaten = -2;
    // The callback has to run before the call returns, because `eaten` is read straight after it
    // and no frame is stepped.
    ASSERT_TRUE(context.stage.frontCustomerEat(3, [&](int id) { eaten = id; }));
    EXPECT_GE(eaten, 0) << "a rig-less customer eats at once";
    context.stage.moveHeartToBar(eaten, true);
    EXPECT_EQ(s->heartsSent(), 1);
    // Remembers who is in front before the line moves; afterwards somebody else must be there.
    app::CustomerSpine* head = s->CurrentCustomer();
    context.stage.moveCustomersInLine(true, 0.25f, false);
    EXPECT_NE(s->CurrentCustomer(), head);
    EXPECT_FLOAT_EQ(context.stage.turnChangeTweenDuration, s->TurnChangeTweenDuration);
}

}  // namespace
