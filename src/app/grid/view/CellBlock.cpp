/*
 * Shows one cell's block by type and gates its animations. SetBlockType stores the type and passes
 * the matching name to setSkin, which gives it to both the skeleton and the still image; the
 * stored type later picks the removal animation. AnimateRemoval and other callers meet in
 * SetAnimation, which refuses a request while the removal is on the same track. The type therefore
 * has to be set before a removal is asked for.
 */
#include "app/grid/view/CellBlock.h"

#include "app/common/AppState.h"
#include "app/grid/view/SkeletonTracks.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "pw/sound/SoundExtensions.h"
#include "pw/sound/SoundManifest.h"

namespace app {

void CellBlock::awake() {
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
    image_ = getComponent<eng::Image>();
}

void CellBlock::start() {
    rendererOrder_ = 1;
}

void CellBlock::setSkin(std::string_view skin) {
    skin_ = std::string(skin);
    // Skeleton and image are each tested, as either may be absent; skin_ is stored regardless, so
    // skinName() still reports the choice.
    if (auto* anim = SkeletonAnim(); anim && anim->valid()) anim->skeleton().setSkin(skin);
    if (auto* image = image_.get()) image->setSprite("Board/" + skin_);
}

void CellBlock::SetBlockType(BlockType type) {
    type_ = type;
    switch (type) {
        case BlockType::ICE:
            setSkin(IceBlockSkinName);
            break;
        case BlockType::LOCK:
            setSkin(LockBlockSkinName);
            break;
        case BlockType::CONCRETE:
            setSkin(AppState::isSinglePlayerFlow ? ConcreteBlockSkinName
                                                 : ConcreteBlockPinkSkinName);
            break;
        case BlockType::JELLY:
            // Sauce alone sets an order here; the other types leave the order as it stands.
            sortingGroup_.sortingOrder = 10;
            setSkin(JellyBlockSkinName);
            break;
        default:
            break;
    }
}

std::string CellBlock::GetRemovalAnimName() const {
    switch (type_) {
        case BlockType::ICE:
            return "break_ice";
        case BlockType::LOCK:
            return "unlock";
        case BlockType::CONCRETE:
            return "break_takeout";
        case BlockType::JELLY:
            return "break_sauce";
        default:
            return {};
    }
}

eng::TrackEntry* CellBlock::AnimateRemoval() {
    return SetAnimation(GetRemovalAnimName(), false, 0, 0);
}

eng::TrackEntry* CellBlock::SetAnimation(std::string_view name, bool loop, int track, float delay) {
    const std::string current = CurrentAnimationName(SkeletonAnim(), track);
    const std::string removal = GetRemovalAnimName();
    // The test is per track: "break_ice" current on track 0 blocks track 0 but not track 1.
    if (current == removal) return nullptr;
    if (name == removal) {
        sortingGroup_.sortingOrder = 12;
        if (type_ == BlockType::JELLY) {
            if (auto* sounds = pw::SoundManifest::Instance())
                pw::SoundExtensions::PlaySoundClip(sounds->sfxJellyBlockBreak, 1, 1);
            // Sauce breaks at 10, the order it stands at, while other removals keep 12, so this
            // must come after the assignment above.
            sortingGroup_.sortingOrder = 10;
        }
    }
    return PlayOnTrack(SkeletonAnim(), name, loop, track, delay);
}

}  // namespace app
