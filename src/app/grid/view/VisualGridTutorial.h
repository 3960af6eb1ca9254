// The tutorial board view: the two-player board of a kingdom's first match
// (kingdom 0's lessons, and those of kingdoms 2 and 4). While a swipe
// lesson shows, only its scripted swipe gets through: a left swipe from
// (2, 1) in kingdom 0, a down swipe from (3, 3) in kingdoms 2 and 4; the
// coin-flip and turn-timer lessons take no board input at all. On the
// tutorial popup's events it lifts the lesson's tiles above the popup, starts
// the first turn once the coin-flip lesson is over and charges the first
// recipe for the recipe lesson. From the recipe lesson on it is the
// two-player board.
//
// The scripted swipe waits, like any swipe, until the board has played its
// pending actions; a player with no recipe gets no charge.
#pragma once

#include <functional>

#include "app/data/TUTORIAL_STEP.h"
#include "app/grid/view/VisualGridPvp.h"
#include "engine/subscription.h"

namespace app {

class Player;

class VisualGridTutorial : public VisualGridPvp {
public:
    // The sorting order of lifted tiles and blocks, and the one restored.
    static constexpr int TOP_LAYER = 29;
    static constexpr int kTileLayer = 11;

    // The saved tutorial step; the player record's when not set.
    std::function<TUTORIAL_STEP()> savedStep;
    // The current kingdom; the player record's when not set.
    std::function<int()> savedKingdom;

    ~VisualGridTutorial() override;
    void awake() override;

    void BeginTutorialStep();
    void CompleteTutorialStep();
    void OnEventInput(pw::INPUT_TYPE type, bool pressed) override;
    void CheckInput(pw::INPUT_TYPE type, bool pressed, int x, int y);

    // The recipe lesson's charge: the first recipe's needs, colour by colour
    // (meat, plants, dairy, grains, candy), each scaled by the level's cost
    // multiplier and rounded half to even, as model tiles into the player's
    // tile inventory. Nothing without a recipe.
    static void ChargeFirstRecipe(Player& player);

private:
    TUTORIAL_STEP step() const;
    int kingdom() const;
    void lift(int x, int y, bool block = false);
    void lower(int x, int y);

    eng::Subscription begin_;
    eng::Subscription complete_;
};

}  // namespace app
