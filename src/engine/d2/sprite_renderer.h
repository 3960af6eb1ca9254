// A sprite in the world, drawn under the screen-space UI. Sprites paint by
// sorting order, then hierarchy order (later on top). Size is in world
// units with the pivot at the centre; the draw list maps world units to
// screen units through a given transform (identity: one unit, one point).
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/runtime_pictures.h"
#include "engine/transform.h"

namespace eng {

class World;

class SpriteRenderer : public Component {
public:
    const std::string& sprite() const { return sprite_; }
    // A picture made at run time ("picture:...") is held while it is shown.
    void setSprite(std::string path);
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool on) { flipY_ = on; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;
    void appendDraw(DrawList& list, const Affine2& worldToScreen) const;

private:
    std::string sprite_;
    PictureHandle picture_;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
    Vec2 size_{100, 100};
};

// Active-and-enabled sprites, back to front.
std::vector<SpriteRenderer*> spritesInDrawOrder(World& world);
void appendSprites(World& world, DrawList& list, const Affine2& worldToScreen = {});

}  // namespace eng
