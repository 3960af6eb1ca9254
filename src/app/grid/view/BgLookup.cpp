/*
 * Fills three maps, for sprite, rotation and padding, with one entry per border shape. One sprite
 * serves several directions: the shapes of a family follow each other in BgType, and a loop index
 * picks the enumerator, the angle and the padding together. The arrays below must therefore keep
 * the order of the enumerators.
 */
#include "app/grid/view/BgLookup.h"

namespace app {
namespace {

using P = BgLookup::PropType;
constexpr float kPad = 13;
// Twice kPad.
constexpr float kGrow = 26;

// Relies on consecutive enumerator values: at(BgEdgeUp, 2) is 1 + 2 = 3, which is BgEdgeLeft.
BgType at(BgType first, int offset) {
    return static_cast<BgType>(static_cast<int>(first) + offset);
}

}  // namespace

// The one place that writes the maps, so they hold the same keys. A second call for a shape
// replaces its entry.
void BgLookup::put(BgType type, const std::string& sprite, float rotation, Padding padding) {
    sprites_[type] = sprite;
    rotation_[type] = rotation;
    padding_[type] = std::move(padding);
}

// Clears first, so it can run again after the sprite paths change. The calls below cover each
// BgType value once, 47 in all.
void BgLookup::Build() {
    sprites_.clear();
    rotation_.clear();
    padding_.clear();
    const Sprites& s = sprites;
    const Padding both{{P::Width, kGrow}, {P::Height, kGrow}};
    // Four members of a family, in the order of their names: up, down, left, right
    // (or up-left, up-right, down-left, down-right).
    const std::array<float, 4> cornerX{-kPad, kPad, -kPad, kPad};
    // Paired with cornerX by index: entry 1, up-right, is (13, 13) and entry 2, down-left, is
    // (-13, -13).
    const std::array<float, 4> cornerY{kPad, kPad, -kPad, -kPad};

    // Gets an entry like the others, with no turn and an empty padding map, so a lookup finds it.
    put(BgType::BgBlank, s.empty, 0, {});

    const std::array<float, 4> edgeRot{270, 90, 0, 180};
    // The shift goes towards the named side, up being positive y. A property missing from a map
    // has no padding, so readers must allow for absent keys.
    const std::array<Padding, 4> edgePad{
        Padding{{P::YPos, kPad}, {P::Width, kGrow}}, Padding{{P::YPos, -kPad}, {P::Width, kGrow}},
        Padding{{P::XPos, -kPad}, {P::Width, kGrow}}, Padding{{P::XPos, kPad}, {P::Width, kGrow}}};
    for (int i = 0; i < 4; ++i)
        put(at(BgType::BgEdgeUp, i), s.edge, edgeRot[i], edgePad[i]);

    // The dotted corners and the single-dot blanks below reuse these angles.
    const std::array<float, 4> cornerRot{0, 270, 90, 180};
    for (int i = 0; i < 4; ++i)
        put(at(BgType::BgCornerUpLeft, i), s.corner, cornerRot[i],
            {{P::XPos, cornerX[i]}, {P::YPos, cornerY[i]}, {P::Width, kGrow}, {P::Height, kGrow}});

    put(BgType::BgTubeUpDown, s.tube, 0, {{P::Width, kGrow}});
    put(BgType::BgTubeLeftRight, s.tube, 90, {{P::Width, kGrow}});

    const std::array<float, 4> uturnRot{0, 180, 90, 270};
    // The up and right entries use 20 and 10 in place of kPad and kGrow, so this table cannot be
    // derived from the side alone.
    const std::array<Padding, 4> uturnPad{
        Padding{{P::YPos, 20}, {P::Width, kGrow}, {P::Height, 10}},
        Padding{{P::YPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, 20}, {P::Width, kGrow}, {P::Height, 10}}};
    for (int i = 0; i < 4; ++i)
        put(at(BgType::BgUturnUp, i), s.uturn, uturnRot[i], uturnPad[i]);

    put(BgType::BgBox, s.box, 0, both);

    // Here the shift runs along the edge: the up edge moves in x, where edgePad moves it in y.
    const std::array<Padding, 4> dotLeftPad{
        Padding{{P::XPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::YPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::YPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}}};
    // The same shifts as dotLeftPad with the sign turned round.
    const std::array<Padding, 4> dotRightPad{
        Padding{{P::XPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::YPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::YPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}}};
    // Fills five families in one pass; i = 2 writes BgEdgeLeftDotLeft, 16 + 2 = 18, with
    // edgeRot[2] = 0.
    for (int i = 0; i < 4; ++i) {
        put(at(BgType::BgEdgeUpDotLeft, i), s.edge_dot_bottom, edgeRot[i], dotLeftPad[i]);
        put(at(BgType::BgEdgeUpDotRight, i), s.edge_dot_top, edgeRot[i], dotRightPad[i]);
        put(at(BgType::BgEdgeUpDotBoth, i), s.edge_dot_both, edgeRot[i], both);
        put(at(BgType::BgCornerUpLeftDot, i), s.corner_dot, cornerRot[i], both);
        put(at(BgType::BgBlankDotUpLeft, i), s.empty_dot_corner, cornerRot[i],
            {{P::XPos, cornerX[i]}, {P::YPos, cornerY[i]}, {P::Width, kGrow}, {P::Height, kGrow}});
    }

    // The shifts of edgePad, with the height grown as well.
    const std::array<Padding, 4> sidePad{
        Padding{{P::YPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::YPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, -kPad}, {P::Width, kGrow}, {P::Height, kGrow}},
        Padding{{P::XPos, kPad}, {P::Width, kGrow}, {P::Height, kGrow}}};
    for (int i = 0; i < 4; ++i)
        put(at(BgType::BgBlankDotSideUp, i), s.empty_dot_sameside, uturnRot[i], sidePad[i]);

    // Two shapes cover both diagonals, the second being the same sprite turned by 90 degrees.
    put(BgType::BgBlankDotDiagonalUpLeft, s.empty_dot_diagonal, 0, both);
    put(BgType::BgBlankDotDiagonalUpRight, s.empty_dot_diagonal, 90, both);

    // Ordered by the corner that has no dot: up-left, up-right, down-left, down-right.
    const std::array<float, 4> threeRot{270, 180, 0, 90};
    for (int i = 0; i < 4; ++i)
        put(at(BgType::BgBlankDotThreeUpLeftMissing, i), s.empty_dot_threecorners, threeRot[i],
            both);

    put(BgType::BgBlankDotAllFour, s.empty_dot_allcorners, 0, both);
}

}  // namespace app
