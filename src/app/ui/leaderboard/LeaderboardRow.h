// One player row of a kingdom leaderboard list: rank, name, stars, the
// profile picture and the row's look (the local player's row has its own).
// A drag that starts on a row and moves more than 2 units vertically is
// handed to the list so it scrolls; the row tracks whether the pointer is
// over it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ui/pointer_handler.h"

namespace eng {
class CanvasGroup;
class Image;
class Label;
class ScrollRect;
}  // namespace eng

namespace app {

class LeaderboardRow : public eng::Component, public eng::IPointerHandler {
public:
    eng::Image* profileImage = nullptr;
    eng::Image* cellOverlay = nullptr;
    eng::Label* rankText = nullptr;
    eng::Label* nameText = nullptr;
    eng::Label* scoreText = nullptr;
    eng::CanvasGroup* canvasGroup = nullptr;

    void SetProfileImage(const std::string& sprite);
    void SetCellImage(const std::string& sprite);
    void SetTexts(const std::string& rank, const std::string& name, const std::string& score);
    // The row's contents shown (1) or hidden (0); the local player's row
    // stays hidden while the intro overlay stands in for it.
    void SetAlpha(float alpha);
    float Alpha() const;
    bool FlagOver() const { return flagOver_; }
    bool FlagPassDragUp() const { return flagPassDragUp_; }

    void update() override;

    bool wantsDrag() const override { return true; }
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;

    static void registerType();

private:
    eng::ScrollRect* list() const;

    bool flagOver_ = false;
    bool flagPassDragUp_ = false;
};

}  // namespace app
