/*
 * Assembles a figure's look as one combined skin and puts it on the skeleton. A subclass's
 * SetupSkin starts the skin, appends the parts by name and applies it, and only then sets slots
 * and tints, because applying returns the slots to their set-up pose. The helpers do nothing until
 * a rig is there, and those that change the rig also stop in a world that draws nothing. The
 * skeleton gets a plain pointer to the skin, which this component owns. A rig may come before or
 * after the first frame: start() handles the first case, SetSkeletonData() the second.
 */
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
    // Weak, so the index does not keep a rig alive. It also tells a dead rig from a new one
    // allocated at the same address, which the map's raw pointer key cannot.
    std::weak_ptr<const eng::SkeletonData> rig;
    // The values point at the rig's own skins, so an entry may be used only while the rig lives.
    std::unordered_map<std::string_view, const eng::Skin*> byName;
};

// The rig must not be null, as building the index reads its skins; appendSkin tests HasRig first.
const eng::Skin* avatarFindSkin(const std::shared_ptr<const eng::SkeletonData>& rig,
                                std::string_view name) {
    static std::unordered_map<const eng::SkeletonData*, AvatarSkinIndex> indexes;
    auto it = indexes.find(rig.get());
    if (it == indexes.end() || it->second.rig.expired()) {
        // Dead rigs are swept out only when an index is built, so ordinary lookups stay a plain
        // find. The sweep can invalidate the iterator, which is why it is set again from the
        // insertion.
        std::erase_if(indexes, [](const auto& entry) { return entry.second.rig.expired(); });
        AvatarSkinIndex index{rig, {}};
        // emplace leaves a key that is already there alone, which is what keeps the first skin of
        // a name.
        for (const eng::Skin& skin : rig->skins)
            index.byName.emplace(skin.name(), &skin);
        it = indexes.insert_or_assign(rig.get(), std::move(index)).first;
    }
    auto found = it->second.byName.find(name);
    return found == it->second.byName.end() ? nullptr : found->second;
}
}  // namespace

// The position is the colour id kept in looks and records, so reordering entries would recolour
// existing avatars. Id 6, for example, is (255, 78, 80).
const std::array<eng::Color, 24> AvatarSpine::CLOTHING_COLORS{
    rgb(255, 255, 255), rgb(42, 77, 105),   rgb(75, 134, 180),  rgb(173, 203, 227),
    rgb(231, 239, 246), rgb(99, 172, 229),  rgb(255, 78, 80),   rgb(252, 145, 58),
    rgb(249, 214, 46),  rgb(234, 227, 116), rgb(226, 244, 199), rgb(184, 219, 211),
    rgb(247, 231, 180), rgb(104, 196, 175), rgb(150, 234, 215), rgb(242, 246, 195),
    rgb(255, 56, 56),   rgb(56, 197, 255),  rgb(129, 255, 255), rgb(100, 155, 255),
    rgb(17, 255, 255),  rgb(235, 15, 255),  rgb(140, 255, 80),  rgb(255, 140, 10)};

// Main colour, then the overlay with its own alpha.
const std::array<std::array<eng::Color, 2>, AvatarSpine::kHairColorCount + 1>
    AvatarSpine::HAIR_COLORS{{
        {rgb(255, 255, 255), eng::Color::fromBytes(255, 255, 255, 0)},  // no id 0
        {rgb(225, 232, 130), eng::Color::fromBytes(225, 187, 5, 90)},
        {rgb(117, 60, 11), eng::Color::fromBytes(255, 255, 255, 0)},
        {rgb(67, 67, 67), eng::Color::fromBytes(255, 255, 255, 0)},
        {rgb(214, 69, 13), eng::Color::fromBytes(211, 134, 7, 90)},
        {rgb(117, 60, 11), eng::Color::fromBytes(117, 60, 11, 130)},
        {rgb(225, 187, 5), eng::Color::fromBytes(225, 187, 5, 90)},
        {rgb(214, 69, 13), eng::Color::fromBytes(45, 23, 6, 90)},
        {rgb(255, 255, 255), eng::Color::fromBytes(255, 255, 255, 0)},
        {rgb(255, 255, 255), eng::Color::fromBytes(255, 255, 255, 100)},
        {rgb(210, 47, 47), eng::Color::fromBytes(112, 9, 9, 255)},
        {rgb(255, 138, 20), eng::Color::fromBytes(154, 51, 0, 255)},
        {rgb(255, 250, 0), eng::Color::fromBytes(188, 75, 0, 231)},
        {rgb(71, 255, 0), eng::Color::fromBytes(11, 188, 0, 80)},
        {rgb(0, 255, 228), eng::Color::fromBytes(0, 188, 181, 80)},
        {rgb(0, 115, 255), eng::Color::fromBytes(0, 78, 188, 210)},
        {rgb(135, 0, 255), eng::Color::fromBytes(135, 0, 255, 190)},
        {rgb(255, 0, 255), eng::Color::fromBytes(255, 0, 175, 66)},
    }};

void AvatarSpine::awake() {
    rectTransform_ = transform().asRect();
    // May be null here; SetSkeletonData adds the component when it is needed.
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
}

void AvatarSpine::start() {
    // Set before the calls below, since a SetupSkin that tests firstFrameDone() would otherwise
    // return without building anything.
    firstFrameDone_ = true;
    if (HasRig()) onRigReady();
    SetupSkin(false);
}

void AvatarSpine::SetSkeletonData(std::shared_ptr<const eng::SkeletonData> data) {
    if (!skeletonAnim_) skeletonAnim_ = gameObject().addComponent<eng::SkeletonAnimation>();
    skeletonAnim_->setSkeletonData(std::move(data));
    // The drawing component is added only to an object with a rect transform, and only once.
    if (rectTransform_ && !getComponent<eng::SkeletonGraphic>())
        gameObject().addComponent<eng::SkeletonGraphic>();
    // Before the first frame the rig is just stored, and start() dresses the figure.
    if (firstFrameDone_ && HasRig()) onRigReady();
}

bool AvatarSpine::HasRig() const {
    // The other methods reach the skeleton and its data only after this test.
    return skeletonAnim_ && skeletonAnim_->valid() && skeletonAnim_->data();
}

void AvatarSpine::beginCustomSkin() {
    if (avatarCustomSkin) avatarCustomSkin->clear();
    // A new object each time, so the look being built is not on the rig until applyCustomSkin
    // hands over its pointer.
    avatarCustomSkin = std::make_unique<eng::Skin>("Custom Skin");
}

bool AvatarSpine::appendSkin(std::string_view name) {
    if (!HasRig() || !avatarCustomSkin) return false;
    const eng::Skin* part = avatarFindSkin(skeletonAnim_->data(), name);
    if (!part) {
        eng::Log::warning("[AvatarSpine] The rig has no skin " + std::string(name));
        return false;
    }
    // The lookup and its warning come first, so a world that draws nothing still reports missing
    // parts and still returns true for a part the rig has.
    if (lookShown()) avatarCustomSkin->addSkin(*part);
    return true;
}

void AvatarSpine::applyCustomSkin() {
    if (!HasRig() || !avatarCustomSkin) return;
    if (lookShown()) {
        eng::Skeleton& skeleton = skeletonAnim_->skeleton();
        skeleton.setSkin(avatarCustomSkin.get());
        // Resets the slots after the skin change, so attachments and tints set before this call
        // are lost; callers set theirs afterwards.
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
    // A slot the skeleton lacks is passed over without a warning.
    if (eng::Slot* s = skeletonAnim_->skeleton().findSlot(slot)) s->color = colour;
}

bool AvatarSpine::lookShown() const {
    return !world().drawsNothing;
}

}  // namespace app
