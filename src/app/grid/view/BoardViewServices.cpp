/*
 * Passes the effects of board playback on to whoever handles them: the turn owner, the saved
 * player record, the scene, the stage, the recipe trails, quests and sound. Board, stage and
 * recipes are plain pointers set from outside and not owned. Each call checks its receiver first,
 * so a missing one drops that effect without an error. The turn owner is looked up again for every
 * credit, which therefore goes to whoever holds the turn at that moment.
 */
#include "app/grid/view/BoardViewServices.h"

#include "app/data/Database.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/BoardScene.h"
#include "app/grid/view/BoardStage.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/quests/QuestTracker.h"
#include "pw/sound/SoundExtensions.h"
#include "pw/sound/SoundManifest.h"

namespace app {

void BoardViewServices::AddToTileInventory(const VirtualTile& tile) {
    if (Player* owner = board_ ? board_->TurnOwner() : nullptr) owner->AddToTileInventory(tile);
}

void BoardViewServices::AddToSeasoningInventory(SeasoningTileType seasoning) {
    if (Player* owner = board_ ? board_->TurnOwner() : nullptr)
        owner->AddToSeasoningInventory(seasoning);
}

// Does not look at the turn, so a caller that wants to credit local turns only has to check that
// itself.
void BoardViewServices::ModifyOwnSeasoningCount(SeasoningTileType seasoning, int count) {
    if (auto* record = Database::PlayerData()) record->ModifySeasoningCount(seasoning, count);
}

void BoardViewServices::UpdateObjective(SinglePlayerObjectiveType objective, float value) {
    if (Player* owner = board_ ? board_->TurnOwner() : nullptr)
        owner->Score().UpdateObjective(objective, value);
}

// The scene is reached through the view registered for the board's world. A null target is passed
// on, because it stops a running shake.
void BoardViewServices::Screenshake(eng::Transform* target, float duration, float magnitude,
                                    float dampingSpeed) {
    const VisualGrid* view = board_ ? MatchContext::ViewIn(board_->world()) : nullptr;
    if (BoardScene* scene = view ? view->Scene() : nullptr)
        scene->Screenshake(target, duration, magnitude, dampingSpeed);
}

void BoardViewServices::TweenTileToPlayer(TileType type, eng::Vec2 worldPosition) {
    if (stage_) stage_->TweenTileToPlayer(type, worldPosition);
}

void BoardViewServices::ExecuteCustomerServedParticle(TileType type, eng::Vec3 worldPosition) {
    if (stage_) stage_->ExecuteCustomerServedParticle(type, worldPosition);
}

// The trail starts from a 3D point, so the board point is placed at z 0: (40, 90) becomes (40, 90,
// 0).
void BoardViewServices::CreateTileRecipeTrail(TileType type, eng::Vec2 worldPosition) {
    if (recipes_) recipes_->CreateTileRecipeTrail(type, {worldPosition.x, worldPosition.y, 0});
}

void BoardViewServices::ClearedIceTile1P() {
    if (QuestTracker* quests = board_ ? board_->world().service<QuestTracker>() : nullptr)
        quests->ClearedIceTile1P();
}

void BoardViewServices::PlayTileDropSound() {
    if (auto* sounds = pw::SoundManifest::Instance())
        pw::SoundExtensions::PlayRandomSfxFromArray(sounds->sfxTileDrop, 1);
}

}  // namespace app
