/*
 * Turns a tile's kind, special or seasoning into a skin name and runs its animations as a small
 * state machine. The setters change the skin and then call resetPose, which returns the tile to
 * idle. Requests pass through SetAnimation, which accepts or refuses them by what the track is
 * playing. The skeleton's completion events, subscribed in start, drive the follow-up steps such
 * as tap to selected, and its burst event is passed on to the board view. Track 0 carries the
 * tile's main state, track 1 nudges and tutorial loops.
 */
#include "app/grid/view/Tile.h"

#include <array>

#include "app/grid/view/SkeletonTracks.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/sound/SoundExtensions.h"
#include "pw/sound/SoundManifest.h"

namespace app {
namespace {

// The order follows the seasoning's numeric value less one, so value 1 takes index 0 and value 9
// index 8.
constexpr std::array<std::string_view, 9> kSeasoningSkins{
    "seasoning_ketchup",   "seasoning_basil",   "seasoning_gravy",
    "seasoning_sprinkles", "seasoning_caviar",  "seasoning_gold",
    "seasoning_mayo",      "seasoning_mustard", "seasoning_chocolate"};

// Every loop of every tile's idle ends here: an inline test of the length,
// then the characters.
bool named(std::string_view name, std::string_view animation) {
    if (name.size() != animation.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] != animation[i]) return false;
    return true;
}

}  // namespace

Tile::~Tile() = default;

void Tile::awake() {
    skeletonAnim_ = getComponent<eng::SkeletonAnimation>();
    image_ = getComponent<eng::Image>();
}

void Tile::start() {
    // A hint needs idling_, so after start it is refused until an idle animation is requested.
    idling_ = false;
    // Dropping earlier subscriptions first keeps a repeated start from handling each event twice.
    animationSubscriptions_.clear();
    if (auto* anim = SkeletonAnim(); anim && anim->valid()) {
        animationSubscriptions_.subscribe(anim->state().onComplete, [this](eng::TrackEntry& entry) {
            onAnimationComplete(entry);
        });
        animationSubscriptions_.subscribe(
            anim->state().onEvent,
            [this](eng::TrackEntry& entry, const eng::AnimationEvent& event) {
                onAnimationEvent(entry, event);
            });
    }
}

std::string Tile::GetTileSkinName(TileType type) {
    switch (type) {
        case TileType::TileDairy:
            return std::string(DairySkinName);
        case TileType::TileMeat:
            return std::string(MeatSkinName);
        case TileType::TileGrain:
            return std::string(GrainsSkinName);
        case TileType::TileVeg:
            return std::string(VegSkinName);
        case TileType::TileCandy:
            return std::string(CandySkinName);
        case TileType::TileSinglePlayerDrop:
            return std::string(SPDropSkinName);
        default:
            return {};
    }
}

// The special's name is appended to the kind's: a meat tile with Burst gives
// "tile_red_special_burst". Cross has one skin for all kinds, so the base is ignored.
std::string Tile::GetSpecialSkinNameForTile(SpecialTileType special, TileType type) {
    const std::string base = GetTileSkinName(type);
    switch (special) {
        case SpecialTileType::Horizontal:
            return base + "_" + std::string(HorizontalSkinName);
        case SpecialTileType::Vertical:
            return base + "_" + std::string(VerticalSkinName);
        case SpecialTileType::Burst:
            return base + "_" + std::string(BurstSkinName);
        case SpecialTileType::Cross:
            return std::string(CrossSkinName);
        default:
            return base;
    }
}

std::string Tile::GetSeasoningSkinNameForTile(SeasoningTileType seasoning, TileType type) {
    const int value = static_cast<int>(seasoning);
    const std::string_view suffix =
        value >= 1 && value <= 9 ? kSeasoningSkins[static_cast<std::size_t>(value - 1)] : "";
    // Value 1 on a meat tile gives "tile_red_seasoning_ketchup".
    return GetTileSkinName(type) + "_" + std::string(suffix);
}

void Tile::setSkin(const std::string& skin) {
    skin_ = skin;
    if (auto* anim = SkeletonAnim(); anim && anim->valid()) anim->skeleton().setSkin(skin);
    if (auto* image = image_.get()) image->setSprite("Board/" + skin);
}

// Callers set the skin first, then come here to put the slots back to their setup pose and restart
// the idle. The idle goes through the gate, so a tile already popping on track 0 keeps its pop.
void Tile::resetPose() {
    if (auto* anim = SkeletonAnim(); anim && anim->valid()) {
        anim->skeleton().setSlotsToSetupPose();
        anim->state().update(0);
    }
    Idle();
}

void Tile::SetTileType(TileType type) {
    type_ = type;
    // A kind without a skin name keeps the skin already shown, though type_ still changes.
    if (const std::string skin = GetTileSkinName(type); !skin.empty()) setSkin(skin);
    // A drop item keeps its child (its marker); every other kind sheds it.
    if (type != TileType::TileSinglePlayerDrop && transform().childCount() > 0)
        world().destroy(&transform().child(0)->gameObject());
    resetPose();
}

// The order matters: the skin name is built from type_ before Cross overwrites it, and
// specialType_ is set before resetPose because Idle chooses its animation by it.
void Tile::SetSpecialTile(SpecialTileType special) {
    skinHasSeasoning_ = false;
    setSkin(GetSpecialSkinNameForTile(special, type_));
    specialType_ = special;
    skinHasSpecial_ = true;
    if (special == SpecialTileType::Cross) type_ = TileType::TileSpecialNoMatch;
    resetPose();
}

void Tile::SetSeasoning(SeasoningTileType seasoning) {
    skinHasSeasoning_ = true;
    setSkin(GetSeasoningSkinNameForTile(seasoning, type_));
    resetPose();
}

bool Tile::IsIdleAnimation(std::string_view name) {
    return name == IdleAnimationName || name == SpecialBurstIdleAnimName ||
           name == SpecialVerticalIdleAnimName || name == SpecialHorizontalIdleAnimName ||
           name == SpecialTutorialBurstAnimName || name == TutorialDown || name == TutorialUp ||
           name == TutorialLeft || name == TutorialRight;
}

std::string Tile::CurrentAnimation(int track) const {
    return CurrentAnimationName(SkeletonAnim(), track);
}

// A pop is final for its track: while it is current, nothing may replace it there. A hint starts
// only from idle, and an untap only from tap or selected, so UnTap on an idling tile changes
// nothing. The current animation is read from the requested track alone, so a pop on track 0 does
// not block track 1.
eng::TrackEntry* Tile::SetAnimation(std::string_view name, bool loop, int track, float delay) {
    const std::string current = CurrentAnimation(track);
    if (current == PopAnimationName) return nullptr;
    if (name == HintAnimationName && !idling_) return nullptr;
    if (name == UntapAnimationName && current != SelectedAnimationName &&
        current != TapAnimationName)
        return nullptr;
    if (name == PopAnimationName) sortingGroup_.sortingOrder = 12;
    // Set on acceptance for either track and before playing, so it records the last accepted
    // request even when no skeleton can show it.
    idling_ = IsIdleAnimation(name);
    return PlayOnTrack(SkeletonAnim(), name, loop, track, delay);
}

// None and Cross fall through to the plain idle; the other three specials have their own loops.
void Tile::Idle() {
    std::string_view name = IdleAnimationName;
    if (specialType_ == SpecialTileType::Horizontal) name = SpecialHorizontalIdleAnimName;
    if (specialType_ == SpecialTileType::Vertical) name = SpecialVerticalIdleAnimName;
    if (specialType_ == SpecialTileType::Burst) name = SpecialBurstIdleAnimName;
    SetAnimation(name, true, 0, 0);
}

void Tile::Tap() {
    SetAnimation(TapAnimationName, false, 0, 0);
}

void Tile::UnTap() {
    SetAnimation(UntapAnimationName, false, 0, 0);
}

void Tile::Hint() {
    SetAnimation(HintAnimationName, true, 0, 0);
}

void Tile::Flip(float delay) {
    // A nonzero delay makes PlayOnTrack clear track 0 and queue the flip, while 0 starts it at
    // once.
    SetAnimation(FlipAnimationName, false, 0, delay);
}

void Tile::Nudge(pw::INPUT_TYPE swipe) {
    std::string_view name;
    switch (swipe) {
        case pw::INPUT_TYPE::SWIPE_LEFT:
            name = NudgeLeftAnimationName;
            break;
        case pw::INPUT_TYPE::SWIPE_RIGHT:
            name = NudgeRightAnimationName;
            break;
        case pw::INPUT_TYPE::SWIPE_UP:
            name = NudgeUpAnimationName;
            break;
        case pw::INPUT_TYPE::SWIPE_DOWN:
            name = NudgeDownAnimationName;
            break;
        default:
            return;
    }
    // Track 1 leaves the tap or selected state on track 0 in place, which the untap after the
    // nudge depends on.
    SetAnimation(name, false, 1, 0);
}

void Tile::Tutorial(std::string_view animation) {
    SetAnimation(animation, true, 1, 0);
}

eng::TrackEntry* Tile::Pop(bool sendFoodToAvatar) {
    eng::TrackEntry* entry = SetAnimation(PopAnimationName, false, 0, 0);
    // The flag changes only when the pop was accepted, so a second Pop cannot alter the choice
    // made by the first.
    if (entry) spawnMovingTile_ = sendFoodToAvatar;
    return entry;
}

// Tap leads to selected, which has no follow-up here and stays until something else is requested.
// Untap and flip lead back to idle. A finished nudge frees track 1 and then asks for an untap,
// which the gate grants only if track 0 is on tap or selected; a tile nudged while idling just
// keeps its idle.
void Tile::onAnimationComplete(eng::TrackEntry& entry) {
    const std::string_view name = entry.animationName();
    if (named(name, TapAnimationName)) {
        SetAnimation(SelectedAnimationName, false, 0, 0);
    } else if (named(name, UntapAnimationName) || named(name, FlipAnimationName)) {
        Idle();
    } else if (named(name, NudgeDownAnimationName) || named(name, NudgeLeftAnimationName) ||
               named(name, NudgeRightAnimationName) || named(name, NudgeUpAnimationName)) {
        if (auto* anim = SkeletonAnim(); anim && anim->valid()) anim->state().clearTrack(1);
        SetAnimation(UntapAnimationName, false, 0, 0);
    }
}

void Tile::onAnimationEvent(eng::TrackEntry&, const eng::AnimationEvent& event) {
    if (event.name != BurstEffectEvent) return;
    // The board the tile stands on; a tile off any board asks the scene's one.
    VisualGrid* grid = gameObject().getComponentInParent<VisualGrid>();
    if (!grid) grid = MatchContext::ViewIn(world());
    if (grid) grid->OnTileBurstEffect(*this);
}

void Tile::PlayDestroySFX() {
    pw::SoundManifest* sounds = pw::SoundManifest::Instance();
    if (!sounds) return;
    // The two flags are tested separately, so a tile carrying both plays both sounds.
    if (skinHasSeasoning_) pw::SoundExtensions::PlayRandomSfxFromArray(sounds->sfxPickupSeasoning);
    if (skinHasSpecial_) pw::SoundExtensions::PlayRandomSfxFromArray(sounds->sfxBreakSpecialTile);
}

void Tile::DestroyTile() {
    world().destroy(&gameObject());
}

// Reads the skeleton only: without a valid one the answer is 1, whatever alpha the image was
// given.
float Tile::SkeletonAlpha() const {
    auto* anim = SkeletonAnim();
    return anim && anim->valid() ? anim->skeleton().color.a : 1.0f;
}

void Tile::SetSkeletonAlpha(float alpha) {
    // Skeleton and image get the same alpha, so a fade looks alike whichever of them shows the
    // tile.
    if (auto* anim = SkeletonAnim(); anim && anim->valid()) anim->skeleton().color.a = alpha;
    if (auto* image = image_.get()) image->setAlpha(alpha);
}

}  // namespace app
