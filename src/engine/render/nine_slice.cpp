/*
 * Cuts one quad into a 3 by 3 grid and appends a sprite command for each cell. The cuts are worked
 * out twice, as fractions of the box's edges and as texture coordinates. Both sets share their
 * indices, so each cell gets its own part of the image. The sprite's size is a divisor and must
 * not be zero.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace eng {

void appendNineSlice(DrawList& list, const DrawCommand& base, const SpriteRef& sprite) {
    const Vec2 origin = base.corners[0];
    const Vec2 across = base.corners[3] - base.corners[0];
    const Vec2 up = base.corners[1] - base.corners[0];
    const float width = std::hypot(across.x, across.y);
    const float height = std::hypot(up.x, up.y);
    float left = sprite.border[0], bottom = sprite.border[1], right = sprite.border[2],
          top = sprite.border[3];
    // Corners never overlap: a box narrower than its borders squeezes them.
    if (left + right > width && left + right > 0) {
        // Borders of 30 and 10 in a box 20 wide give k = 0.5, so they become 15 and 5 and meet at
        // 0.75 of the width; the middle column is then empty.
        float k = width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > height && bottom + top > 0) {
        float k = height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    // A box without width takes the cuts 0, 0, 1, 1, which avoids dividing by zero.
    const float xs[4] = {0, width > 0 ? left / width : 0, width > 0 ? 1 - right / width : 1, 1};
    const float ys[4] = {0, height > 0 ? bottom / height : 0, height > 0 ? 1 - top / height : 1, 1};
    const Rect& uv = sprite.uv;
    // These use the unsqueezed borders: a squeezed corner still shows all of its art, only
    // smaller.
    const float us[4] = {uv.x, uv.x + uv.width * (sprite.border[0] / sprite.size.x),
                         uv.xMax() - uv.width * (sprite.border[2] / sprite.size.x), uv.xMax()};
    const float vs[4] = {uv.y, uv.y + uv.height * (sprite.border[1] / sprite.size.y),
                         uv.yMax() - uv.height * (sprite.border[3] / sprite.size.y), uv.yMax()};
    auto at = [&](float fx, float fy) { return origin + across * fx + up * fy; };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            DrawCommand cmd = base;
            cmd.kind = DrawCommand::Kind::Sprite;
            cmd.texture = sprite.texture;
            // Each slice starts as a copy of base, so a partial fill would otherwise be carried
            // into all nine.
            cmd.fillAmount = 1;
            cmd.corners[0] = at(xs[col], ys[row]);
            cmd.corners[1] = at(xs[col], ys[row + 1]);
            cmd.corners[2] = at(xs[col + 1], ys[row + 1]);
            cmd.corners[3] = at(xs[col + 1], ys[row]);
            cmd.uv = {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            if (row + col > 0) cmd.debugName.clear();  // one name per element
            list.commands.push_back(std::move(cmd));
        }
}

}  // namespace eng
