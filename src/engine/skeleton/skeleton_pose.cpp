/*
 * Turns timeline keys into bone and slot values, and bone values into matrices. applyState resets
 * the bones and lays each track's animation over them; computeWorldTransforms must come after it,
 * as it reads the values left in the bones, and regionCorners takes one of the resulting matrices.
 * Slots are not reset here, so what a timeline wrote to a slot stays until something else changes
 * it.
 */
#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/affine_trs.h"

namespace eng {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// Index of the last key at or before t; -1 before the first.
int keyAt(const std::vector<TimelineKey>& keys, double t) {
    // Needs keys sorted by time. With keys at 0 and 0.5, t = 0.2 gives 0 and t = 0.5 gives 1, as a
    // key counts from its exact time.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](double v, const TimelineKey& k) { return v < k.time; });
    return static_cast<int>(it - keys.begin()) - 1;
}

// Linear between the keys around t; the end keys hold outside them.
template <class Get>
auto sample(const std::vector<TimelineKey>& keys, double t, Get get) {
    // The list must not be empty, which callers check first. With angles 0 at 0 s and 30 at 0.5 s,
    // t = 0.2 gives f = 0.4 and an angle of 12.
    int i = keyAt(keys, t);
    if (i < 0) return get(keys.front());
    if (i + 1 >= static_cast<int>(keys.size())) return get(keys.back());
    const TimelineKey& a = keys[static_cast<size_t>(i)];
    const TimelineKey& b = keys[static_cast<size_t>(i) + 1];
    float f = b.time > a.time ? static_cast<float>((t - a.time) / (b.time - a.time)) : 1.0f;
    return get(a) * (1 - f) + get(b) * f;
}

// Has just the two operators sample() needs, so x and y are blended together after a single key
// search.
struct Pair {
    float x, y;
    Pair operator*(float s) const { return {x * s, y * s}; }
    Pair operator+(Pair o) const { return {x + o.x, y + o.y}; }
};

Color mix(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

}  // namespace

// Values are computed from the set-up pose, not from the bone's current one, so a second animation
// keying the same channel replaces the first and does not add to it. Channels without keys are
// left alone.
void applyAnimation(const AnimationData& animation, double time, Skeleton& skeleton) {
    auto& bones = skeleton.bones();
    for (const BoneTimeline& tl : animation.bones) {
        // Skips timelines that do not fit this skeleton, such as one with no bones.
        if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones.size()) continue;
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty())
            bone.rotation =
                setup.rotation + sample(tl.rotate, time, [](const TimelineKey& k) { return k.x; });
        auto xy = [](const TimelineKey& k) { return Pair{k.x, k.y}; };
        if (!tl.translate.empty()) {
            Pair p = sample(tl.translate, time, xy);
            bone.x = setup.x + p.x;
            bone.y = setup.y + p.y;
        }
        if (!tl.scale.empty()) {
            Pair p = sample(tl.scale, time, xy);
            bone.scaleX = setup.scaleX * p.x;
            bone.scaleY = setup.scaleY * p.y;
        }
    }
    auto& slots = skeleton.slots();
    for (const SlotTimeline& tl : animation.slots) {
        if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
        Slot& slot = slots[static_cast<size_t>(tl.slot)];
        if (!tl.attachment.empty()) {
            int i = keyAt(tl.attachment, time);
            // Before the first key the slot keeps what it shows.
            if (i >= 0) {
                const std::string& name = tl.attachment[static_cast<size_t>(i)].name;
                // Looked up by name at each call, so the same key shows the active skin's version.
                // An unknown name clears the slot, as an empty one does.
                const Attachment* a =
                    name.empty() ? nullptr : skeleton.getAttachment(tl.slot, name);
                if (a)
                    slot.attachment = *a;
                else
                    slot.attachment.reset();
            }
        }
        if (!tl.color.empty()) {
            // Key colours replace the slot's set-up colour; they are not multiplied with it.
            int i = keyAt(tl.color, time);
            const auto& keys = tl.color;
            if (i < 0)
                slot.color = keys.front().color;
            else if (i + 1 >= static_cast<int>(keys.size()))
                slot.color = keys.back().color;
            else {
                const TimelineKey& a = keys[static_cast<size_t>(i)];
                const TimelineKey& b = keys[static_cast<size_t>(i) + 1];
                float f = b.time > a.time ? static_cast<float>((time - a.time) / (b.time - a.time))
                                          : 1.0f;
                slot.color = mix(a.color, b.color, f);
            }
        }
    }
}

// Without the reset, a bone keyed by the previous animation but not by the current one would keep
// its last pose.
void applyState(const AnimationState& state, Skeleton& skeleton) {
    skeleton.setBonesToSetupPose();
    for (int t = 0; t < state.trackCount(); ++t)
        if (const TrackEntry* entry = state.getCurrent(t))
            applyAnimation(entry->animation(), entry->animationTime(), skeleton);
}

void computeWorldTransforms(Skeleton& skeleton, std::vector<Affine2>& out,
                            const LocalPoseHook& hook) {
    auto& bones = skeleton.bones();
    out.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& bone = bones[i];
        // The hook edits the bone itself, so its change stays in the skeleton until the bones are
        // next reset.
        if (hook) hook(bone);
        Affine2 local =
            rotateScaleTranslate(bone.rotation, bone.scaleX, bone.scaleY, bone.x, bone.y);
        int parent = bone.data->parent;
        // The parent's matrix is ready because parents have smaller indices. The product applies
        // the local transform first, then the parent's.
        out[i] = parent >= 0 && static_cast<size_t>(parent) < i
                     ? out[static_cast<size_t>(parent)] * local
                     : local;
    }
}

// Rotates about the region's centre, shifts by its offset, then applies the bone. A plain 64 by 64
// region starts at (-32, -32) in bone space.
std::array<Vec2, 4> regionCorners(const Attachment& region, const Affine2& bone) {
    float r = region.rotation * kDegrees;
    float cs = std::cos(r), sn = std::sin(r);
    float hw = region.width / 2, hh = region.height / 2;
    auto at = [&](float lx, float ly) {
        Vec3 p{region.x + lx * cs - ly * sn, region.y + lx * sn + ly * cs, 0};
        return bone.apply(p).xy();
    };
    return {at(-hw, -hh), at(-hw, hh), at(hw, hh), at(hw, -hh)};
}

}  // namespace eng
