/*
 * Answers name lookups on the skeleton's lists by scanning from the front, and derives an index
 * from where the found element sits.
 */
#include "engine/skeleton/skeleton_data.h"

namespace eng {

namespace {

// The return type is a pointer to a const element; front() is only named inside decltype, never
// run, so an empty list is fine.
template <class List>
auto findNamed(const List& list, std::string_view name) -> decltype(&list.front()) {
    for (const auto& item : list)
        if (item.name == name) return &item;
    return nullptr;
}

}  // namespace

const Skin* SkeletonData::findSkin(std::string_view skinName) const {
    for (const Skin& s : skins)
        if (s.name() == skinName) return &s;
    return nullptr;
}
const AnimationData* SkeletonData::findAnimation(std::string_view n) const {
    return findNamed(animations, n);
}
const SlotData* SkeletonData::findSlot(std::string_view n) const {
    return findNamed(slots, n);
}
const BoneData* SkeletonData::findBone(std::string_view n) const {
    return findNamed(bones, n);
}
const EventData* SkeletonData::findEvent(std::string_view n) const {
    return findNamed(events, n);
}

int SkeletonData::findSlotIndex(std::string_view n) const {
    const SlotData* s = findSlot(n);
    // The pointer lies inside the slots vector, so the subtraction yields its index: the third
    // slot gives 2.
    return s ? static_cast<int>(s - slots.data()) : -1;
}
int SkeletonData::findBoneIndex(std::string_view n) const {
    const BoneData* b = findBone(n);
    return b ? static_cast<int>(b - bones.data()) : -1;
}

}  // namespace eng
