/*
 * Turns a SkeletonAnimation's current pose into draw commands. awake() looks the animation up;
 * each appendDraw applies its state to the skeleton, computes the bone transforms into world_ and
 * pushes one command for each visible region slot. world_ is scratch space, mutable because the
 * drawing method is const.
 */
#include "engine/ui/skeleton_graphic.h"

#include "engine/game_object.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/world.h"

namespace eng {

void SkeletonGraphic::awake() {
    Graphic::awake();
    // Set on awake, so a value given before then is overwritten.
    setRaycastTarget(false);
    animation_ = getComponent<SkeletonAnimation>();
}

void SkeletonGraphic::appendDraw(DrawList& list, float groupAlpha) const {
    SkeletonAnimation* anim = animation_.get();
    // The reference is empty if the animation was added after awake() or has been destroyed. This
    // const method can't store what it finds, so the lookup repeats on each draw until then.
    if (!anim) anim = gameObject().getComponent<SkeletonAnimation>();
    if (!anim || !anim->valid()) return;
    Skeleton& skeleton = anim->skeleton();
    // The state has to be applied first, since the world transforms are computed from the skeleton
    // it poses.
    applyState(anim->state(), skeleton);
    computeWorldTransforms(skeleton, world_, localPose);

    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Affine2 toScreen = rt->localToWorld();
    SpriteAtlas* atlas = world().service<SpriteAtlas>();
    // The group's fade touches only alpha: 0.8 for the skeleton, 0.5 for the element and 0.5 for
    // the group make 0.2, which a slot at 0.5 halves to 0.1.
    const Color tint{skeleton.color.r * color().r, skeleton.color.g * color().g,
                     skeleton.color.b * color().b, skeleton.color.a * color().a * groupAlpha};
    for (const Slot& slot : skeleton.slots()) {
        const Attachment* a = slot.getAttachment();
        if (!a || a->type != AttachmentType::Region || a->width <= 0 || a->height <= 0) continue;
        const Color c{tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b,
                      tint.a * slot.color.a};
        if (c.a <= 0) continue;
        DrawCommand cmd;
        cmd.debugName = gameObject().name();
        cmd.color = c;
        auto corners = regionCorners(*a, world_[static_cast<size_t>(slot.data->bone)]);
        for (size_t i = 0; i < 4; ++i)
            cmd.corners[i] = toScreen.apply(Vec3{corners[i].x, corners[i].y, 0}).xy();
        const SpriteRef* ref = nullptr;
        // An empty path, or a reference the atlas doesn't hold, counts as missing. Without an
        // atlas, or for a path that is no reference, the path itself is passed on as the texture.
        bool missing = a->path.empty();
        if (!missing && atlas && SpriteAtlas::isReference(a->path)) {
            ref = atlas->find(a->path);
            missing = ref == nullptr;
        }
        if (missing) {
            cmd.kind = DrawCommand::Kind::Rect;
        } else {
            cmd.kind = DrawCommand::Kind::Sprite;
            cmd.texture = ref ? ref->texture : a->path;
            if (ref) cmd.uv = ref->uv;
        }
        list.commands.push_back(std::move(cmd));
    }
}

}  // namespace eng
