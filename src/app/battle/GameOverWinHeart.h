// One heart of the likes meter's win finale. Made at the meter's end
// marker as a child of the target cell's view, it tilts by a random angle
// and flies to the cell's centre in FlightSeconds along two curves (x eases
// in, y eases out, so the path bends); on landing it calls back. When the
// meter takes it, DoDestroyTileLogic clears the target's row or column as a
// special tile of that kind would, through one grid action, then drops the
// board; the recipes' swipe animation runs along the line. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/grid/GridIndex.h"
#include "app/grid/GridTypes.h"
#include "app/grid/VirtualCell.h"
#include "engine/component.h"
#include "engine/math.h"

namespace eng {
class Template;
}

namespace app {

class VirtualGrid;

class GameOverWinHeart : public eng::Component {
public:
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kMaxTilt = 70;

    GridIndex index;
    SpecialTileType specialType = SpecialTileType::Vertical;
    // The line's swipe; the recipes' board animation when unset.
    std::shared_ptr<const eng::Template> lineEffect;

    void start() override;
    void update() override;

    // Sets the target and the line kind (drawn from "def"), then flies.
    void TweenToCell(GridIndex cell, std::function<void()> landed);
    bool landed() const { return landed_; }
    // Its line's swipe was started.
    bool lineEffectPlayed() const { return lineEffectPlayed_; }

    // The row or column of the target is cleared; false when the board has
    // nothing there to clear.
    bool DoDestroyTileLogic();

    // The tile the line's swipe starts at: the first present, unlocked one
    // of the target's column from the bottom or of its row from the left.
    static VirtualTilePtr LineEffectStart(const VirtualGrid& board, GridIndex target,
                                          SpecialTileType type);

    static float CurveX(float p) { return p * p; }
    static float CurveY(float p) { return 1 - (1 - p) * (1 - p); }

private:
    void playLineEffect(const VirtualGrid& board);

    std::function<void()> landedHandler_;
    eng::Vec3 from_{};
    float elapsed_ = 0;
    bool flying_ = false;
    bool landed_ = false;
    bool lineEffectPlayed_ = false;
};

}  // namespace app
