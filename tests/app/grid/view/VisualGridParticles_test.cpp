// The board's particles: which burst a popping tile makes, how it is tinted,
// and the fade of the screen tint.
#include <gtest/gtest.h>

#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/BombBurstPS.h"
#include "app/grid/view/ParticleLook.h"
#include "engine/ui/image.h"

namespace {

using app::SpecialTileType;
using app::TileType;
using test::BoardView;

// Passed for both position overrides, so the burst keeps its own place. The delayed test below
// passes 7 and 9 instead.
constexpr float kNone = app::VisualGrid::kNoOverride;

// Gives one entry per child, in child order and with duplicates kept, so the size of the result
// also counts the objects under the cell.
std::vector<std::string> childNames(eng::GameObject& cell) {
    std::vector<std::string> names;
    for (eng::GameObject* child : cell.childObjects())
        names.push_back(child->name());
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Each case runs the burst routine on a fresh one-tile board and compares the cell's children
// before and after. The kind and specials under test go in as arguments, so the meat tile on the
// board need not match them.
TEST(BurstParticles, PicksTheTemplateByKindAndSpecial) {
    struct Case {
        TileType type;
        SpecialTileType special, override;
        bool basic;
        std::vector<std::string> made;
    };
    // A plain meat tile gives the same burst with the basic flag on or off, and a Cross special
    // adds nothing to the plain burst. A special can come from the tile itself or from the
    // override: Burst in either place adds the bomb burst.
    for (const Case& c : {
             Case{TileType::TileMeat,
                  SpecialTileType::None,
                  SpecialTileType::None,
                  false,
                  {"MatchParticles0"}},
             Case{TileType::TileMeat,
                  SpecialTileType::None,
                  SpecialTileType::None,
                  true,
                  {"MatchParticles0"}},
             Case{TileType::TileSinglePlayerDrop,
                  SpecialTileType::None,
                  SpecialTileType::None,
                  false,
                  {"DropItemParticles"}},
             // Line specials add the last match burst, a bomb adds the bomb burst.
             Case{TileType::TileVeg,
                  SpecialTileType::Vertical,
                  SpecialTileType::None,
                  false,
                  {"MatchParticles0", "MatchParticles2"}},
             Case{TileType::TileVeg,
                  SpecialTileType::Burst,
                  SpecialTileType::None,
                  false,
                  {"MatchParticles0", "BombMatchParticles"}},
             // A recipe explosion asks any tile for the bomb burst.
             Case{TileType::TileGrain,
                  SpecialTileType::None,
                  SpecialTileType::Burst,
                  false,
                  {"MatchParticles0", "BombMatchParticles"}},
             Case{TileType::TileGrain,
                  SpecialTileType::Cross,
                  SpecialTileType::None,
                  false,
                  {"MatchParticles0"}},
         }) {
        BoardView b;
        b.build({"M"});
        eng::GameObject& cell = b.view->GetCellAt(0, 0)->gameObject();
        // The cell can already hold children, such as its tile view, so the check counts what was
        // added and not the total.
        const auto before = childNames(cell).size();
        // With a delay of 0 the routine makes its objects inside startRoutine, which is why the
        // names are read without stepping the world.
        b.view->startRoutine(b.view->CreateBurstParticles(c.type, c.special, &cell, c.override, 0,
                                                          kNone, kNone, c.basic));
        auto names = childNames(cell);
        // The name loop below would miss a burst that should not be there; the count catches it.
        // For the Vertical case exactly two children must be added.
        EXPECT_EQ(names.size(), before + c.made.size()) << static_cast<int>(c.type);
        for (const auto& name : c.made)
            EXPECT_TRUE(has(names, name)) << name;
    }
}

// A dairy tile with a Burst special makes both kinds of burst at once, so one run covers the tint
// of each and their different lifetimes.
TEST(BurstParticles, TintsAllButTheWhiteSystemsAndDiesAfterASecond) {
    BoardView b;
    b.build({"M"});
    eng::GameObject& cell = b.view->GetCellAt(0, 0)->gameObject();
    b.view->startRoutine(b.view->CreateBurstParticles(TileType::TileDairy, SpecialTileType::Burst,
                                                      &cell, SpecialTileType::None, 0, kNone, kNone,
                                                      false));
    eng::GameObject* burst = cell.findChild("MatchParticles0");
    ASSERT_NE(burst, nullptr);
    // The components are fractions of 255: 235 / 255 is about 0.922 and 4 / 255 about 0.016. The
    // comparison is exact, so this has to be computed the same way as the tint in the view.
    const eng::Color dairy(1, 235 / 255.0f, 4 / 255.0f, 1);
    EXPECT_EQ(burst->getComponent<app::ParticleLook>()->startColor, dairy);
    EXPECT_EQ(burst->findChild("Burst")->getComponent<app::ParticleLook>()->startColor, dairy);
    // The white system carries no ParticleLook at all, so there is no start colour on it that a
    // tint could change.
    EXPECT_EQ(burst->findChild("Burst_white")->getComponent<app::ParticleLook>(), nullptr);
    auto* bomb = cell.findChild("BombMatchParticles")->getComponent<app::BombBurstPS>();
    EXPECT_EQ(app::LookOf(bomb->colorPS1)->startColor, dairy);
    // The textured system is told apart by its row in the sprite sheet and not by colour; dairy is
    // row 4.
    EXPECT_EQ(app::LookOf(bomb->texturePS)->sheetRow, 4);
    EXPECT_TRUE(bomb->mainPS->isPlaying());
    // Both references are taken while the objects live. A Ref turns false once its object is
    // destroyed, whereas the raw pointers above must not be used after the steps below.
    eng::Ref<eng::GameObject> ref = burst;
    eng::Ref<eng::GameObject> bombRef = &bomb->gameObject();
    // At 60 frames a second, 61 frames are just over one second: the tile's burst has ended and
    // the special's has not.
    b.step(61);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(bombRef) << "the special's burst lives 2 s";
    // Together with the 61 frames above this makes 121, just past the two seconds of the special's
    // burst.
    b.step(60);
    EXPECT_FALSE(bombRef);
}

// A delay of 0.2 s is 12 frames, so 13 steps reach the first frame after it. Before that the cell
// must have no burst, which shows that the routine waits before it creates anything.
TEST(BurstParticles, ADelayedBurstComesLaterAndOverridesMoveIt) {
    BoardView b;
    b.build({"M"});
    eng::GameObject& cell = b.view->GetCellAt(0, 0)->gameObject();
    b.view->startRoutine(b.view->CreateBurstParticles(TileType::TileCandy, SpecialTileType::None,
                                                      &cell, SpecialTileType::None, 0.2f, 7, 9,
                                                      true));
    EXPECT_EQ(cell.findChild("MatchParticles0"), nullptr);
    b.step(13);
    eng::GameObject* burst = cell.findChild("MatchParticles0");
    ASSERT_NE(burst, nullptr);
    // The two overrides replace x and y of the burst's position() and are not offsets from the
    // cell.
    EXPECT_EQ(burst->transform().position().xy(), (eng::Vec2{7, 9}));
}

// Two tiles of one row pop at the same time, one at the match centre and one six cells away, and
// the gap between their bursts is measured in frames.
TEST(BurstParticles, ATilesBurstIsLaterTheFartherItIsFromTheMatchCentre) {
    app::BoardViewSettings s = test::shippedBoardSettings();
    s.waits.burstDelayPerUnit = 0.001f;  // 0.1 s per 100 units
    BoardView b(s);
    b.build({"MMMMMMM"});
    // The centre is computed from the tile in column 0 alone. That tile has distance 0 and no
    // extra delay, so the whole gap belongs to the tile in column 6.
    b.model->CalculateMatchCenter({b.tileAt(0, 0)});
    for (int x : {0, 6})
        b.play({b.view->CreateMatchTileAction(b.tileAt(x, 0), false, true, 0, -1)});
    auto burst = [&](int x) {
        return b.view->GetCellAt(x, 0)->gameObject().findChild("MatchParticles0") != nullptr;
    };
    EXPECT_GT(b.stepUntil([&] { return burst(0); }, 200), 0);
    // Without this check the second wait could start with the far burst already there, and the
    // measured gap would mean nothing.
    EXPECT_FALSE(burst(6));
    // Six cells further: 6 x pitch x 0.001 s later.
    const int later = b.stepUntil([&] { return burst(6); }, 200);
    // The pitch is cell size plus spacing. With a pitch of 100, for example, the gap would be 6 x
    // 100 x 0.001 = 0.6 s, or 36 frames. The tolerance of 1.5 allows for rounding to whole frames.
    EXPECT_NEAR(later, 6 * (b.view->cellSize().x + b.view->cellSpacing().x) * 0.001 * 60, 1.5);
    EXPECT_EQ(b.services.count("trail TileMeat"), 2);
}

// The headless runner's world: nothing would draw the particles, so none are
// made; the pops play and end on the same frames all the same.
TEST(BurstParticles, AWorldThatDrawsNothingMakesNoneAndThePopsStillEnd) {
    // Indexed by the headless flag: entry 0 is the drawn world, entry 1 the one that draws
    // nothing.
    int endFrame[2] = {0, 0};
    for (bool headless : {false, true}) {
        BoardView b;
        // Set before the board is built, so the whole run, building included, happens in a world
        // that draws nothing.
        b.world.drawsNothing = headless;
        b.build({"MMM"});
        b.model->CalculateMatchCenter({b.tileAt(1, 0)});
        b.play({b.view->CreateMatchTileAction(b.tileAt(0, 0), false, true, 0, -1),
                b.view->CreateMatchTileAction(b.tileAt(1, 0), false, true, 0, -1),
                b.view->CreateMatchTileAction(b.tileAt(2, 0), false, true, 0, -1)});
        bool anyBurst = false;
        // The bursts are looked for on every frame because they are gone again after a second; a
        // single look at the end could miss them. The three pops are one batch, hence one finish.
        endFrame[headless] = b.stepUntil(
            [&] {
                for (int x = 0; x < 3; ++x)
                    anyBurst = anyBurst ||
                               b.view->GetCellAt(x, 0)->gameObject().findChild("MatchParticles0");
                return b.finished == 1;
            },
            600);
        EXPECT_EQ(anyBurst, !headless);
        EXPECT_GT(endFrame[headless], 0) << headless;
        for (int x = 0; x < 3; ++x)
            EXPECT_TRUE(b.model->IsVirtualTileNull(x, 0)) << x;
        EXPECT_EQ(b.services.count("trail TileMeat"), 3) << "the trails are not particles";
    }
    // Equal frame numbers are the point here: a game run without drawing must reach its next step
    // on the same frame as a drawn one.
    EXPECT_EQ(endFrame[0], endFrame[1]);
}

// The fade lasts a fixed time whatever alpha it starts from. Starting at 0 it must still wait,
// call back and switch the image off just as it does from 0.6.
TEST(TintFade, FadesToClearThenRestsSwitchedOff) {
    for (float startAlpha : {0.6f, 0.0f}) {
        BoardView b;
        b.build({"M"});
        auto* image = b.world.createUIObject("RemotePlayScreen")->addComponent<eng::Image>();
        image->setColor({0, 0, 0, startAlpha});
        b.view->SetRemotePlayScreen(image);
        bool done = false;
        b.view->startRoutine(b.view->UntintRemotePlayScreenRecipeEffect([&] { done = true; }));
        b.step(6);
        // After 6 frames at least half the alpha is gone: 0.6 must be down to 0.3. The small
        // margin covers rounding and the start at 0.
        EXPECT_LE(image->color().a, startAlpha * 0.5f + 1e-6f);
        EXPECT_FALSE(done);
        b.step(7);
        EXPECT_TRUE(done);
        EXPECT_FALSE(image->enabled());
        // The image does not stay at alpha 0. Once it is switched off its colour goes back to
        // black at 0.25, ready for the next use.
        EXPECT_EQ(image->color(), (eng::Color{0, 0, 0, 0.25f}));
    }
}

// Clearing has two paths, chosen by whether a callback is given: without one the tint goes within
// the call, with one it fades first and then reports.
TEST(TintFade, RecipeTintDimsThenClearsAtOnceOrAfterTheFade) {
    BoardView b;
    b.build({"M"});
    auto* image = b.world.createUIObject("RemotePlayScreen")->addComponent<eng::Image>();
    // Starts switched off, so the check after the tint proves that tinting switches the image on.
    image->setEnabled(false);
    b.view->SetRemotePlayScreen(image);
    b.view->SetTintBottomScreenForRecipe(true);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color(), (eng::Color{0, 0, 0, 0.6f}));
    b.view->SetTintBottomScreenForRecipe(false);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->color(), (eng::Color{0, 0, 0, 0.25f}));

    b.view->SetTintBottomScreenForRecipe(true);
    bool done = false;
    b.view->SetTintBottomScreenForRecipe(false, [&] { done = true; });
    // Still on right after the call, which tells the fading path from the immediate one above. The
    // callback then needs more than 10 frames to come.
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(b.stepUntil([&] { return done; }, 60), 10);
    EXPECT_FALSE(image->enabled());
}

}  // namespace
