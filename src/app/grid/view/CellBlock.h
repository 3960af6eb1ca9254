// The view of a cell's block (ice, lock, take-out box, sauce): a skeleton
// showing the type's skin and, when the block breaks, its removal animation.
#pragma once

#include <string>
#include <string_view>

#include "app/grid/GridTypes.h"
#include "app/grid/view/Tile.h"
#include "engine/component.h"
#include "engine/skeleton/skeleton_animation.h"

namespace eng {
class Image;
}

namespace app {

class CellBlock : public eng::Component {
public:
    static constexpr std::string_view IceBlockSkinName = "block_ice";
    static constexpr std::string_view LockBlockSkinName = "block_lock";
    static constexpr std::string_view ConcreteBlockSkinName = "block_takeoutbox";
    static constexpr std::string_view ConcreteBlockPinkSkinName = "block_takeoutbox_pink";
    static constexpr std::string_view JellyBlockSkinName = "block_sauce";
    static constexpr std::string_view IdleAnimationName = "animation";

    void awake() override;
    void start() override;

    eng::SkeletonAnimation* SkeletonAnim() const { return skeletonAnim_.get(); }
    BlockType Type() const { return type_; }
    SortingGroup& GetSortingGroup() { return sortingGroup_; }
    int rendererSortingOrder() const { return rendererOrder_; }
    const std::string& skinName() const { return skin_; }

    void SetBlockType(BlockType type);
    // "" for NONE and EMPTY.
    std::string GetRemovalAnimName() const;
    eng::TrackEntry* AnimateRemoval();
    // Null when refused: the block is already playing its removal.
    eng::TrackEntry* SetAnimation(std::string_view name, bool loop, int track, float delay);

private:
    void setSkin(std::string_view skin);

    eng::Ref<eng::SkeletonAnimation> skeletonAnim_;
    eng::Ref<eng::Image> image_;
    BlockType type_ = BlockType::NONE;
    SortingGroup sortingGroup_;
    int rendererOrder_ = 0;
    std::string skin_;
};

}  // namespace app
