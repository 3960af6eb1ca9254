#include "app/avatar/AvatarSpine.h"

#include <unordered_map>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/transform.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/world.h"

namespace app {

namespace {
constexpr eng::Color rgb(int r, int g, int b) {
    return eng::Color::fromBytes(r, g, b);
}

// The rig's skins by name, made once per rig: a look appends a dozen of its
// hundreds of skins, each found by name. The first of a name wins, as in the
// rig's own search; a rig that went away is forgotten.
struct AvatarSkinIndex {
    std::weak_ptr<const eng::SkeletonData> rig;
    std::unordered_map<std::string_view, const eng::Skin*> byName;
};

const eng::Skin* avatarFindSkin(const std::shared_ptr<const eng::SkeletonData>& rig,
                                std::string_view name) {
    static std::unordered_map<const eng::SkeletonData*, AvatarSkinIndex> indexes;
    auto it = indexes.find(rig.get());
    if (it == indexes.end() || it->second.rig.expired()) {
        std::erase_if(indexes, [](const auto& entry) { return entry.second.rig.expired(); });
        AvatarSkinIndex index{rig, {}};
        for (const eng::Skin& skin : rig->skins)
            index.byName.emplace(skin.name(), &skin);
        it = indexes.insert_or_assign(rig.get(), std::move(index)).first;
    }
    auto found = it->second.byName.find(name);
    return found == it->second.byName.end() ? nullptr : found->second;
}
}  // namespace

const std::array<eng::Color, 24> AvatarSpine::CLOTHING_COLORS{
    rgb(230, 76, 60),   rgb(241, 148, 138), rgb(236, 112, 99), rgb(175, 122, 197),
    rgb(125, 60, 152),  rgb(84, 153, 199),  rgb(46, 134, 193), rgb(72, 201, 176),
    rgb(22, 160, 133),  rgb(82, 190, 128),  rgb(39, 174, 96),  rgb(244, 208, 63),
    rgb(245, 176, 65),  rgb(235, 152, 78),  rgb(220, 118, 51), rgb(240, 243, 244),
    rgb(202, 207, 210), rgb(127, 140, 141), rgb(52, 73, 94),   rgb(33, 47, 61),
    rgb(110, 44, 0),    rgb(160, 64, 0),    rgb(26, 82, 118),  rgb(120, 40, 31)};

const std::array<std::array<eng::Color, 2>, AvatarSpine::kHairColorCount + 1>
    AvatarSpine::HAIR_COLORS{{
        {rgb(0, 0, 0), rgb(0, 0, 0)},  // no id 0
        {rgb(34, 26, 20), rgb(52, 40, 30)},
        {rgb(74, 48, 28), rgb(98, 66, 40)},
        {rgb(120, 78, 40), rgb(146, 98, 54)},
        {rgb(176, 122, 64), rgb(200, 148, 86)},
        {rgb(222, 184, 110), rgb(240, 210, 140)},
        {rgb(168, 62, 30), rgb(196, 86, 46)},
        {rgb(208, 96, 40), rgb(232, 124, 60)},
        {rgb(120, 120, 124), rgb(150, 150, 154)},
        {rgb(210, 210, 214), rgb(236, 236, 240)},
        {rgb(60, 90, 180), rgb(90, 120, 210)},
        {rgb(40, 150, 90), rgb(70, 180, 120)},
        {rgb(200, 60, 140), rgb(226, 96, 170)},
        {rgb(130, 60, 180), rgb(160, 96, 210)},
        {rgb(230, 80, 80), rgb(250, 120, 110)},
        {rgb(40, 170, 190), rgb(80, 200, 214)},
        {rgb(250, 170, 60), rgb(252, 200, 100)},
        {rgb(90, 60, 50), rgb(200, 80, 60)},
    }};

void AvatarSpine::awake() {
    rectTransform_ = transform().asRect();
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
}

void AvatarSpine::start() {
    firstFrameDone_ = true;
    if (HasRig()) onRigReady();
    SetupSkin(false);
}

void AvatarSpine::SetSkeletonData(std::shared_ptr<const eng::SkeletonData> data) {
    if (!skeletonAnim_) skeletonAnim_ = gameObject().addComponent<eng::SkeletonAnimation>();
    skeletonAnim_->setSkeletonData(std::move(data));
    if (rectTransform_ && !getComponent<eng::SkeletonGraphic>())
        gameObject().addComponent<eng::SkeletonGraphic>();
    if (firstFrameDone_ && HasRig()) onRigReady();
}

bool AvatarSpine::HasRig() const {
    return skeletonAnim_ && skeletonAnim_->valid() && skeletonAnim_->data();
}

void AvatarSpine::beginCustomSkin() {
    if (avatarCustomSkin) avatarCustomSkin->clear();
    avatarCustomSkin = std::make_unique<eng::Skin>("Custom Skin");
}

bool AvatarSpine::appendSkin(std::string_view name) {
    if (!HasRig() || !avatarCustomSkin) return false;
    const eng::Skin* part = avatarFindSkin(skeletonAnim_->data(), name);
    if (!part) {
        eng::Log::warning("[AvatarSpine] The rig has no skin " + std::string(name));
        return false;
    }
    if (lookShown()) avatarCustomSkin->addSkin(*part);
    return true;
}

void AvatarSpine::applyCustomSkin() {
    if (!HasRig() || !avatarCustomSkin) return;
    if (lookShown()) {
        eng::Skeleton& skeleton = skeletonAnim_->skeleton();
        skeleton.setSkin(avatarCustomSkin.get());
        skeleton.setSlotsToSetupPose();
    }
    // Posed at time 0 even unseen: the animation's events run as they would.
    skeletonAnim_->state().update(0);
}

void AvatarSpine::reapplyCustomSkin() {
    if (HasRig() && avatarCustomSkin && lookShown())
        skeletonAnim_->skeleton().setSkin(avatarCustomSkin.get());
}

void AvatarSpine::setSlot(std::string_view slot, std::string_view attachment) {
    if (HasRig() && lookShown()) skeletonAnim_->skeleton().setAttachment(slot, attachment);
}

void AvatarSpine::tintSlot(std::string_view slot, eng::Color colour) {
    if (!HasRig() || !lookShown()) return;
    if (eng::Slot* s = skeletonAnim_->skeleton().findSlot(slot)) s->color = colour;
}

bool AvatarSpine::lookShown() const {
    return !world().drawsNothing;
}

}  // namespace app
