// Particles are drawn with their own look when a burst gave them one.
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

}  // namespace
