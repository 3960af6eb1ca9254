// The two-player board: tap particles during the other player's turn, the
// hand-over flip and slide, the start of the game and the rejoin rebuild.
#include "app/grid/view/VisualGridPvp.h"

#include <gtest/gtest.h>

#include "PvpBoardFixture.h"
#include "app/grid/level/BoardSetup.h"
#include "app/grid/level/CellEntry.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/view/ParticleLook.h"
#include "app/match/LevelManager.h"
#include "app/match/PlayerManager.h"
#include "app/match/online/GridData.h"
#include "app/shell/Main.h"
#include "engine/d2/particle_system.h"
#include "engine/ui/image.h"
#include "pw/input/InputManager.h"
#include "pw/random/Random.h"

namespace {

using pw::INPUT_TYPE;
using test::PvpBoard;

// A kingdom level of w x h cells that may hold any tile.
app::Grid::LevelDataPtr anyTileLevel(int kingdom, int w, int h) {
    // The level data is stored by column: w entries, each holding h cells from the same x.
    std::vector<app::Grid::MultiDimensionalCellEntry> columns(static_cast<std::size_t>(w));
    for (auto& c : columns) {
        c.cellEntryArray.assign(static_cast<std::size_t>(h), app::Grid::CellEntry::AnyTile);
        c.backgroundArray.assign(static_cast<std::size_t>(h), 0);
    }
    auto level = std::make_shared<app::Grid::LevelData>();
    level->LevelCreatorSetAllData(0, kingdom, 500, 1.0f, {}, w, h, {}, {}, 0, 0, 0, 0, columns, {});
    return level;
}

// Six presses walk through the tap particles in order and wrap round. The first one plays twice,
// the others once, and the index ends at 1. Both kinds of opponent, computer and online, must
// behave alike.
TEST(VisualGridPvp, PressesInTheOtherTurnPlayParticlesInTurnAndNeverReachTheBoard) {
    struct Case {
        const char* name;
        bool isAI, online;
    };
    for (const Case c : {Case{"computer", true, false}, Case{"online", false, true}}) {
        PvpBoard t;
        t.turns.local = false;
        t.turns.isAI = c.isAI;
        t.turns.online = c.online;
        for (int i = 0; i < 6; ++i) {
            t.press(0, 0);
            // The swipe after each press would ask for a swap on the player's own turn. Here it
            // must leave neither a grid action nor a pressed cell, where {-1, -1} stands for none.
            pw::InputManager::inputEvent().raise(INPUT_TYPE::SWIPE_RIGHT, true);
        }
        EXPECT_EQ(t.played(0), 2) << c.name;
        for (int i = 1; i < app::VisualGridPvp::kTapParticles; ++i)
            EXPECT_EQ(t.played(i), 1) << c.name;
        EXPECT_EQ(t.pvp->particleIndex(), 1) << c.name;
        EXPECT_EQ(t.pvp->mouseDownCell(), (app::GridIndex{-1, -1})) << c.name;
        EXPECT_FALSE(t.b.model->HasGridActions()) << c.name;
    }
}

// The row is read back from the particle and not assumed. The test then checks that the tint
// belongs to that row, whichever one the tap chose.
TEST(VisualGridPvp, TapParticleTakesTheColourOfItsSheetRow) {
    PvpBoard t;
    t.turns.local = false;
    t.turns.isAI = true;
    t.press(1, 1);
    auto systems = t.pvp->tapParticle(0)->getComponentsInChildren<eng::ParticleSystem>();
    // The systems are told apart by position alone: 1 and 2 carry the tint and 3 the sheet row.
    // The count is asserted first because the indexing below relies on it.
    ASSERT_EQ(systems.size(), 4u);
    const int row = app::LookOf(systems[3])->sheetRow;
    // The row is used as an index into kTapColors, so the test stops here if it is out of range.
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 5);
    EXPECT_EQ(app::LookOf(systems[1])->startColor,
              app::VisualGridPvp::kTapColors[static_cast<std::size_t>(row)]);
    EXPECT_EQ(app::LookOf(systems[2])->startColor,
              app::VisualGridPvp::kTapColors[static_cast<std::size_t>(row)]);
}

// The opposite of the blocked turns above: the same press and swipe now give one grid action and
// play no particle.
TEST(VisualGridPvp, LocalTurnReachesTheBoard) {
    PvpBoard t;
    t.press(0, 0);
    pw::InputManager::inputEvent().raise(INPUT_TYPE::SWIPE_RIGHT, true);
    EXPECT_EQ(t.b.model->gridActions().size(), 1u);
    EXPECT_EQ(t.played(0), 0);
}

// A sender's board is generated, written to a snapshot and destroyed. A new board then starts with
// that snapshot waiting and must end up with the same level, tiles and random sequence.
TEST(VisualGridPvp, RejoinRebuildsFromTheSnapshotAndGoesOnFromItsSeed) {
    using app::Grid::LevelActions;
    pw::Random::resetForTests(5);
    eng::World world;
    auto* levels = world.createObject("Levels")->addComponent<app::LevelManager>();
    // Two levels of different size, so a wrong choice shows. The record below names index 1 of
    // kingdom 2, the 6 x 6 one.
    levels->setKingdomLevels(2, {anyTileLevel(2, 7, 7), anyTileLevel(2, 6, 6)});

    // The sender's board and snapshot.
    auto* sender = world.createObject("Sender")->addComponent<app::VirtualGrid>();
    const app::LevelRecord record{2, 1, 4242};
    app::Grid::BoardSetup::Generate(*sender, *levels->LoadLevelData(record), levels->Tiles());
    auto state = std::make_shared<app::FullStateData>();
    state->LevelData = record;
    // The seed is taken after the board was generated and before the next draw. In that order
    // senderNext is the first number the snapshot's seed leads to.
    state->RandomSeed = pw::Random::getSeed(LevelActions::RANDOM_SESSION_ID);
    state->GridData = app::Network::GridData::FromBoard(sender->VirtualCells());
    const int senderNext = pw::Random::randomInt(0, 1000, LevelActions::RANDOM_SESSION_ID);
    std::vector<app::TileType> sent;
    // Flattened with x outside and y inside, so cell {2, 3} is entry 2 x 6 + 3 = 15. The
    // comparison below uses the same formula.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            sent.push_back(sender->TileAt({x, y})->Type);
    world.destroyImmediate(&sender->gameObject());  // one board model per scene

    pw::Random::setSeed(LevelActions::RANDOM_SESSION_ID, 1);  // this phone's own state
    // Has to be in place before the first step, in which the view starts and rebuilds from it. It
    // is static, so it is cleared right afterwards to keep later tests from rejoining too.
    app::Main::FullStateData = state;
    eng::GameObject* board = world.createUIObject("Board");
    board->rectTransform()->setSizeDelta({1000, 1000});
    auto* model = board->addComponent<app::VirtualGrid>();
    auto* view = board->addComponent<app::VisualGridPvp>();
    view->Configure(std::make_shared<app::BoardViewSettings>(test::shippedBoardSettings()));
    world.step(1.0 / 60);
    app::Main::FullStateData.reset();

    ASSERT_EQ(view->virtualGrid(), model);
    EXPECT_EQ(view->levelData().get(), levels->KingdomLevels(2)[1].get());
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            ASSERT_TRUE(model->TileAt({x, y}));
            EXPECT_EQ(model->TileAt({x, y})->Type, sent[static_cast<std::size_t>(x * 6 + y)]);
            ASSERT_NE(view->GetCellAt(x, y), nullptr);
        }
    // Equal only if the rebuild ends with the session's generator at the snapshot's seed. A seed
    // left at 1, or an extra draw during the rebuild, would put the two players out of step.
    EXPECT_EQ(pw::Random::randomInt(0, 1000, LevelActions::RANDOM_SESSION_ID), senderNext);
}

}  // namespace
