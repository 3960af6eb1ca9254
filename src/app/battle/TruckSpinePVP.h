// The least the shell needs of a truck's animated stage figure: the results
// stage sets its tier (with its idle playing) and shows its truck's recipes.
// The truck's skeleton, tiers and recipe pictures replace this.
#pragma once

#include "app/data/TruckData.h"
#include "engine/component.h"

namespace app {

class TruckSpinePVP : public eng::Component {
public:
    // Lets truck templates name the component ("TruckSpinePVP").
    static void registerType();

    void SetTier(int tier, bool playIdle) {
        tier_ = tier;
        idle_ = playIdle;
    }
    void SetRecipeSprites(const TruckData& truck) { truckId_ = truck.id; }

    int tier() const { return tier_; }
    bool idle() const { return idle_; }
    int recipesOfTruck() const { return truckId_; }

private:
    int tier_ = 0;
    bool idle_ = false;
    int truckId_ = -1;
};

}  // namespace app
