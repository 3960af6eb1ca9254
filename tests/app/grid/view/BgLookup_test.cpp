// The border-shape tables of hand-made layouts.
#include <gtest/gtest.h>

#include "app/grid/view/BgLookup.h"
#include "engine/world.h"

namespace {

using app::BgLookup;
using app::BgType;
using P = BgLookup::PropType;

class BgLookupTables : public ::testing::Test {
protected:
    // The world must be declared before the lookup, whose initializer creates its object in that
    // world; members are initialized in the order they are declared.
    eng::World world;
    BgLookup* lookup = world.createObject("Board")->addComponent<BgLookup>();
};

TEST_F(BgLookupTables, EveryShapeHasAnEntryInAllThree) {
    // Casting each number to a shape relies on the enum running from 0 to kBgTypeCount - 1 without
    // gaps. A shape added without its table entries fails here under its number.
    for (int i = 0; i < app::kBgTypeCount; ++i) {
        const auto type = static_cast<BgType>(i);
        EXPECT_TRUE(lookup->BgSprites().count(type)) << i;
        EXPECT_TRUE(lookup->BgRotation().count(type)) << i;
        EXPECT_TRUE(lookup->BgPaddingProperties().count(type)) << i;
    }
    // The blank shape has an entry with no properties in it, so at() finds it and does not throw.
    EXPECT_TRUE(lookup->BgPaddingProperties().at(BgType::BgBlank).empty());
}

TEST_F(BgLookupTables, FamiliesTakeTheirSpriteRotationAndPadding) {
    struct Case {
        BgType type;
        std::string sprite;
        float rotation;
        BgLookup::Padding padding;
    };
    // The expected sprites are read from the component itself, so the cases check which sprite a
    // shape takes and not what that sprite is called.
    const BgLookup::Sprites& s = lookup->sprites;
    // The cases take one shape from each sprite family, turned to different sides. A property that
    // needs no change is left out and not listed as 0: the downward edge has a YPos of -13 and a
    // Width of 26 but no XPos or Height.
    for (const Case& c : {
             Case{BgType::BgEdgeDown, s.edge, 90, {{P::YPos, -13}, {P::Width, 26}}},
             Case{BgType::BgCornerDownRight,
                  s.corner,
                  180,
                  {{P::XPos, 13}, {P::YPos, -13}, {P::Width, 26}, {P::Height, 26}}},
             Case{BgType::BgTubeLeftRight, s.tube, 90, {{P::Width, 26}}},
             Case{BgType::BgUturnRight,
                  s.uturn,
                  270,
                  {{P::XPos, 20}, {P::Width, 26}, {P::Height, 10}}},
             Case{BgType::BgEdgeRightDotLeft,
                  s.edge_dot_bottom,
                  180,
                  {{P::YPos, 13}, {P::Width, 26}, {P::Height, 26}}},
             Case{BgType::BgEdgeUpDotRight,
                  s.edge_dot_top,
                  270,
                  {{P::XPos, 13}, {P::Width, 26}, {P::Height, 26}}},
             Case{BgType::BgBlankDotSideLeft,
                  s.empty_dot_sameside,
                  90,
                  {{P::XPos, -13}, {P::Width, 26}, {P::Height, 26}}},
             Case{BgType::BgBlankDotThreeUpLeftMissing,
                  s.empty_dot_threecorners,
                  270,
                  {{P::Width, 26}, {P::Height, 26}}},
             Case{BgType::BgBlankDotAllFour,
                  s.empty_dot_allcorners,
                  0,
                  {{P::Width, 26}, {P::Height, 26}}},
         }) {
        // Failure messages show the shape as its enum number.
        const int i = static_cast<int>(c.type);
        EXPECT_EQ(lookup->BgSprites().at(c.type), c.sprite) << i;
        EXPECT_FLOAT_EQ(lookup->BgRotation().at(c.type), c.rotation) << i;
        // Compares the padding as a whole, so a surplus property fails the case just as a missing
        // or wrong one does.
        EXPECT_EQ(lookup->BgPaddingProperties().at(c.type), c.padding) << i;
    }
}

}  // namespace
