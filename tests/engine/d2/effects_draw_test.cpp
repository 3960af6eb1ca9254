// Particles are drawn with their own look when a burst gave them one, and
// a frame sheet's particles with the one frame the system shows.
#include "engine/d2/effects_draw.h"

#include <gtest/gtest.h>

#include "engine/d2/particle_system.h"
#include "engine/world.h"

namespace {

TEST(EffectsDraw, AParticleWithALookIsDrawnWithItsSprite) {
    eng::World world;
    auto* ps = world.createObject("Burst")->addComponent<eng::ParticleSystem>();
    ps->sprite = "plain.png";
    ps->looks = {"first.png", "second.png"};
    ps->emit(1);
    ps->emit(1, 1);
    ps->emit(1, 7);  // no such look: the system's own sprite
    eng::DrawList list;
    eng::appendParticles(*ps, list, {});
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, "plain.png");
    EXPECT_EQ(list.commands[1].texture, "second.png");
    EXPECT_EQ(list.commands[2].texture, "plain.png");
}

struct SheetFrameCase {
    float position;  // over the whole sheet
    eng::Rect uv;    // of a 5 x 5 sheet filling the texture (rows from the bottom)
};

class EffectsDrawSheet : public ::testing::TestWithParam<SheetFrameCase> {};

TEST_P(EffectsDrawSheet, DrawsTheFrameAtItsPosition) {
    eng::World world;
    auto* ps = world.createObject("Burst")->addComponent<eng::ParticleSystem>();
    ps->sprite = "sheet.png";
    ps->sheetColumns = ps->sheetRows = 5;
    ps->sheetFrame = GetParam().position;
    ps->emit(1);
    eng::DrawList list;
    eng::appendParticles(*ps, list, {});
    ASSERT_EQ(list.commands.size(), 1u);
    const eng::Rect& uv = list.commands[0].uv;
    const eng::Rect& want = GetParam().uv;
    EXPECT_NEAR(uv.x, want.x, 1e-5);
    EXPECT_NEAR(uv.y, want.y, 1e-5);
    EXPECT_NEAR(uv.width, 0.2f, 1e-5);
    EXPECT_NEAR(uv.height, 0.2f, 1e-5);
}

// Frame 0 is the top left; a position just past a frame's start stays on it;
// positions outside 0..1 keep to the first and last frames.
INSTANTIATE_TEST_SUITE_P(Frames, EffectsDrawSheet,
                         ::testing::Values(SheetFrameCase{0, {0, 0.8f, 0.2f, 0.2f}},
                                           SheetFrameCase{3 / 24.9975f, {0.6f, 0.8f, 0.2f, 0.2f}},
                                           SheetFrameCase{9 / 24.9975f, {0.8f, 0.6f, 0.2f, 0.2f}},
                                           SheetFrameCase{1, {0.8f, 0, 0.2f, 0.2f}},
                                           SheetFrameCase{-2, {0, 0.8f, 0.2f, 0.2f}}));

TEST(EffectsDraw, AWholeSpriteWithoutASheet) {
    eng::World world;
    auto* ps = world.createObject("Burst")->addComponent<eng::ParticleSystem>();
    ps->sprite = "plain.png";
    ps->sheetFrame = 0.5f;
    ps->emit(1);
    eng::DrawList list;
    eng::appendParticles(*ps, list, {});
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].uv, (eng::Rect{0, 0, 1, 1}));
}

}  // namespace
