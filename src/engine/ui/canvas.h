// Root of a UI tree. A root canvas (no enabled canvas above it) covers the
// screen: its rect is the draw list's screen size, lower-left at the origin.
// A nested canvas is drawn with its parent unless it overrides the sort order.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

// Final: finding the canvas on an object compares the exact type.
class Canvas final : public Component {
public:
    // Before everything else, so the frame's rects already have the screen size.
    static constexpr int kExecutionOrder = -1000;

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Nested canvases only: sort by their own order instead of the parent's.
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }

    bool isRootCanvas() const;
    // Own sort order, or that of the canvas it is drawn with.
    int effectiveSortOrder() const;
    // A root canvas or a nested one with its own sort order: a batch of its own.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting_; }

    void awake() override;
    void onEnable() override { fitScreen(); }
    void update() override { fitScreen(); }

    // Gives a root canvas the screen's size and position; no-op for nested ones.
    void fitScreen();

private:
    // The screen size and, from this rect up, every transform's own
    // values, as the last fit left them: while they stay the same, a fit
    // would write what is already there.
    bool stillFitted(Vec2 screen) const;
    void recordFit(Vec2 screen);
    std::vector<std::uint32_t> fitted_;

    int sortOrder_ = 0;
    bool overrideSorting_ = false;
};

// The nearest enabled canvas at or above the object (null: not under any canvas).
Canvas* canvasOf(const GameObject& obj);

}  // namespace eng
