/*
 * Holds the posed state of one skeleton: bones and slots that point into shared setup data, plus
 * an optional current skin. Attachment names are resolved through the current skin first and then
 * the data's default skin, and the result is copied into the slot. Each slot also remembers
 * whether its attachment came from the current skin, which decides what a later skin change may
 * replace.
 */
#include "engine/skeleton/skeleton.h"

#include <string>

#include "engine/log.h"

namespace eng {

void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) {
        Log::error("[Skeleton] No skeleton data; using an empty skeleton");
        data_ = std::make_shared<const SkeletonData>();
    }
    // Bones and slots point into vectors owned by the shared data, which this object keeps alive.
    // The pointers and slot indices must be set before the setup pose is applied, because that
    // step reads them.
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].index = static_cast<int>(i);
    }
    setToSetupPose();
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

// Without a previous skin, slots that are empty or show their setup attachment look up the setup
// name. With one, slots showing something from the old skin or their setup attachment look up the
// name they show now, and empty slots stay empty. A slot showing "cap" from the old skin takes the
// new skin's "cap", or keeps its present one if there is none.
void Skeleton::setSkin(const Skin* newSkin) {
    if (!newSkin) {
        // Slots hold their own copies, so they go on showing what they had.
        skin_.reset();
        for (Slot& s : slots_)
            s.attachmentFromSkin = false;
        return;
    }
    if (skin_ && newSkin == &*skin_) return;
    Skin copy = *newSkin;
    bool hadSkin = skin_.has_value();
    for (Slot& slot : slots_) {
        const std::string& setup = slot.data->attachment;
        bool showsSetup = slot.attachment && slot.attachment->name == setup;
        std::string name;
        if (!hadSkin) {
            if (!slot.attachment || showsSetup) name = setup;
        } else if (slot.attachment && (slot.attachmentFromSkin || showsSetup)) {
            name = slot.attachment->name;
        }
        const Attachment* a = name.empty() ? nullptr : copy.getAttachment(slot.index, name);
        if (a) {
            slot.attachment = *a;
            slot.attachmentFromSkin = true;
        } else {
            slot.attachmentFromSkin = false;  // what it shows is not the new skin's
        }
    }
    skin_ = std::move(copy);
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* s = data_->findSkin(name);
    if (!s) {
        Log::warning("[Skeleton] Skin not found: " + std::string(name));
        return false;
    }
    setSkin(s);
    return true;
}

// The pointer may lead into the current skin's copy, so it must not be kept across a skin change.
const Attachment* Skeleton::getAttachment(int slotIndex, std::string_view name) const {
    if (skin_) {
        if (const Attachment* a = skin_->getAttachment(slotIndex, name)) return a;
    }
    const Skin* fallback = data_->defaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, name) : nullptr;
}

void Skeleton::attach(Slot& slot, std::string_view name) {
    if (name.empty()) {
        slot.attachment.reset();
        slot.attachmentFromSkin = false;
        return;
    }
    // The skin is asked separately first, because the combined lookup does not tell which of the
    // two skins answered.
    const Attachment* fromSkin = skin_ ? skin_->getAttachment(slot.index, name) : nullptr;
    const Attachment* a = fromSkin ? fromSkin : getAttachment(slot.index, name);
    if (a) {
        slot.attachment = *a;
    } else {
        slot.attachment.reset();
    }
    slot.attachmentFromSkin = fromSkin != nullptr;
}

bool Skeleton::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        Log::warning("[Skeleton] Slot not found: " + std::string(slotName));
        return false;
    }
    // Checked before the slot is touched, so a failed call leaves it unchanged. An empty name
    // skips the check and clears the slot.
    if (!attachmentName.empty() && !getAttachment(slot->index, attachmentName)) {
        Log::warning("[Skeleton] Attachment not found: " + std::string(attachmentName) + " (slot " +
                     std::string(slotName) + ")");
        return false;
    }
    attach(*slot, attachmentName);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_)
        b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& slot : slots_) {
        slot.color = slot.data->color;
        // Setup names go through the current skin too, so resetting the pose keeps the skin's own
        // variants.
        attach(slot, slot.data->attachment);
    }
}

}  // namespace eng
