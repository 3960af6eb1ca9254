/*
 * Checks how sprites in a world become draw commands. Each test builds objects through one helper,
 * collects commands with appendSprites, then inspects the list's order, corners, uv and fallback
 * kind. Nothing is rendered, so the expected values are plain numbers. appendSprites adds to the
 * list it is given, so a list used twice has to be cleared in between.
 */
#include "engine/d2/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

using eng::SpriteRenderer;
using eng::Vec2;

SpriteRenderer* sprite(eng::World& w, const char* name, int order,
                       eng::GameObject* parent = nullptr) {
    auto* s = w.createObject(name, parent)->addComponent<SpriteRenderer>();
    s->setSortingOrder(order);
    return s;
}

// Hierarchy order is A, AChild, B, Front, Hidden, although AChild is created after B. Orders 0, 0,
// 1, 2 then give AChild, B, A, Front: the tie at 0 falls back to hierarchy, and a child may draw
// before its parent.
TEST(SpriteRendererTest, DrawsBySortingOrderThenHierarchy) {
    eng::World world;
    auto* a = sprite(world, "A", 1);
    sprite(world, "B", 0);
    sprite(world, "AChild", 0, &a->gameObject());  // A comes first in the hierarchy
    sprite(world, "Front", 2);
    sprite(world, "Hidden", 9)->setEnabled(false);
    eng::DrawList list;
    eng::appendSprites(world, list);
    std::vector<std::string> names;
    for (auto& c : list.commands)
        names.push_back(c.debugName);
    EXPECT_EQ(names, (std::vector<std::string>{"AChild", "B", "A", "Front"}));
}

TEST(SpriteRendererTest, CornersFollowTheTransformAndFlipsMirrorTheUv) {
    eng::World world;
    auto* s = sprite(world, "Truck", 0);
    s->setSprite("trucks/red.png");
    s->setSize({40, 20});
    s->transform().setPosition({100, 200, 0});
    s->transform().setLocalScale({2, 1, 1});
    s->setFlipX(true);
    eng::DrawList list;
    eng::appendSprites(world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& c = list.commands[0];
    EXPECT_EQ(c.kind, eng::DrawCommand::Kind::Sprite);
    EXPECT_EQ(c.texture, "trucks/red.png");
    // The position is the centre: half of 40 times scale 2 is 40, and half of 20 is 10, so the
    // corners run from (60, 190) to (140, 210).
    EXPECT_EQ(c.corners[0], (Vec2{60, 190}));
    EXPECT_EQ(c.corners[2], (Vec2{140, 210}));
    // A flip leaves the corners alone; u starts at 1 and runs by -1.
    EXPECT_EQ(c.uv, (eng::Rect{1, 0, -1, 1}));

    s->setFlipX(false);
    s->setFlipY(true);
    list.clear();
    // A world-to-screen map places the world (here: 10 points per unit).
    eng::Affine2 toScreen;
    toScreen.a = toScreen.d = 10;
    eng::appendSprites(world, list, toScreen);
    EXPECT_EQ(list.commands[0].uv, (eng::Rect{0, 1, 1, -1}));
    EXPECT_EQ(list.commands[0].corners[0], (Vec2{600, 1900}));
}

TEST(SpriteRendererTest, MissingSpriteDrawsANamedBox) {
    eng::World world;
    sprite(world, "Customer", 0);
    eng::DrawList list;
    eng::appendSprites(world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, eng::DrawCommand::Kind::Rect);
    EXPECT_EQ(list.commands[0].debugName, "Customer");
    EXPECT_EQ(list.commands[0].text, "");  // names are not drawn
}

}  // namespace
