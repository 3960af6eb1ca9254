// What the in-level prompts do to the running match: five more moves (the
// turn then counts as extended), a spent recipe ready again, the level
// ended at once, and the board's touch input locked while a prompt is over
// it. Each acts on the match of the prompt's world and does nothing when no
// match is running there.
#pragma once

namespace eng {
class World;
}

namespace app::prompts {

inline constexpr int kExtraMoves = 5;

void ExtendLevelMoves(const eng::World& world);
void RefillRecipe(const eng::World& world, int slot);
void EndLevelNow(const eng::World& world);
void LockBoard(const eng::World& world, bool locked);

}  // namespace app::prompts
