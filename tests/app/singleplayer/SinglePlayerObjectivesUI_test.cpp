// The objectives row of a campaign level: one counter per objective but the
// move limit, from the left 200 apart with the end pieces, a cap after a
// lone counter; counters follow the score and stay met once met; a
// serve-customers level shows the customers' wishes in speech bubbles.
#include "app/singleplayer/SinglePlayerObjectivesUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/ObjectivesHud.h"
#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace {

using app::SinglePlayerObjectiveType;
using O = SinglePlayerObjectiveType;
using Piece = app::SinglePlayerObjectivesUI::Piece;

// Builds an objectives panel over a real level, a one-player match and a bare canvas, with no
// shipped template. Tests call open() with a list of objectives, push progress through the local
// player's score, and read the result off the counters. The built list shows which pieces were
// asked for and in which order.
class ObjectivesRow : public ::testing::Test {
protected:
    ObjectivesRow() {
        levels = world.createObject("Levels")->addComponent<app::LevelManager>();
        local = std::make_shared<app::Player>(true);
        context.Attach();
        players.setMatch(&context);
        players.InitializePlayers(local, nullptr, 20);
        canvas = world.createUIObject("MatchCanvas");
        // The x positions the tests expect depend on this width: kLeft starts from minus half of
        // 1080, so changing one means changing the other.
        canvas->rectTransform()->setSizeDelta({1080, 1920});
        canvas->addComponent<eng::Canvas>();
    }

    // Puts the same list into the level and the local player's score, then initializes the panel
    // last, so it starts with both in place. For example, {GetLikes 900, MoveLimit 20} reaches the
    // level whole, but the score gets only GetLikes with 900.
    app::SinglePlayerObjectivesUI* open(std::vector<app::Grid::SinglePlayerObjAndValue> list) {
        auto level = std::make_shared<app::Grid::LevelData>();
        level->LevelCreatorSetAllData(0, 0, 500, 1.0f, {}, 7, 7, {}, {}, 0, 0, 0, 0, {}, list);
        levels->setLunchBreakLevels(0, {level});
        levels->Load1PLevelData(0);
        for (const auto& entry : list)
            if (entry.objective != O::None && entry.objective != O::MoveLimit)
                local->Score().AddSinglePlayerObjective(entry.objective,
                                                        static_cast<float>(entry.value));
        auto* ui = world.createObject("Objectives")->addComponent<app::SinglePlayerObjectivesUI>();
        app::BuildObjectivesHud(world, canvas, *ui);
        // Which piece each counter was built from.
        auto build = ui->pieces.counter;
        // The wrapper goes in after BuildObjectivesHud, once there is a factory to wrap, and
        // before Initialize, so that the pieces made there are recorded. The original factory is
        // captured by value because the panel keeps the wrapper after open() returns, when the
        // local variable is gone.
        ui->pieces.counter = [this, build](eng::GameObject* parent, Piece piece) {
            built.push_back(piece);
            return build(parent, piece);
        };
        ui->Initialize();
        return ui;
    }
    float x(const app::SinglePlayerObjectivesUI* ui, SinglePlayerObjectiveType type) {
        return ui->objectiveList().at(type)->gameObject().rectTransform()->anchoredPosition().x;
    }

    // Declared first because context is constructed from it, and members are destroyed in reverse
    // order, so the world goes last. The levels and canvas pointers refer to objects the world
    // created; the fixture never deletes them.
    eng::World world;
    app::MatchContext context{world};
    app::LevelManager* levels = nullptr;
    app::PlayerManager players;
    app::PlayerPtr local;
    eng::GameObject* canvas = nullptr;
    std::vector<Piece> built;
    // Works out to -390, so counters 200 apart stand at -390, -190 and 10.
    static constexpr float kLeft = -1080.0f / 2 + 150;
};

TEST_F(ObjectivesRow, ALoneCounterGetsTheCapBesideIt) {
    app::SinglePlayerObjectivesUI* ui = open({{O::GetLikes, 900}, {O::MoveLimit, 20}});
    ASSERT_EQ(ui->objectiveList().size(), 1u);
    // The cap comes from the same factory as the counters, so it appears in built although
    // objectiveList() holds one entry.
    EXPECT_EQ(built, (std::vector<Piece>{Piece::Left, Piece::Cap}));
    EXPECT_FLOAT_EQ(x(ui, O::GetLikes), kLeft);
    ASSERT_NE(ui->cap(), nullptr);
    EXPECT_FLOAT_EQ(ui->cap()->rectTransform()->anchoredPosition().x, kLeft + 200);
    EXPECT_FLOAT_EQ(ui->cap()->rectTransform()->anchoredPosition().y, -150);
    EXPECT_EQ(ui->objectiveList().at(O::GetLikes)->ObjectiveTotalText(), "900");
}

TEST_F(ObjectivesRow, CountersRunFromTheLeftWithTheirEndPieces) {
    app::SinglePlayerObjectivesUI* ui =
        open({{O::GetLikes, 900}, {O::MoveLimit, 20}, {O::MatchMeat, 30}, {O::BreakIceBlocks, 8}});
    EXPECT_EQ(built, (std::vector<Piece>{Piece::Left, Piece::Middle, Piece::Right}));
    // The move limit is second in the list but takes no slot: MatchMeat moves up to -190 and
    // BreakIceBlocks to 10, with no gap between them.
    EXPECT_FLOAT_EQ(x(ui, O::GetLikes), kLeft);
    EXPECT_FLOAT_EQ(x(ui, O::MatchMeat), kLeft + 200);
    EXPECT_FLOAT_EQ(x(ui, O::BreakIceBlocks), kLeft + 400);
    EXPECT_EQ(ui->cap(), nullptr);
    // Each later counter is drawn behind the earlier ones.
    EXPECT_EQ(ui->screenRect->transform().children().front(),
              &ui->objectiveList().at(O::BreakIceBlocks)->gameObject().transform());
}

TEST_F(ObjectivesRow, TheLastListedObjectiveTakesTheRightPiece) {
    app::SinglePlayerObjectivesUI* ui =
        open({{O::GetLikes, 900}, {O::MoveLimit, 20}, {O::MatchMeat, 30}});
    // With two counters there is no middle piece; the skipped move limit does not count when the
    // last one is chosen.
    EXPECT_EQ(built, (std::vector<Piece>{Piece::Left, Piece::Right}));
    EXPECT_FLOAT_EQ(x(ui, O::MatchMeat), kLeft + 200);
}

TEST_F(ObjectivesRow, AMetObjectiveStaysMet) {
    app::SinglePlayerObjectivesUI* ui = open({{O::MatchMeat, 5}, {O::MoveLimit, 20}});
    app::SinglePlayerObjectiveDisplay* meat = ui->objectiveList().at(O::MatchMeat);
    // UpdateObjective adds to the progress rather than replacing it: 5 - 3 leaves 2, and the 4
    // that follows brings the total to 7. That overshoots the goal, yet the counter shows 0 and
    // not -2.
    local->Score().UpdateObjective(O::MatchMeat, 3);
    EXPECT_EQ(meat->ObjectiveTotalText(), "2");
    EXPECT_TRUE(meat->bouncing());
    EXPECT_FLOAT_EQ(meat->objectiveComplete->color().a, 0);
    local->Score().UpdateObjective(O::MatchMeat, 4);
    EXPECT_EQ(meat->ObjectiveTotalText(), "0");
    EXPECT_FLOAT_EQ(meat->objectiveComplete->color().a, 1);
    EXPECT_FLOAT_EQ(meat->objectiveImage->color().a, 0.5f);
    // The total is hidden through its alpha only; the label still holds "0", which is why the text
    // can be checked after the objective is met.
    EXPECT_FLOAT_EQ(meat->objectiveTotalText->color().a, 0);
    // Calls the display directly, past the score, to show that the display itself refuses a late
    // update.
    meat->UpdateScore("7");
    EXPECT_EQ(meat->ObjectiveTotalText(), "0") << "a met objective came back";
    EXPECT_FLOAT_EQ(meat->objectiveComplete->color().a, 1);
    // The bounce settles back to the rest size.
    for (int i = 0; i < 120; ++i)
        world.step(1.0 / 60);
    EXPECT_FALSE(meat->bouncing());
    EXPECT_NEAR(meat->objectiveImage->gameObject().transform().localScale().x, 1.0f, 0.02f);
}

// Likes are fractional: the counter rounds the rest up, so only a true zero
// ticks it off.
TEST_F(ObjectivesRow, FractionalLikesTickOffOnlyAtZero) {
    app::SinglePlayerObjectivesUI* ui = open({{O::GetLikes, 100}});
    app::SinglePlayerObjectiveDisplay* likes = ui->objectiveList().at(O::GetLikes);
    // 100 - 99.5 leaves 0.5, shown as 1. Both amounts are exact in a float, so the next 0.5 lands
    // on zero with no remainder.
    local->Score().UpdateObjective(O::GetLikes, 99.5f);
    EXPECT_EQ(likes->ObjectiveTotalText(), "1");
    EXPECT_FLOAT_EQ(likes->objectiveComplete->color().a, 0);
    local->Score().UpdateObjective(O::GetLikes, 0.5f);
    EXPECT_EQ(likes->ObjectiveTotalText(), "0");
}

TEST_F(ObjectivesRow, ServedMealsSparkleOnTheFrontBubbleAndWishesShow) {
    app::SinglePlayerObjectivesUI* ui = open({{O::ServeMeals, 6}, {O::MoveLimit, 20}});
    ASSERT_NE(ui->speechBubbles(), nullptr);
    const auto& bubbles = *ui->speechBubbles();
    EXPECT_EQ(bubbles[0]->name(), "SpeechBubble0");
    EXPECT_EQ(bubbles[2]->name(), "SpeechBubble2");
    EXPECT_FLOAT_EQ(bubbles[1]->rectTransform()->sizeDelta().x,
                    bubbles[0]->rectTransform()->sizeDelta().x * 0.85f);
    EXPECT_LT(bubbles[1]->getComponent<eng::Image>()->color().r, 1.0f) << "rear bubble not dimmed";

    // Wishes go to bubbles by position: meat to the first, none to the second, candy to the third.
    ui->OnNewCustomerRequest(
        {app::TileType::TileMeat, app::TileType::TileBlank, app::TileType::TileCandy});
    const auto& front = bubbles[0]->transform().children();
    // Each bubble holds its food icons as children in a fixed order, so the index picks the food.
    // The wished icon sits at y 5, while one not wished for is parked far off at y 100000.
    EXPECT_FLOAT_EQ(front[1]->gameObject().rectTransform()->anchoredPosition().y, 5) << "meat";
    EXPECT_FLOAT_EQ(front[0]->localPosition().y, 100000) << "dairy";
    EXPECT_EQ(bubbles[1]->transform().localScale().x, 0) << "no wish, no bubble";
    EXPECT_FLOAT_EQ(
        bubbles[2]->transform().children()[4]->gameObject().rectTransform()->anchoredPosition().y,
        5);

    // The sparkle is found as the bubble's last child, so anything added after it would break this
    // lookup.
    auto* sparkle = front.back()->gameObject().getComponent<eng::ParticleSystem>();
    ASSERT_NE(sparkle, nullptr);
    local->Score().UpdateObjective(O::ServeMeals, 1);
    EXPECT_TRUE(sparkle->isPlaying());
    EXPECT_EQ(ui->objectiveList().at(O::ServeMeals)->ObjectiveTotalText(), "5");
}

// A bubble shrunk for a customer with no wish stayed at nothing for good.
TEST_F(ObjectivesRow, ABubbleHiddenForNoWishComesBackWithTheNextWish) {
    app::SinglePlayerObjectivesUI* ui = open({{O::ServeMeals, 6}});
    ASSERT_NE(ui->speechBubbles(), nullptr);
    eng::GameObject* bubble = (*ui->speechBubbles())[1];
    ui->OnNewCustomerRequest(
        {app::TileType::TileMeat, app::TileType::TileBlank, app::TileType::TileCandy});
    ASSERT_EQ(bubble->transform().localScale().x, 0);
    // Only the middle wish differs from the first request, so the change in scale comes from that
    // customer gaining a wish.
    ui->OnNewCustomerRequest(
        {app::TileType::TileMeat, app::TileType::TileGrain, app::TileType::TileCandy});
    EXPECT_EQ(bubble->transform().localScale().x, 1) << "the customer's wish is out of sight";
    EXPECT_EQ(bubble->transform().localScale().y, 1);
}

TEST_F(ObjectivesRow, NoHandlerOutlivesThePanel) {
    app::SinglePlayerObjectivesUI* ui = open({{O::MatchMeat, 5}});
    world.destroy(&ui->gameObject());
    // A step runs after destroy so that the removal is done before the score raises anything.
    world.step(1.0 / 60);
    // The score belongs to the player, which outlives the panel. A subscription left behind would
    // call into a destroyed object here, so reaching the end is the whole check.
    local->Score().UpdateObjective(O::MatchMeat, 1);
    local->Score().OnNewCustomerRequest.raise({});
    SUCCEED();
}

}  // namespace
