// A truck of the inventory: unlocked, owned, its upgrade level (1 to the
// remote maximum) and tier (the number of recipe slots), the equipped
// recipes (slot 0 the truck's own recipe for the built-in trucks), and the
// kingdom where it idles, with the collection of a finished idle run when it
// moves.
#pragma once

#include <vector>

#include "app/data/save/LevelledItemSaveData.h"

namespace app {

struct TruckData;

class TruckSaveData final : public LevelledItemSaveData<TruckSaveData> {
public:
    static constexpr int TotalRecipeSlots = 3;
    // Above this id a truck keeps no own recipe in slot 0.
    static constexpr int kLastBuiltInTruckId = 100;

    TruckSaveData() { Initialize(); }
    explicit TruckSaveData(int itemId) { construct(itemId); }

    // A default truck still locked unlocks here, through the setter.
    bool Unlocked() override;

    static int CalculateTier(int level);

    const std::vector<int>& RecipeIDs() const { return recipeIDs; }
    // Appends while a slot of the tier is free; otherwise opens the
    // already-equipped or the all-slots prompt and changes nothing.
    void EquipRecipe(int recipeId);
    // Refuses (with a log line) the slot-0 recipe and one not equipped.
    void UnequipRecipe(int recipeId);

    int AssignedKingdomID() const { return assignedKingdomID; }
    void setAssignedKingdomID(int kingdomId) {
        assignedKingdomID = kingdomId;
        setIsDirty(true);
    }
    // The assigned kingdom has an idle run pending or uncollected.
    bool IsIdling() const;
    // Moves the truck to an unlocked kingdom, collecting a finished run of
    // the target and of the truck's old kingdom on the way; a run still
    // going opens the finish-now prompt instead. The caller frees the
    // target's previous truck first.
    void AssignToKingdom(int kingdomId);
    // Frees the assigned kingdom (its truck becomes -1) and the truck.
    void UnequipFromCurrentKingdom();

    // Coins of one idle run in the assigned kingdom.
    int CalculateIdlePayout() const { return IdlePayout(level, assignedKingdomID); }
    // Base reward x level x the kingdom's rewards factor, in float, rounded
    // half to even. Every idle harvest pays this, moved truck or not.
    static int IdlePayout(int level, int kingdomId);

    // The truck's static record; null (with an error) when the manifest lacks it.
    const TruckData* ManifestData() const;

    void Initialize() override {
        LevelledItemSaveData::Initialize();
        assignedKingdomID = -1;
        recipeIDs.clear();
    }
    // For a truck of the manifest: its own recipe in slot 0 (built-in
    // trucks), and the default trucks unlocked, quietly.
    void Validate() override;

    ENG_FIELDS_BASE(CollectionItemSaveData, level, recipeIDs, assignedKingdomID)

private:
    friend class LevelledItemSaveData<TruckSaveData>;
    // Levels go up to the remote MaxTruckLevel; an upgrade plays the level's clip.
    static int maxLevel();
    static void playUpgrade(int level);
    static collection::ItemKind eventKind();

    // Pays a finished run of the kingdom, or opens the finish-now prompt
    // (about promptKingdomId) while it is still going (false: stop).
    bool collectFinishedRun(int kingdomId, int promptKingdomId);

    std::vector<int> recipeIDs;
    int assignedKingdomID = -1;
};

}  // namespace app
