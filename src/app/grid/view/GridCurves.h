// Tween settings of the board animations: the swap curve and its duration,
// the drop curve (falls and refills) and the two curves of a tile flying
// into a new special. The board's settings file fills them.
#pragma once

#include "app/grid/view/BoardViewSettings.h"
#include "engine/component.h"
#include "engine/curve.h"

namespace app {

class GridCurves : public eng::Component {
public:
    void SetFrom(const BoardViewSettings& s) {
        tileSwapAnimCurve_ = s.tileSwapAnimCurve;
        cellSwapTweenDuration_ = s.cellSwapTweenDuration;
        tileDropAnimCurve_ = s.tileDropAnimCurve;
        tileMoveToSpecialAnimCurve_ = s.tileMoveToSpecialAnimCurve;
        tileScaleToSpecialAnimCurve_ = s.tileScaleToSpecialAnimCurve;
    }

    const eng::AnimationCurve& TileSwapAnimCurve() const { return tileSwapAnimCurve_; }
    float CellSwapTweenDuration() const { return cellSwapTweenDuration_; }
    const eng::AnimationCurve& TileDropAnimCurve() const { return tileDropAnimCurve_; }
    const eng::AnimationCurve& TileMoveToSpecialAnimCurve() const {
        return tileMoveToSpecialAnimCurve_;
    }
    const eng::AnimationCurve& TileScaleToSpecialAnimCurve() const {
        return tileScaleToSpecialAnimCurve_;
    }

private:
    eng::AnimationCurve tileSwapAnimCurve_ = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    float cellSwapTweenDuration_ = 0.25f;
    eng::AnimationCurve tileDropAnimCurve_ = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileMoveToSpecialAnimCurve_ = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    eng::AnimationCurve tileScaleToSpecialAnimCurve_ = eng::AnimationCurve::linear(0, 0, 1, 1);
};

}  // namespace app
