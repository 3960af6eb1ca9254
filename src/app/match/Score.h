// One player's match score: the likes total (which decides two-player
// matches), the price of a match, where the gained likes are shown, the
// customer requests of single-player levels with ServeMeals, and the
// remaining amounts of the single-player objectives. Prices use the tuning in
// force (the host's copy online). Customer requests use the engine's own
// generator: they are not part of the lock-step state. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/data/FoodmojiData.h"
#include "app/data/TileType.h"
#include "app/grid/GridIndex.h"
#include "app/grid/GridTypes.h"
#include "engine/event.h"
#include "engine/math.h"

namespace app {

class Player;
class PlayerManager;
class VirtualTile;
class VirtualGrid;

class Score {
public:
    static constexpr int ActiveCustomerRequests = 3;
    using Requests = std::array<TileType, ActiveCustomerRequests>;

    // The owner leads to the match around the score (its turn cycle); a
    // score without one scores alone.
    explicit Score(Player* owner = nullptr) : owner_(owner) { Reset(); }

    eng::Event<float> OnTotalUpdate;
    eng::Event<const Requests&> OnNewCustomerRequest;
    eng::Event<SinglePlayerObjectiveType, float> OnObjectiveUpdate;
    // The computer opponent answers a big match with an emote (after a short
    // delay on a keyed timer).
    static inline eng::Event<FoodmojiType> OnComputerEmote;
    // Chance that the computer reacts; the computer's profile sets it.
    static inline float AnnoyanceLevel = 0;

    float Total() const { return total_; }
    void setTotal(float value);
    void Add(float value);
    // Empties the objectives and zeroes the total; requests are kept.
    void Reset();

    const std::map<SinglePlayerObjectiveType, float>& ObjectiveTotals() const {
        return objectiveTotals_;
    }
    void AddSinglePlayerObjective(SinglePlayerObjectiveType objective, float total);
    void UpdateObjective(SinglePlayerObjectiveType objective, float value);
    bool DidWinSinglePlayerLevel() const;

    // The price of a match. Tiles are read on the live board, whatever grid
    // the detection read.
    float GetScoreFromMatch(const std::vector<std::vector<GridIndex>>* matchSets,
                            const std::vector<std::shared_ptr<VirtualTile>>& matchedTiles,
                            float cascadeMultiplier, bool doResolutionStep) const;
    eng::Vec2 GetFloatingScoreSpawnPosition(
        const std::vector<std::shared_ptr<VirtualTile>>& matchedTiles) const;

    // Customer requests (ServeMeals only).
    const std::optional<Requests>& CustomerRequests() const { return requests_; }
    void EnqueueCustomerRequest();
    TileType GetCurrentCustomerRequest() const;
    void OverrideCustomerRequest(TileType type, int index);
    void NewCustomerRequest(int customerID);
    bool AnyCustomersRequesting(TileType type) const;
    // The engine generator's integer in [0, count); tests replace it.
    static inline std::function<int(int count)> customerDraw;

private:
    bool tracks(SinglePlayerObjectiveType objective) const {
        return objectiveTotals_.count(objective) != 0;
    }
    void rollComputerEmote(float result) const;
    // The owner's turn cycle; none without an owner or outside a match.
    PlayerManager* manager() const;

    Player* owner_ = nullptr;
    std::map<SinglePlayerObjectiveType, float> objectiveTotals_;
    float total_ = 0;
    std::optional<Requests> requests_;
};

}  // namespace app
