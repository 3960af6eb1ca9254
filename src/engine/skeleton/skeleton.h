// One posed instance of a SkeletonData: bone transforms, what each slot
// shows and in which colour, and the active skin.
//
// Attachment lookup by name tries the active skin, then the data's
// "default" skin. setSkin keeps its own copy of the skin, so a skin that
// was combined on the fly may be dropped after the call. Changing skin:
//  - without a previous skin, each slot showing its set-up attachment or
//    nothing takes the new skin's attachment of the set-up name;
//  - with a previous skin, each slot showing an attachment that came from
//    the previous skin, or its set-up attachment, takes the new skin's
//    attachment of the same name;
// in both cases only when the new skin has one.
// Other slots keep what they show; setSlotsToSetupPose re-resolves them.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    const std::string& name() const { return data->name; }
    void setScale(float s) { scaleX = scaleY = s; }
    void setScale(float sx, float sy) {
        scaleX = sx;
        scaleY = sy;
    }
    void setToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    int index = 0;
    Color color;
    std::optional<Attachment> attachment;  // empty: shows nothing
    bool attachmentFromSkin = false;       // came from the active skin

    const std::string& name() const { return data->name; }
    const Attachment* getAttachment() const { return attachment ? &*attachment : nullptr; }
};

class Skeleton {
public:
    // A null data (a failed load) gives an empty skeleton, logged once.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    Color color;  // tints the whole skeleton

    const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }
    void setSkin(const Skin* newSkin);    // null: no skin; slots keep what they show
    bool setSkin(std::string_view name);  // unknown: false and a warning

    const Attachment* getAttachment(int slotIndex, std::string_view name) const;
    // Empty name clears the slot. Unknown slot or attachment: false, a
    // warning, and the slot is left as it is.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

private:
    void attach(Slot& slot, std::string_view name);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::optional<Skin> skin_;
};

}  // namespace eng
