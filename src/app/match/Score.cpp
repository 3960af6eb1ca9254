/*
 * Keeps a running total and the remaining objective amounts, prices matches and manages a
 * three-slot request queue, raising events as these change. Every change of the total passes
 * through setTotal, so listeners hear each one. Pricing is separate from scoring:
 * GetScoreFromMatch only returns a number, and the total moves when Add is called. The request
 * queue comes into being when the ServeMeals objective is added. Board, turn owner and online
 * state are reached through manager(), which may be null.
 */
#include "app/match/Score.h"

#include <algorithm>

#include "app/common/AppState.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/MatchOnline.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/ScreenPulse.h"
#include "app/quests/QuestTracker.h"
#include "engine/random.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"

namespace app {

PlayerManager* Score::manager() const {
    return owner_ ? owner_->Manager() : nullptr;
}

void Score::setTotal(float value) {
    total_ = value;
    OnTotalUpdate.raise(total_);
}

void Score::Add(float value) {
    // Comes before the early returns, so single-player scores and scores without an owner still
    // count and announce their total.
    setTotal(total_ + value);
    if (AppState::isSinglePlayerFlow) return;
    PlayerManager* manager = this->manager();
    if (!manager || !manager->TurnOwner()) return;
    const PlayerPtr& other = manager->OtherPlayer();
    const float otherTotal = other ? other->Score().Total() : 0;
    // The total compared is that of OtherPlayer(), not this score's own. With a threshold of 1000
    // the pulse starts at 900 but not at 899. Each further Add that meets the condition starts it
    // again from the fade-in.
    if (manager->GetWinThreshold() - otherTotal <= 100 && !manager->TurnOwner()->IsLocal())
        if (ScreenPulse* pulse = manager->Pulse()) {
            pulse->ChangeColor({0.9647059f, 0.0627451f, 0.28627452f, 1});
            pulse->StartPulse();
        }
}

void Score::Reset() {
    objectiveTotals_.clear();
    setTotal(0);
}

void Score::AddSinglePlayerObjective(SinglePlayerObjectiveType objective, float total) {
    // Stored before the request is queued, because EnqueueCustomerRequest returns early while
    // ServeMeals is not in the map. Adding an objective twice replaces its amount.
    objectiveTotals_[objective] = total;
    if (objective == SinglePlayerObjectiveType::ServeMeals) EnqueueCustomerRequest();
}

void Score::UpdateObjective(SinglePlayerObjectiveType objective, float value) {
    // The front slot is blanked even if the objective is already at 0; the next
    // EnqueueCustomerRequest shifts the blank out.
    if (objective == SinglePlayerObjectiveType::ServeMeals && requests_)
        (*requests_)[0] = TileType::TileBlank;
    auto it = objectiveTotals_.find(objective);
    if (it == objectiveTotals_.end() || it->second == 0) return;
    // Clamped at zero: 3 left minus 5 gives 0, not -2. Once at 0 an objective raises no further
    // updates.
    it->second = std::max(0.0f, it->second - value);
    OnObjectiveUpdate.raise(objective, it->second);
}

bool Score::DidWinSinglePlayerLevel() const {
    // Also true when no objectives are set, as all_of holds for an empty range.
    return std::all_of(objectiveTotals_.begin(), objectiveTotals_.end(),
                       [](const auto& entry) { return entry.second <= 0; });
}

float Score::GetScoreFromMatch(const std::vector<std::vector<GridIndex>>* matchSets,
                               const std::vector<std::shared_ptr<VirtualTile>>& matchedTiles,
                               float cascadeMultiplier, bool doResolutionStep) const {
    PlayerManager* manager = this->manager();
    const MatchOnline* online = manager ? manager->Online() : nullptr;
    const RemoteGameplayData& tune = MatchOnline::TuningOf(online);
    const VirtualGrid* board = manager ? manager->Board() : nullptr;
    // Quests count only sets that resolve: pricing a candidate move is no match.
    const bool localOwner =
        doResolutionStep && manager && manager->TurnOwner() && manager->TurnOwner()->IsLocal();
    float result = 0;
    std::vector<GridIndex> covered;
    if (matchSets)
        for (const auto& set : *matchSets) {
            float base = 0;
            std::vector<TileType> kinds;
            for (GridIndex at : set) {
                const VirtualTilePtr tile = board ? board->TileAt(at) : nullptr;
                // The special kind is tested first, so a tile that also has seasoning takes the
                // special price. Outside a resolution step the extra 1000 or 500 makes a candidate
                // match with such tiles price higher than it will score. A cell without a tile, or
                // a missing board, counts as a plain tile.
                if (tile && tile->IsSpecialTile())
                    base += tune.TileBaseScoreSpecial() + (doResolutionStep ? 0.0f : 1000.0f);
                else if (tile && tile->HasSeasoning())
                    base += tune.TileBaseScoreSeasoning() + (doResolutionStep ? 0.0f : 500.0f);
                else
                    base += tune.TileBaseScore();
                if (localOwner && tile) {
                    const auto v = static_cast<int>(tile->Type);
                    // Only type values 0 to 4 are reported to the quests, each once per set
                    // however many tiles share it.
                    if (v >= 0 && v <= 4 &&
                        std::find(kinds.begin(), kinds.end(), tile->Type) == kinds.end())
                        kinds.push_back(tile->Type);
                }
            }
            if (localOwner && !kinds.empty())
                if (QuestTracker* quests = manager->Quests()) quests->MatchContainsTileTypes(kinds);
            const float n = static_cast<float>(set.size());
            // The factor grows by a half for each tile beyond three. With a multiplier of 0, three
            // tiles give 0 + 1 + 0 = 1 and five give 0 + 1 + 1 = 2, applied to a base that is
            // itself the sum over the tiles.
            result += (cascadeMultiplier + 1 + (n - 3) * 0.5f) * base;
            covered.insert(covered.end(), set.begin(), set.end());
        }
    for (const auto& tile : matchedTiles) {
        // Tiles already priced in a set are skipped here; the rest add their base price without
        // the set factor.
        if (ContainsIndex(covered, tile->Index)) continue;
        if (tile->IsSpecialTile())
            result += tune.TileBaseScoreSpecial() + (doResolutionStep ? 0.0f : 1000.0f);
        else
            result += tune.TileBaseScore();
    }
    if (result >= 100 && !(online && online->IsActive())) rollComputerEmote(result);
    return result;
}

void Score::rollComputerEmote(float) const {
    const float r = pw::Random::randomFloat(0, 1, pw::Random::kDefaultSession);
    // A level of 0.3 lets about three rolls in ten through.
    if (r > AnnoyanceLevel) return;
    const float delay = pw::Random::randomFloat(0.25f, 0.75f, pw::Random::kDefaultSession);
    // The score may be gone when the timer fires; the match's world is not.
    const PlayerManager* owner = manager();
    const MatchContext* match = owner ? owner->Match() : nullptr;
    eng::World* world = match ? &match->world() : nullptr;
    pw::Timer::start(
        [world] {
            // Looked up when the timer fires, so the emote depends on whose turn it is then, not
            // on whose turn it was when the match was priced.
            const PlayerManager* manager = world ? MatchContext::PlayersIn(*world) : nullptr;
            const bool localTurn =
                manager && manager->TurnOwner() && manager->TurnOwner()->IsLocal();
            if (!localTurn) {
                OnComputerEmote.raise(FoodmojiType::Silly);
                return;
            }
            static constexpr FoodmojiType kUpset[] = {FoodmojiType::Angry, FoodmojiType::Anxious,
                                                      FoodmojiType::Sad};
            OnComputerEmote.raise(pw::Random::randomObject(pw::Random::kDefaultSession, kUpset));
        },
        delay, "");
}

eng::Vec2 Score::GetFloatingScoreSpawnPosition(
    const std::vector<std::shared_ptr<VirtualTile>>& matchedTiles) const {
    if (matchedTiles.empty()) return {0, 0};
    const PlayerManager* manager = this->manager();
    const VirtualGrid* board = manager ? manager->Board() : nullptr;
    if (!board) return {0, 0};
    GridIndex at = matchedTiles.front()->Index;
    if (matchedTiles.size() > 1) {
        std::vector<GridIndex> indices;
        for (const auto& t : matchedTiles)
            indices.push_back(t->Index);
        // The first two indices give the direction: (2,4) and (3,4) differ in x and pass true,
        // (2,4) and (2,5) pass false.
        at = board->GetMiddleIndex(indices, indices[0].x != indices[1].x, false);
    }
    return board->view().CellAnchoredPosition(at);
}

void Score::EnqueueCustomerRequest() {
    if (!tracks(SinglePlayerObjectiveType::ServeMeals)) return;
    // The queue moves one slot forward: A, B, C becomes B, C and a new draw in slot 2.
    if (requests_) {
        (*requests_)[0] = (*requests_)[1];
        (*requests_)[1] = (*requests_)[2];
        NewCustomerRequest(2);
    } else {
        // The optional must hold a value before the draws, since NewCustomerRequest returns
        // without writing when it is empty.
        requests_ = Requests{TileType::TileDairy, TileType::TileDairy, TileType::TileDairy};
        for (int slot = 0; slot < ActiveCustomerRequests; ++slot)
            NewCustomerRequest(slot);
    }
    OnNewCustomerRequest.raise(*requests_);
}

TileType Score::GetCurrentCustomerRequest() const {
    if (!tracks(SinglePlayerObjectiveType::ServeMeals) || !requests_) return TileType::TileBlank;
    return (*requests_)[0];
}

void Score::OverrideCustomerRequest(TileType type, int index) {
    if (!requests_ || index < 0 || index >= ActiveCustomerRequests) return;
    (*requests_)[static_cast<std::size_t>(index)] = type;
    OnNewCustomerRequest.raise(*requests_);
}

void Score::NewCustomerRequest(int customerID) {
    if (!requests_ || customerID < 0 || customerID >= ActiveCustomerRequests) return;
    auto draw = [] { return customerDraw ? customerDraw(5) : eng::Random::range(0, 5); };
    int a = draw();
    // Redrawn once at most, so a repeat becomes less likely but can still occur; the loop-free
    // form also always ends.
    if (AnyCustomersRequesting(static_cast<TileType>(a))) a = draw();
    (*requests_)[static_cast<std::size_t>(customerID)] = static_cast<TileType>(a);
}

bool Score::AnyCustomersRequesting(TileType type) const {
    return requests_ && std::find(requests_->begin(), requests_->end(), type) != requests_->end();
}

}  // namespace app
