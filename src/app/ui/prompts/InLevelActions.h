// What the in-level prompts do to the running match: five more moves (the
// turn then counts as extended), a spent recipe ready again, the level
// ended at once, and the board's touch input locked while a prompt is over
// it. Each does nothing when no match is running.
#pragma once

namespace app::prompts {

inline constexpr int kExtraMoves = 5;

void ExtendLevelMoves();
void RefillRecipe(int slot);
void EndLevelNow();
void LockBoard(bool locked);

}  // namespace app::prompts
