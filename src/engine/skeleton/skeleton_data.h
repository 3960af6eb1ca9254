// Shared, read-only description of a skeleton: bones, slots, skins,
// animations and event definitions. Many Skeleton / AnimationState
// instances share one SkeletonData.
//
// Our file format (<name>.skel.json); every list is an array of objects:
//   {
//     "bones": [ {"name": "root"},
//                {"name": "body", "parent": "root", "x": 0, "y": 12,
//                 "rotation": 0, "scaleX": 1, "scaleY": 1} ],
//     "slots": [ {"name": "tile", "bone": "body", "attachment": "meat",
//                 "color": "ffffffff"} ],
//     "skins": [ {"name": "default",
//                 "attachments": { "tile": { "meat": {"type": "region",
//                     "path": "tiles/meat", "width": 64, "height": 64} } } } ],
//     "events": [ {"name": "burst_effect", "int": 0, "float": 0, "string": ""} ],
//     "animations": [ {"name": "tile_pop", "duration": 0.5,
//                      "events": [ {"name": "burst_effect", "time": 0.2} ]} ]
//   }
// Rules: names are unique within their list; a bone's parent, when given,
// is listed before it (a bone without one is a root); the slot order is
// the drawing order; "color" is RRGGBB or RRGGBBAA hex (default white);
// bone transform fields default to the identity; attachment "type" is
// "region" (default) or "mesh", and "path" defaults to the attachment's
// name; an animation's "duration" (seconds, default 0) must not be
// negative; each animation event names an entry of "events", lies within
// 0..duration, and takes that entry's int / float / string payload for the
// fields it leaves out. Only names and references are required; every
// list may be missing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/skeleton/skin.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;  // index into SkeletonData::bones, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment; empty for none
    Color color;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One firing of an event inside an animation, payload already resolved.
struct AnimationEvent {
    std::string name;
    double time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A timeline key: rotate keys use x as the angle (degrees); translate and
// scale keys use x and y; colour keys use color; attachment keys use name
// (empty: the slot shows nothing). Values between keys are linear; before
// the first key and after the last the end key holds.
struct TimelineKey {
    double time = 0;
    float x = 0, y = 0;
    Color color;
    std::string name;
};

// Rotate and translate add to the bone's set-up pose; scale multiplies it.
struct BoneTimeline {
    int bone = 0;
    std::vector<TimelineKey> rotate, translate, scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<TimelineKey> attachment, color;
};

struct AnimationData {
    std::string name;
    double duration = 0;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData;

struct SkeletonDataResult {
    std::shared_ptr<const SkeletonData> data;  // null on error
    std::string error;
    bool ok() const { return data != nullptr; }
    explicit operator bool() const { return ok(); }
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<AnimationData> animations;

    // Parses the format above. On error logs it (with sourceName) and
    // returns it in the result.
    static SkeletonDataResult fromJson(std::string_view text, std::string_view sourceName = {});

    const Skin* defaultSkin() const { return findSkin("default"); }
    const Skin* findSkin(std::string_view skinName) const;
    const AnimationData* findAnimation(std::string_view animationName) const;
    const SlotData* findSlot(std::string_view slotName) const;
    const BoneData* findBone(std::string_view boneName) const;
    const EventData* findEvent(std::string_view eventName) const;
    int findSlotIndex(std::string_view slotName) const;  // -1 when absent
    int findBoneIndex(std::string_view boneName) const;
};

}  // namespace eng
