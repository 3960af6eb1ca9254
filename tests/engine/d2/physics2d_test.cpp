/*
 * Places 10x10 boxes in a world and asks which of them a point or a ray touches. Queries take the
 * world and an optional layer mask, and no step is run between placing a box and asking. Since a
 * box reaches 5 to each side of its centre, the expected hits and distances follow from the
 * positions by simple sums. The fixture makes the boxes, and tables drive the mask and ray cases.
 */
#include "engine/d2/physics2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/d2/box_collider2d.h"
#include "engine/d2/sprite_renderer.h"
#include "engine/world.h"

namespace {

using eng::BoxCollider2D;
using eng::Vec2;
namespace Physics2D = eng::Physics2D;

class Physics2DTest : public ::testing::Test {
protected:
    // A 10x10 box centred at `at` on the given layer.
    BoxCollider2D* box(const char* name, Vec2 at, int layer = 0) {
        auto* g = world.createObject(name);
        g->layer = layer;
        g->transform().setPosition({at.x, at.y, 0});
        auto* c = g->addComponent<BoxCollider2D>();
        c->setSize({10, 10});
        return c;
    }
    // Keeps the order of the hits, which is part of what is tested, and makes failures readable.
    static std::vector<std::string> names(const std::vector<BoxCollider2D*>& v) {
        std::vector<std::string> out;
        for (auto* c : v)
            out.push_back(c->gameObject().name());
        return out;
    }
    eng::World world;
};

struct MaskCase {
    const char* name;
    // Bit n stands for layer n, so 1 << 8 lets through layer 8 alone.
    int mask;
    const char* found;  // nullptr: nothing
};

class Physics2DMaskTest : public Physics2DTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(Physics2DMaskTest, OverlapPointHonoursTheLayerMask) {
    // Both boxes cover (2, 2). With every layer allowed the later one, Truck, lies on top; a
    // narrower mask must find Tile beneath it.
    box("Tile", {0, 0}, 8);
    box("Truck", {0, 0}, 3);
    const MaskCase& c = GetParam();
    BoxCollider2D* hit = Physics2D::overlapPoint(world, {2, 2}, c.mask);
    if (!c.found) {
        EXPECT_EQ(hit, nullptr);
    } else {
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().name(), c.found);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, Physics2DMaskTest,
                         ::testing::Values(MaskCase{"All", Physics2D::kAllLayers, "Truck"},
                                           MaskCase{"TilesOnly", 1 << 8, "Tile"},
                                           MaskCase{"TrucksOnly", 1 << 3, "Truck"},
                                           MaskCase{"Neither", 1 << 0, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, TopmostFollowsSortingOrderThenHierarchy) {
    auto* low = box("Low", {0, 0});
    box("Mid", {0, 0});
    box("Far", {100, 0});
    // With equal sorting orders the later object comes first. Far spans 95 to 105 and is not under
    // the point.
    EXPECT_EQ(names(Physics2D::overlapPointAll(world, {0, 0})),
              (std::vector<std::string>{"Mid", "Low"}));
    // A sorting order of 5 lifts Low above Mid, which has no sprite renderer, despite its earlier
    // place.
    low->gameObject().addComponent<eng::SpriteRenderer>()->setSortingOrder(5);
    EXPECT_EQ(Physics2D::overlapPoint(world, {0, 0}), low);
}

TEST_F(Physics2DTest, InactiveDisabledAndMissedCollidersDoNotCount) {
    box("Off", {0, 0})->setEnabled(false);
    box("Hidden", {0, 0})->gameObject().setActive(false);
    auto* offset = box("Offset", {0, 0});
    // The offset moves the box but not its object: it now spans 15 to 25 across, missing (0, 0)
    // and holding (24, 4).
    offset->setOffset({20, 0});
    EXPECT_EQ(Physics2D::overlapPoint(world, {0, 0}), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint(world, {24, 4}), offset);
}

TEST_F(Physics2DTest, RotatedBoxHitsInItsOwnFrame) {
    auto* c = box("Diamond", {0, 0});
    c->transform().setLocalRotation(45);
    EXPECT_EQ(Physics2D::overlapPoint(world, {0, 6.5f}), c);  // the tip reaches 7.07
    // An unrotated box would contain this point. Seen in the turned box's frame it lies 4.8 * √2 =
    // 6.79 along one axis, beyond the half size of 5.
    EXPECT_EQ(Physics2D::overlapPoint(world, {4.8f, 4.8f}), nullptr);
}

struct RayCase {
    const char* name;
    Vec2 origin, direction;
    float distance;
    // nullptr when the ray should hit nothing; hitDistance is then not looked at.
    const char* hit;
    float hitDistance;
};

class Physics2DRayTest : public Physics2DTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Physics2DRayTest, FirstBoxAlongTheRay) {
    box("Near", {20, 0});
    box("Far", {50, 0});
    const RayCase& c = GetParam();
    // Near's left face is at 20 - 5 = 15 and Far's right face at 55, hence 45 when coming from
    // 100. A direction of length 5 still gives 15, so distance is in world units. The diagonal
    // meets Near's corner (15, -5) after 5 * √2, a start inside a box gives 0, and a zero
    // direction hits nothing.
    eng::RaycastHit2D hit = Physics2D::raycast(world, c.origin, c.direction, c.distance);
    if (!c.hit) {
        EXPECT_FALSE(hit);
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4);
}

// Longer than any gap between the boxes and ray origins here, so reach matters only in the case
// that sets its own distance.
constexpr float kFar = 1000;

INSTANTIATE_TEST_SUITE_P(
    Rays, Physics2DRayTest,
    ::testing::Values(RayCase{"Right", {0, 0}, {1, 0}, kFar, "Near", 15},
                      RayCase{"UnnormalisedDirection", {0, 0}, {5, 0}, kFar, "Near", 15},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 10, nullptr, 0},
                      RayCase{"StartsInside", {20, 0}, {1, 0}, kFar, "Near", 0},
                      RayCase{"FromTheOtherSide", {100, 0}, {-1, 0}, kFar, "Far", 45},
                      RayCase{"PassesAbove", {0, 6}, {1, 0}, kFar, nullptr, 0},
                      RayCase{"Diagonal", {10, -10}, {1, 1}, kFar, "Near", 7.0710678f},
                      RayCase{"ZeroDirection", {0, 0}, {0, 0}, kFar, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2DTest, RaycastHonoursTheMask) {
    box("Near", {20, 0}, 2);
    box("Far", {50, 0}, 4);
    // Near stands in front but is on layer 2, so the ray passes through it to Far's left face at
    // 50 - 5 = 45.
    auto hit = Physics2D::raycast(world, {0, 0}, {1, 0}, kFar, 1 << 4);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit.point.x, 45, 1e-4);
}

}  // namespace
