// Border shapes of the cells of a hand-made layout: per shape a sprite, a
// rotation about the screen normal and paddings in canvas units (which do
// not scale with the cell size).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/component.h"

namespace app {

// The order matters: BgLookup::Build reaches the members of a family by adding 0 to 3 to its first
// value. A new shape must not split a family, and it needs an entry in Build.
enum class BgType : std::int32_t {
    BgBlank = 0,
    BgEdgeUp,
    BgEdgeDown,
    BgEdgeLeft,
    BgEdgeRight,
    BgCornerUpLeft,
    BgCornerUpRight,
    BgCornerDownLeft,
    BgCornerDownRight,
    // The tubes have two members, not four, and are written one by one.
    BgTubeUpDown,
    BgTubeLeftRight,
    BgUturnUp,
    BgUturnDown,
    BgUturnLeft,
    BgUturnRight,
    BgBox,
    BgEdgeUpDotLeft,
    BgEdgeDownDotLeft,
    BgEdgeLeftDotLeft,
    BgEdgeRightDotLeft,
    BgEdgeUpDotRight,
    BgEdgeDownDotRight,
    BgEdgeLeftDotRight,
    BgEdgeRightDotRight,
    BgEdgeUpDotBoth,
    BgEdgeDownDotBoth,
    BgEdgeLeftDotBoth,
    BgEdgeRightDotBoth,
    BgCornerUpLeftDot,
    BgCornerUpRightDot,
    BgCornerDownLeftDot,
    BgCornerDownRightDot,
    BgBlankDotUpLeft,
    BgBlankDotUpRight,
    BgBlankDotDownLeft,
    BgBlankDotDownRight,
    BgBlankDotSideUp,
    BgBlankDotSideDown,
    BgBlankDotSideLeft,
    BgBlankDotSideRight,
    BgBlankDotDiagonalUpLeft,
    BgBlankDotDiagonalUpRight,
    // Named after the one corner without a dot.
    BgBlankDotThreeUpLeftMissing,
    BgBlankDotThreeUpRightMissing,
    BgBlankDotThreeDownLeftMissing,
    BgBlankDotThreeDownRightMissing,
    BgBlankDotAllFour,
};
// Has to be kept in step by hand: the last value, BgBlankDotAllFour, is 46, and counting from 0
// makes 47.
inline constexpr int kBgTypeCount = 47;

// Owns the lookup tables and offers them read-only. They are empty until awake() or Build() has
// run.
class BgLookup : public eng::Component {
public:
    // Keys of a padding map; a shape lists only the properties it changes.
    enum class PropType : std::int32_t { Width = 0, Height = 1, XPos = 2, YPos = 3 };
    using Padding = std::map<PropType, float>;

    // The fifteen border sprites; paths of the board's sprite sheet.
    struct Sprites {
        // Defaults that can be replaced before awake().
        std::string box = "Board/bg_box", corner = "Board/bg_corner",
                    corner_dot = "Board/bg_corner_dot", edge = "Board/bg_edge",
                    edge_dot_both = "Board/bg_edge_dot_both",
                    edge_dot_bottom = "Board/bg_edge_dot_bottom",
                    edge_dot_top = "Board/bg_edge_dot_top", empty = "Board/bg_empty",
                    empty_dot_allcorners = "Board/bg_empty_dot_allcorners",
                    empty_dot_corner = "Board/bg_empty_dot_corner",
                    empty_dot_diagonal = "Board/bg_empty_dot_diagonal",
                    empty_dot_sameside = "Board/bg_empty_dot_sameside",
                    empty_dot_threecorners = "Board/bg_empty_dot_threecorners",
                    tube = "Board/bg_tube", uturn = "Board/bg_uturn";
    };

    // Build copies these paths into the table, so a later change shows only after another Build().
    Sprites sprites;

    void awake() override { Build(); }
    // Rebuilds the three tables from `sprites`.
    void Build();

    // The three maps share their keys, so a shape found in one is found in the others. Build
    // clears them, which ends the validity of references to single entries.
    const std::map<BgType, std::string>& BgSprites() const { return sprites_; }
    const std::map<BgType, float>& BgRotation() const { return rotation_; }
    const std::map<BgType, Padding>& BgPaddingProperties() const { return padding_; }

private:
    // Takes the padding by value and moves it into the map.
    void put(BgType type, const std::string& sprite, float rotation, Padding padding);

    // Changed together and only through Build and put.
    std::map<BgType, std::string> sprites_;
    std::map<BgType, float> rotation_;
    std::map<BgType, Padding> padding_;
};

}  // namespace app
