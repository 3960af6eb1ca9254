// The computer's ranking and choice pinned on fixed boards with specials,
// seasonings and blocks: any change to the look-ahead or its pricing that
// moves a price or reorders the list shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>

#include "../grid/BoardFixture.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/Score.h"

namespace {

using app::AIMoveChoice;
using app::GridIndex;
using board_test::BoardFixture;

// Writes each move as from-to:price with a trailing space, such as "45-46:30 " for (4,5) to (4,6)
// at 30. Coordinates are printed without a separator, so they stay readable only on boards of at
// most ten cells a side.
std::string describeRanking(const std::vector<AIMoveChoice::Ranked>& ranked) {
    std::string out;
    char one[64];
    for (const auto& r : ranked) {
        // %g drops trailing zeros but keeps six significant digits, so prices of a million or more
        // would lose precision in the pinned text.
        std::snprintf(one, sizeof one, "%d%d-%d%d:%g ", r.move[0].x, r.move[0].y, r.move[1].x,
                      r.move[1].y, static_cast<double>(r.score));
        out += one;
    }
    return out;
}

// A field left out of an entry takes the default given here, but an empty brace in the table gives
// the enum's zero value instead, so the table counts on None and NONE being zero.
struct Planted {
    GridIndex at;
    app::SpecialTileType special = app::SpecialTileType::None;
    app::SeasoningTileType seasoning = app::SeasoningTileType::None;
    app::BlockType block = app::BlockType::NONE;
};

struct RankingCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Planted> planted;
    std::string ranking;
    // The first "def" draw after the ranking.
    float nextDef;
    // With skill 0.6 and the draws 0.7, 0.9, 0.1: the rank-2 move.
    std::string chosen;
};

class AIMoveRankingTest : public BoardFixture {
public:
    void use(const RankingCase& c) {
        setRows(c.rows);
        level.LevelCreatorSetAllData(1, 1, 500, 1, {}, static_cast<int>(c.rows[0].size()),
                                     static_cast<int>(c.rows.size()), {}, {}, 0, 0, 0, 0, {}, {});
        for (const Planted& p : c.planted) {
            // A reference to the cell's own pointer, so assigning to it replaces the tile on the
            // board.
            auto& tile = board->GetVirtualCellAt(p.at)->virtualTile;
            if (p.special != app::SpecialTileType::None)
                tile = std::make_shared<app::VirtualTile>(tile->Type, p.at, p.special);
            // Builds a fresh tile from the type alone, so an entry naming both a special and a
            // seasoning would end up with the seasoning tile; each entry names one of them.
            if (p.seasoning != app::SeasoningTileType::None)
                tile = std::make_shared<app::VirtualTile>(tile->Type, p.at, p.seasoning);
            if (p.block != app::BlockType::NONE) setBlock(p.at, p.block);
        }
    }
    app::Grid::LevelData level;
    app::Grid::TileTable tiles = app::Grid::TileTable::Default();
};

// The first two cases share their rows, so the difference in their rankings comes from the planted
// tiles: 45-46 rises from 30 to 1045 and 62-63 from 30 to 535. Among equal prices the order of the
// first list is kept, as 45-46, 13-23, 11-12, 34-44 show.
const RankingCase kCases[] = {
    {"plain 8x8",
     {"DMGVCDMG", "MGVCDMGV", "GVDDCGVC", "VCDMGVCD", "CDMGVCDM", "DMGGDDMG", "MGVCDMGV",
      "GVCDMGVC"},
     {},
     "45-46:30 62-63:30 13-23:30 30-40:30 11-12:30 34-44:30 36-46:30 ",
     0.754385293f,
     "13-23:0 "},
    {"specials, seasonings and ice",
     {"DMGVCDMG", "MGVCDMGV", "GVDDCGVC", "VCDMGVCD", "CDMGVCDM", "DMGGDDMG", "MGVCDMGV",
      "GVCDMGVC"},
     {{{2, 5}, app::SpecialTileType::Horizontal},
      {{3, 2}, app::SpecialTileType::Vertical},
      {{4, 2}, {}, app::SeasoningTileType::Basil},
      {{6, 6}, {}, app::SeasoningTileType::Ketchup},
      {{0, 0}, {}, {}, app::BlockType::ICE},
      {{5, 4}, {}, {}, app::BlockType::ICE},
      {{7, 7}, app::SpecialTileType::Burst}},
     "45-46:1045 13-23:1045 11-12:1045 34-44:1045 62-63:535 30-40:535 36-46:30 ",
     0.900710464f,
     "11-12:0 "},
    {"a small board",
     {"DDMDD", "MMDMM", "GVGVG", "VGVGV", "DCDDC"},
     {{{2, 4}, app::SpecialTileType::Square}, {{1, 0}, {}, app::SeasoningTileType::Gravy}},
     "23-24:2230 21-22:60 11-12:60 31-32:60 ",
     0.304005176f,
     "11-12:0 "},
};

TEST_F(AIMoveRankingTest, RankingAndChoiceArePinned) {
    // Each price of 100 or more rolls the computer's emote from "def"; with
    // no annoyance that is one draw and no emote.
    const float annoyance = app::Score::AnnoyanceLevel;
    app::Score::AnnoyanceLevel = 0;
    for (const RankingCase& c : kCases) {
        use(c);
        AIMoveChoice choice(*board, level, tiles);
        const auto ranked = choice.RankMoves();
        EXPECT_EQ(describeRanking(ranked), c.ranking) << c.name;
        // Read after the ranking and before the choice: one roll more or fewer while pricing
        // shifts the session and changes this value. It also uses up a draw itself.
        EXPECT_EQ(pw::Random::random(pw::Random::kDefaultSession), c.nextDef) << c.name;
        std::deque<float> draws{0.7f, 0.9f, 0.1f};
        // At skill 0.6 the draws 0.7 and 0.9 pass ranks 0 and 1, and 0.1 takes rank 2; in the
        // plain case that is 13-23.
        const auto move = choice.ChooseSwap(0.6f, [&draws] {
            // An empty list answers 0, which takes the rank at hand at once.
            const float v = draws.empty() ? 0.0f : draws.front();
            if (!draws.empty()) draws.pop_front();
            return v;
        });
        ASSERT_TRUE(move) << c.name;
        // The chosen move carries no price, so it is wrapped with 0 and the expected text ends in
        // ":0 ".
        EXPECT_EQ(describeRanking({{*move, 0}}), c.chosen) << c.name;
    }
    app::Score::AnnoyanceLevel = annoyance;
}

}  // namespace
