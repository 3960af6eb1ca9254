/*
 * Lays out a level's objective counters and keeps them and the customers' speech bubbles in step
 * with the match. Initialize subscribes to the local player's score and then builds the row from
 * the current level; from there score events reach the displays through objectiveList_, keyed by
 * objective kind. Bubbles are made just for a level with a ServeMeals objective, and hasBubbles_
 * gates the code that moves, fills or sparkles them. The score callbacks capture this, so they are
 * cleared both in onDestroy and in the destructor.
 */
#include "app/singleplayer/SinglePlayerObjectivesUI.h"

#include <cmath>
#include <string>

#include "app/battle/BattleManager.h"
#include "app/battle/CustomerSpine.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"

namespace app {

namespace {

// A remaining amount as the counter shows it: whole amounts plainly, a
// fractional one (likes) rounded up, so that only a true zero ticks it off.
std::string objectiveAmountText(float remaining) {
    if (remaining <= 0) return "0";
    return std::to_string(static_cast<long long>(std::ceil(remaining)));
}

// Sets one colour on the object and its whole subtree, replacing the colours the parts had.
// Objects without a Graphic are passed over, but their children are still visited.
void tintBubble(eng::GameObject* object, eng::Color colour) {
    if (auto* graphic = object->getComponent<eng::Graphic>()) graphic->setColor(colour);
    for (eng::Transform* child : object->transform().children())
        tintBubble(&child->gameObject(), colour);
}

}  // namespace

void SinglePlayerObjectivesUI::Initialize() {
    InitializedStandIn::Initialize();
    const PlayerManager* players = MatchContext::PlayersIn(world());
    if (players && players->LocalPlayer())
        InitPlayerScores(players->LocalPlayer());
    else
        eng::Log::warning("[SinglePlayerObjectivesUI](Initialize) No local player to follow");
    PopulateObjectives();
}

void SinglePlayerObjectivesUI::InitPlayerScores(const PlayerPtr& player) {
    // Dropping the old subscriptions first lets the row switch players without hearing the former
    // one, or the same one twice. A null player then leaves nothing followed.
    unsubscribe();
    if (!player) return;
    localPlayer_ = player;
    Score& score = player->Score();
    scoreSubscriptions_.subscribe(score.OnObjectiveUpdate,
                                  [this](SinglePlayerObjectiveType type, float left) {
                                      OnLocalPlayerScoreUpdate(type, left);
                                  });
    scoreSubscriptions_.subscribe(
        score.OnNewCustomerRequest,
        [this](const Score::Requests& requests) { OnNewCustomerRequest(requests); });
}

void SinglePlayerObjectivesUI::unsubscribe() {
    scoreSubscriptions_.clear();
    localPlayer_.reset();
}

void SinglePlayerObjectivesUI::PopulateObjectives() {
    objectiveList_.clear();
    const LevelManager* levels = world().service<LevelManager>();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    if (!level || !screenRect || !pieces.counter) return;
    const float width = screenRect->rectTransform()->size().x;
    // A width of 1000 starts x at -500 + 150 = -350, with the next counters at -150 and 50.
    // Skipped entries do not advance it, so they leave no gap.
    float x = -width / 2 + kFirstFromLeft;
    const auto& objectives = level->SinglePlayerObjectives();
    auto place = [&](eng::GameObject* piece) {
        piece->rectTransform()->setAnchoredPosition({x, kRowY});
        // Drawn behind the earlier counters.
        piece->transform().setSiblingIndex(0);
    };
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        const Grid::SinglePlayerObjAndValue& entry = objectives[i];
        if (entry.objective == SinglePlayerObjectiveType::None ||
            entry.objective == SinglePlayerObjectiveType::MoveLimit)
            continue;
        // One counter per kind, should a level list one twice.
        if (objectiveList_.count(entry.objective)) continue;
        const Piece kind = i == 0                       ? Piece::Left
                           : i + 1 == objectives.size() ? Piece::Right
                                                        : Piece::Middle;
        eng::GameObject* piece = pieces.counter(screenRect, kind);
        if (!piece) continue;
        place(piece);
        auto* display = piece->getComponent<SinglePlayerObjectiveDisplay>();
        // A piece without a display still takes its place in the row but gets no updates.
        if (display) {
            objectiveList_[entry.objective] = display;
            display->SetupObjectiveDisplay(entry.objective, std::to_string(entry.value), 0);
        }
        x += kSpacing;
        if (entry.objective == SinglePlayerObjectiveType::ServeMeals && !hasBubbles_) makeBubbles();
    }
    // x has already moved past the lone counter, so the cap lands one spacing to its right.
    if (objectiveList_.size() == 1)
        if ((cap_ = pieces.counter(screenRect, Piece::Cap))) place(cap_);
}

void SinglePlayerObjectivesUI::makeBubbles() {
    if (!pieces.speechBubble) return;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* bubble = pieces.speechBubble(screenRect);
        if (!bubble) return;
        bubble->setName(bubble->name() + std::to_string(i));
        if (i > 0) {
            // The two rear bubbles shrink through their size, a width of 200 becoming 170, which
            // leaves the scale free for hiding and showing a bubble.
            eng::Vec2 size = bubble->rectTransform()->sizeDelta();
            bubble->rectTransform()->setSizeDelta(size * kRearBubbleScale);
            tintBubble(bubble, speechBubbleInactive);
        }
        speechBubbles_[static_cast<std::size_t>(i)] = bubble;
    }
    // Reached only once three bubbles are made, so a set flag means the array was filled.
    hasBubbles_ = true;
}

void SinglePlayerObjectivesUI::update() {
    if (!hasBubbles_) return;
    const PlayerManager* players = MatchContext::PlayersIn(world());
    if (!players || !players->TurnOwner()) return;
    const BattleManager* stage = battle ? battle : MatchContext::BattleIn(world());
    if (!stage) return;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* bubble = speechBubbles_[static_cast<std::size_t>(i)];
        const CustomerSpine* customer = stage->GetCustomerAt(i);
        if (!bubble || !customer) continue;
        // Starting again from the customer's position each frame keeps the lift of 360 from adding
        // up. The position is set in world space and the lift in the bubble's anchored units,
        // hence the two steps.
        bubble->transform().setPosition(customer->transform().position());
        eng::Vec2 at = bubble->rectTransform()->anchoredPosition();
        bubble->rectTransform()->setAnchoredPosition({at.x, at.y + kBubbleAboveCustomer});
    }
}

void SinglePlayerObjectivesUI::OnNewCustomerRequest(const Score::Requests& requests) {
    if (!hasBubbles_) return;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* bubble = speechBubbles_[static_cast<std::size_t>(i)];
        if (!bubble) continue;
        const TileType wanted = requests[static_cast<std::size_t>(i)];
        if (wanted == TileType::TileBlank)
            bubble->transform().setLocalScale({0, 0, 1});
        else
            SetSpeechBubbleIcon(i, wanted);
    }
}

void SinglePlayerObjectivesUI::SetSpeechBubbleIcon(int index, TileType type) {
    if (index < 0 || index > 2 || !hasBubbles_) return;
    eng::GameObject* bubble = speechBubbles_[static_cast<std::size_t>(index)];
    if (!bubble) return;
    // A customer with no wish shrank the bubble to nothing; a new wish
    // brings it back.
    bubble->transform().setLocalScale({1, 1, 1});
    const auto& children = bubble->transform().children();
    if (children.empty()) return;
    // The tile type's number doubles as the child index: with 7 children there are 6 icons, and
    // type 4 picks child 4. The icons are first moved far away rather than deactivated, so a
    // number past the last icon leaves the bubble without a picture.
    const std::size_t icons = children.size() - 1;  // the last one is the sparkle
    for (std::size_t c = 0; c < icons; ++c)
        children[c]->setLocalPosition({0, 100000, 0});
    const int wanted = static_cast<int>(type);
    if (wanted >= 0 && static_cast<std::size_t>(wanted) < icons)
        if (eng::RectTransform* icon =
                children[static_cast<std::size_t>(wanted)]->gameObject().rectTransform())
            icon->setAnchoredPosition({0, 5});
}

void SinglePlayerObjectivesUI::OnLocalPlayerScoreUpdate(SinglePlayerObjectiveType type,
                                                        float remaining) {
    if (type == SinglePlayerObjectiveType::ServeMeals && hasBubbles_ && speechBubbles_[0]) {
        const auto& children = speechBubbles_[0]->transform().children();
        if (!children.empty())
            if (auto* sparkle = children.back()->gameObject().getComponent<eng::ParticleSystem>())
                sparkle->play();
    }
    // A kind without a counter, such as the move limit, is simply not found. The amount passed on
    // is what is still to do, not what was just gained.
    auto it = objectiveList_.find(type);
    if (it != objectiveList_.end() && it->second)
        it->second->UpdateScore(objectiveAmountText(remaining));
}

}  // namespace app
