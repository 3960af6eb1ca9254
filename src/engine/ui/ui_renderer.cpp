/*
 * Builds the frame's draw list from sprites, canvases and effects, appended in that order. For
 * canvases, each graphic adds its own commands, which then receive its clip rect.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/d2/effects_draw.h"
#include "engine/d2/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_order.h"
#include "engine/world.h"

namespace eng {

void appendCanvases(World& world, DrawList& list) {
    for (Graphic* g : graphicsInDrawOrder(world)) {
        float alpha = groupStateOf(g->gameObject()).alpha;
        if (alpha <= 0 || g->alpha() <= 0) continue;
        // A graphic may add several commands or none. If the list held 10 and it adds 3, only
        // indices 10 to 12 get its clip.
        size_t first = list.commands.size();
        g->appendDraw(list, alpha);
        if (std::optional<Rect> clip = clipRectOf(*g))
            for (size_t i = first; i < list.commands.size(); ++i) {
                list.commands[i].clipped = true;
                list.commands[i].clip = *clip;
            }
    }
}

void buildDrawList(World& world, const Affine2& worldToScreen) {
    DrawList& list = world.drawList();
    list.clear();
    appendSprites(world, list, worldToScreen);
    appendCanvases(world, list);
    appendEffects(world, list, worldToScreen);
}

}  // namespace eng
