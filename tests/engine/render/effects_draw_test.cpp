/*
 * Turns particles and trails into draw commands and checks their shape, colour, paint order and
 * clipping. The first two tests append straight to a list of their own, with a view transform as
 * the last argument; the clip tests build the world's whole list through the UI renderer.
 * Particles must be emitted and simulated, and a trail moved and advanced, before the append calls
 * have anything to draw.
 */
#include "engine/d2/effects_draw.h"

#include <gtest/gtest.h>

#include "engine/d2/particle_system.h"
#include "engine/d2/trail_renderer.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_renderer.h"
#include "engine/world.h"

namespace {

using Kind = eng::DrawCommand::Kind;

TEST(EffectsDraw, ParticlesAreSquaresThatShrinkAndFadeOverTheirLife) {
    eng::World world;
    auto* ps = world.createObject("Burst")->addComponent<eng::ParticleSystem>();
    ps->transform().setPosition({100, 200, 0});
    // With automatic play off, the three particles emitted by hand are the whole content of the
    // list.
    ps->playOnAwake = false;
    ps->startLifetime = 1;
    ps->startSize = 20;
    ps->endSize = 0;
    ps->startColor = {1, 1, 1, 1};
    ps->endColor = {1, 0, 0, 0};
    ps->emit(3);
    // Half of the one-second life, so each value is midway: size (20 + 0) / 2 = 10, alpha and
    // green (1 + 0) / 2 = 0.5.
    ps->simulate(0.5f);
    eng::DrawList list;
    eng::appendParticles(*ps, list, {});
    ASSERT_EQ(list.commands.size(), 3u);
    const eng::DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.texture, "ui/spark");  // no atlas: the reference passes through
    // Corners 0 and 2 are diagonally opposite, so the difference of their x values is the width of
    // the square.
    EXPECT_NEAR(c.corners[2].x - c.corners[0].x, 10, 1e-3);  // half-way: half the size
    EXPECT_NEAR(c.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(c.color.g, 0.5f, 1e-3);
    // A view at twice the scale draws twice as big.
    eng::Affine2 zoom;
    zoom.a = zoom.d = 2;
    // Appending keeps what is already in the list, so without this index 0 would still be the
    // unscaled square.
    list.clear();
    eng::appendParticles(*ps, list, zoom);
    EXPECT_NEAR(list.commands[0].corners[2].x - list.commands[0].corners[0].x, 20, 1e-3);
}

TEST(EffectsDraw, TrailIsATriangleStripAlongItsPoints) {
    eng::World world;
    auto* object = world.createObject("Trail");
    auto* trail = object->addComponent<eng::TrailRenderer>();
    trail->time = 1;
    trail->minVertexDistance = 1;
    trail->startWidth = trail->endWidth = 10;
    // Steps of 10 exceed the minimum distance of 1, so each advance records a point. The whole run
    // takes 0.4 s, less than the trail's time of 1, so the oldest point has not expired when the
    // four are counted.
    for (int i = 0; i < 4; ++i) {
        object->transform().setPosition({static_cast<float>(i * 10), 0, 0});
        trail->advance(0.1f);
    }
    ASSERT_EQ(trail->positionCount(), 4);
    eng::DrawList list;
    eng::appendTrail(*trail, list, {});
    ASSERT_EQ(list.commands.size(), 1u);
    const eng::DrawCommand& c = list.commands[0];
    EXPECT_EQ(c.kind, Kind::Triangles);
    ASSERT_EQ(c.vertices.size(), 18u);  // three segments, two triangles each
    // The object moves along y = 0, so a vertex's y is its distance from the centre line.
    for (const eng::DrawVertex& v : c.vertices)
        EXPECT_NEAR(std::abs(v.position.y), 5, 1e-3);  // half the width either side
    // Older points are fainter than newer ones.
    EXPECT_GT(c.vertices.back().color.a, c.vertices.front().color.a);
}

class ClipTest : public uitest::UiFixture {};

TEST_F(ClipTest, EffectsPaintOverTheCanvasesUnclipped) {
    image("Panel", canvas, {0, 0, 100, 100});
    auto* ps = world.createObject("Sparks")->addComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->emit(1);
    eng::buildDrawList(world);
    const auto& cmds = world.drawList().commands;
    // List order is paint order: the panel comes first, so the spark covers it.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].debugName, "Panel");
    EXPECT_EQ(cmds[1].kind, Kind::Sprite);
    EXPECT_FALSE(cmds[1].clipped);
}

TEST_F(ClipTest, ScrollViewsAndMasksNestByIntersection) {
    eng::GameObject* scroll = box("List", canvas, {0, 0, 400, 300});
    scroll->addComponent<eng::ScrollRect>();
    // The card is a child of the list and both clip. The card spans x 300 to 500 and the list ends
    // at 400, so the shared part is 100 wide.
    eng::GameObject* masked = box("Card", scroll, {300, 100, 200, 100});
    masked->addComponent<eng::RectMask>();
    image("Inside", masked, {300, 100, 200, 100});
    image("Outside", canvas, {0, 0, 50, 50});
    eng::buildDrawList(world);
    // Guards against an empty pass: if the image were missing from the list, the checks inside the
    // loop would not run at all.
    bool sawInside = false;
    for (const eng::DrawCommand& c : world.drawList().commands) {
        if (c.debugName == "Inside") {
            sawInside = true;
            ASSERT_TRUE(c.clipped);
            EXPECT_EQ(c.clip, (eng::Rect{300, 100, 100, 100}));  // list ∩ card
        }
        // This image is a sibling of the list, so the list's clip must have ended before it is
        // drawn.
        if (c.debugName == "Outside") EXPECT_FALSE(c.clipped);
    }
    EXPECT_TRUE(sawInside);
}

}  // namespace
