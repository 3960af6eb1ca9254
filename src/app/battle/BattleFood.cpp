// Food flying from the board to the turn owner's avatar: every popped tile
// (and every tile pulled into a special) sends an icon of its food, after a
// random delay of up to 0.3 s, to the avatar's tray. The first frame of
// flight makes the avatar hold its tray and marks the stage as waiting to
// serve; each arrival lands on the tray (or bursts when the tray refuses
// it) and tries to serve. On campaign levels that count served meals only
// the food the head customer asked for flies, twice as fast, and counts at
// once.
#include "app/avatar/PlayerSpine.h"
#include "app/battle/BattleManager.h"
#include "app/battle/StageRandom.h"
#include "app/data/DataText.h"
#include "app/data/RemoteSettingsData.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {

namespace {

constexpr float kTrayOffsetX = 150;
constexpr float kTrayOffsetY = 225;
constexpr float kMaxDelay = 0.3f;
constexpr eng::Vec2 kFoodIconSize{100, 100};

int foodIndex(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return 0;
        case TileType::TileMeat:
            return 1;
        case TileType::TileVeg:
            return 3;
        case TileType::TileCandy:
            return 4;
        default:
            return 2;  // grain, and any other kind
    }
}

const char* foodSprite(int index) {
    static constexpr const char* kSprites[] = {
        "food/tile_dairy", "food/tile_meat", "food/tile_grain", "food/tile_veg", "food/tile_candy"};
    return kSprites[index];
}

}  // namespace

std::shared_ptr<const eng::Template> BattleManager::GetTileImage(TileType type) const {
    return foodTiles[static_cast<std::size_t>(foodIndex(type))];
}

eng::Color BattleManager::GetTileColor(TileType type) const {
    return foodColors[static_cast<std::size_t>(foodIndex(type))];
}

void BattleManager::TweenTileToPlayer(TileType type, eng::Vec2 worldPoint) {
    if (type == TileType::TileSinglePlayerDrop || !recipeCanvas) return;
    const PlayerManager* players = MatchContext::PlayersIn(world());
    Player* owner = players ? players->TurnOwner().get() : nullptr;
    float factor = 1;
    bool requested = false;
    if (owner) {
        Score& score = owner->Score();
        if (score.ObjectiveTotals().count(SinglePlayerObjectiveType::ServeMeals)) {
            if (type != score.GetCurrentCustomerRequest()) return;
            score.UpdateObjective(SinglePlayerObjectiveType::ServeMeals, 1);
            factor = 0.5f;
            requested = true;
        }
    }

    const int index = foodIndex(type);
    eng::GameObject* icon = nullptr;
    // Landed icons wait hidden for the next flight of their food.
    auto& spare = iconPool_[static_cast<std::size_t>(index)];
    while (!icon && !spare.empty()) {
        icon = spare.back().get();
        spare.pop_back();
    }
    if (icon) icon->setActive(true);
    if (!icon)
        if (const auto& tmpl = foodTiles[static_cast<std::size_t>(index)])
            icon = eng::instantiate(world(), *tmpl, &recipeCanvas->gameObject());
    if (!icon) {
        icon = world().createUIObject("FoodIcon", &recipeCanvas->gameObject());
        icon->rectTransform()->setSizeDelta(kFoodIconSize);
        auto* image = icon->addComponent<eng::Image>();
        image->setSprite(foodSprite(index));
        image->setRaycastTarget(false);
    }
    icon->transform().setLocalScale({0, 0, 1});
    const eng::Vec3 start = recipeCanvas->inverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    if (eng::RectTransform* rect = icon->rectTransform()) rect->setAnchoredPosition(start.xy());

    const bool local = owner ? owner->IsLocal() : true;
    const eng::Vec3 avatar = recipeCanvas->inverseTransformPoint(CurrentAvatarPosition());
    const eng::Vec2 end{avatar.x + (local ? kTrayOffsetX : -kTrayOffsetX), avatar.y + kTrayOffsetY};
    const eng::Vec3 endWorld = recipeCanvas->transformPoint({end.x, end.y, 0});

    tweeningFoodTiles_.emplace_back(icon);
    ++foodFlights_;
    const float delay = StageRandom::Float(0, kMaxDelay);
    const float duration = factor * CurrentRemoteSettings().GameplayFoodTweenSpeed();
    startRoutine(TweenToAnchoredPosition(
        icon, end, duration, nullptr, &tileScaleTweenCurve,
        [self = eng::Ref<BattleManager>(this), ref = eng::Ref<eng::GameObject>(icon), type,
         endWorld, requested] {
            if (!self) return;
            // The asked-for meal shows its success burst where it lands.
            if (requested) self->playServedBurst(type, endWorld);
            self->onFoodArrived(ref.get(), type, endWorld);
        },
        true, delay));
}

bool BattleManager::AddTileToTray(bool isTurnOwnerLocal, TileType type) {
    PlayerSpine* avatar = avatarOf(isTurnOwnerLocal);
    return avatar && avatar->SetFoodAttachment(type);
}

void BattleManager::onFoodArrived(eng::GameObject* icon, TileType type, eng::Vec3 endWorld) {
    if (!AddTileToTray(turnOwnerIsLocal(), type))
        if (VisualGrid* board = MatchContext::ViewIn(world()); board && icon)
            board->startRoutine(board->CreateBurstParticles(
                type, SpecialTileType::None,
                icon->transform().parent() ? &icon->transform().parent()->gameObject() : nullptr,
                SpecialTileType::None, 0, endWorld.x, endWorld.y, true));
    std::erase_if(tweeningFoodTiles_,
                  [icon](const eng::Ref<eng::GameObject>& t) { return !t || t.get() == icon; });
    if (icon) {
        icon->setActive(false);
        iconPool_[static_cast<std::size_t>(foodIndex(type))].emplace_back(icon);
    }
    TryServingCustomer();
}

}  // namespace app
