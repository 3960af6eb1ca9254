#include "app/grid/view/BoardViewServices.h"

#include "app/data/Database.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/Player.h"
#include "app/states/GameStateGameplay.h"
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

void BoardViewServices::ModifyOwnSeasoningCount(SeasoningTileType seasoning, int count) {
    if (auto* record = Database::PlayerData()) record->ModifySeasoningCount(seasoning, count);
}

void BoardViewServices::UpdateObjective(SinglePlayerObjectiveType objective, float value) {
    if (Player* owner = board_ ? board_->TurnOwner() : nullptr)
        owner->Score().UpdateObjective(objective, value);
}

void BoardViewServices::Screenshake(eng::Transform* target, float duration, float magnitude,
                                    float dampingSpeed) {
    if (auto* state = GameStateGameplay::Instance())
        state->Screenshake(target, duration, magnitude, dampingSpeed);
}

// The battle stage and the recipe buttons take these once they fly food and
// trails; until then the board only starts them.
void BoardViewServices::TweenTileToPlayer(TileType, eng::Vec2) {}
void BoardViewServices::ExecuteCustomerServedParticle(TileType, eng::Vec3) {}
void BoardViewServices::CreateTileRecipeTrail(TileType, eng::Vec2) {}
void BoardViewServices::ClearedIceTile1P() {}

void BoardViewServices::PlayTileDropSound() {
    if (auto* sounds = pw::SoundManifest::Instance())
        pw::SoundExtensions::PlayRandomSfxFromArray(sounds->sfxTileDrop, 1);
}

}  // namespace app
