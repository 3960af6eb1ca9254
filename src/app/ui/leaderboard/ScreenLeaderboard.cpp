/*
 * Builds the rows of a global and a friends list and, after a match, plays the player's row moving
 * into place. PopulateLeaderboard() walks the cells from best to worst, sets milestones between
 * them and works out the scroll position from the stacked height. Opened from the hub, the list is
 * then shown at rest; after a match startAnimatedPath() moves an overlay row, CountUpFinished()
 * starts the scroll, and tweenStep() runs it until finishTween() shows the real row.
 * flagAnimationIn blocks the close button meanwhile. Closing after a match grants the tiers
 * reached.
 */
#include "app/ui/leaderboard/ScreenLeaderboard.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/GameStateEnum.h"
#include "app/common/ScreenSteps.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/Tutorial.h"
#include "app/data/WorldData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/ui/HubPopups.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/leaderboard/LeaderboardLists.h"
#include "app/ui/leaderboard/LeaderboardRow.h"
#include "app/ui/leaderboard/UserLeaderboardRow.h"
#include "app/ui/shop/TrayMotion.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/assets/template_fields.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr const char* kPlayerPicture = "icons/icon_crown";

float leaderboardEase(float p) {
    // The curve is built once and shared. Clamping lets the caller pass elapsed / duration, which
    // goes a little over 1 on the last step.
    static const eng::AnimationCurve curve = eng::AnimationCurve::easeInOut(0, 0, 1, 1);
    return curve.evaluate(std::clamp(p, 0.f, 1.f));
}

}  // namespace

// Null without player data; the code that builds the board then works with no tiers and an empty
// kingdom name.
const WorldData* ScreenLeaderboard::kingdomData() const {
    const Save::PlayerData* player = Database::PlayerData();
    return player ? Database::Kingdoms().get(player->KingdomID()) : nullptr;
}

KingdomSaveData* ScreenLeaderboard::kingdomSave() const {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetKingdom() : nullptr;
}

// Any state but the hub counts as after a match. This one test chooses between the animated and
// the still view and decides whether closing grants rewards, so the two stay in step.
bool ScreenLeaderboard::OpenedAfterMatch() const {
    return static_cast<GameStateEnum>(FromGameState()) != GameStateEnum::Hub;
}

void ScreenLeaderboard::awake() {
    pw::Screen::awake();
    // The overlay raises this when its own move is over, and the list's scroll starts from there.
    if (playerLeaderboardRowOverlay)
        subscribe(playerLeaderboardRowOverlay->CountUpFinished, [this] { CountUpFinished(); });
    if (globalScroll)
        subscribe(globalScroll->onValueChanged, [this](eng::Vec2) { LeaderboardRowDragEvent(); });
}

void ScreenLeaderboard::start() {
    pw::Screen::start();
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
    const WorldData* kingdom = kingdomData();
    const int id = kingdom ? kingdom->ID() : 0;
    // Ids outside 0 to kKingdoms - 1 have no header sprite, and the template's picture stays.
    if (worldHeaderImage && id >= 0 && id < kKingdoms)
        worldHeaderImage->setSprite(worldHeaderSprites[static_cast<std::size_t>(id)]);
    const std::string name = kingdom ? kingdom->Name() : std::string();
    if (kingdomNameText) kingdomNameText->setText(name);
    previousMilestoneIndex = -1;
    // Must be zero before the fetches below, because building the global rows counts it up and
    // takes the player's place from it.
    leaderboardScrollIndexCount = 0;
    ConstantsApp::LogAnalyticsEvent("leaderboard", "LeaderboardLoadSucccess",
                                    {platform::AnalyticsParameter::text("kingdom_name", name)});
    ConstantsApp::SendAttributionEvent("af_leaderboard_load_success", {{"af_kingdom_name", name}});
    // Until the global list is built the overlay has nowhere to go.
    if (playerLeaderboardRowOverlay) playerLeaderboardRowOverlay->gameObject().setActive(false);
    FetchLeaderboard();
    FetchLocalLeaderboard();
    OnClickToggleLeaderboard(0);
}

void ScreenLeaderboard::update() {
    // Applied ahead of the tween step, so when both fall in one update the tween has the last
    // word.
    if (pendingScroll_) {
        if (globalScroll) globalScroll->setNormalizedPosition({0, *pendingScroll_});
        pendingScroll_.reset();
    }
    if (tweening_) tweenStep();
}

void ScreenLeaderboard::OnClickToggleLeaderboard(int leaderboardID) {
    // 0 is the global tab and 1 the friends tab; another id changes nothing.
    if (leaderboardID != 0 && leaderboardID != 1) return;
    for (int i = 0; i < 2; ++i) {
        const bool shown = i == leaderboardID;
        const auto at = static_cast<std::size_t>(i);
        // Sprite 0 is the look of the chosen tab, sprite 1 that of the other.
        if (leaderboardHeaderTabs[at])
            leaderboardHeaderTabs[at]->setSprite(leaderboardHeaderSprites[shown ? 0 : 1]);
        if (leaderboardHeaderText[at]) leaderboardHeaderText[at]->setAlpha(shown ? 1.0f : 0.5f);
        if (leaderboardContainers[at]) leaderboardContainers[at]->setActive(shown);
    }
    if (leaderboardInviteContainer) leaderboardInviteContainer->setActive(leaderboardID == 1);
    // The tracker and its bubble speak of the global list only.
    if (milestoneTracker) milestoneTracker->setActive(leaderboardID == 0 && !trackerEmpty_);
}

// --- rows ---

const eng::Template* ScreenLeaderboard::loadTemplate(const std::string& name,
                                                     std::shared_ptr<const eng::Template>& slot) {
    // A loaded template stays in its slot for the rows that follow. A failed load leaves the slot
    // empty, so the next row tries, and logs, again.
    if (slot) return slot.get();
    auto* store = world().service<eng::AssetStore>();
    const std::string folder = "AssetBundles/screens/" + eng::toLowerAscii(ID());
    // A package that is already loaded is used as it is; it is opened only when the store does not
    // have it yet.
    std::shared_ptr<eng::AssetPackage> package = store ? store->loadedPackage(folder) : nullptr;
    if (!package && store) package = store->openPackage(folder);
    if (package && !name.empty()) slot = package->loadTemplate(name);
    if (!slot)
        eng::Log::error("[ScreenLeaderboard] No template '" + name + "' in " + folder +
                        "; the board shows no such rows");
    return slot.get();
}

void ScreenLeaderboard::layoutContent(eng::GameObject* content, float height) {
    // Only the height changes; the width stays as the template set it.
    if (eng::RectTransform* rect = content ? content->rectTransform() : nullptr)
        rect->setSizeDelta({rect->sizeDelta().x, height});
}

// Appends one row at the foot of a list. Rows are placed by hand from the list's running height,
// so the order of calls is the order on screen.
void ScreenLeaderboard::addPlayer(int rank, const LeaderboardCell& cell, bool pFlagIsGlobalPlayer) {
    eng::GameObject* content = pFlagIsGlobalPlayer ? scrollViewContent : localScrollViewContent;
    const eng::Template* tmpl = content ? loadTemplate(rowTemplate, rowTemplate_) : nullptr;
    eng::GameObject* object = tmpl ? eng::instantiate(world(), *tmpl, content) : nullptr;
    LeaderboardRow* row = object ? object->getComponent<LeaderboardRow>() : nullptr;
    // An object without a LeaderboardRow is destroyed before any height or count is used up, so
    // the list gets no gap.
    if (!row) {
        if (object) world().destroy(object);
        return;
    }
    // Object names count from 0 while ranks count from 1: rank 1 is "Row0".
    object->setName("Row" + std::to_string(rank - 1));
    object->transform().setLocalScale({1, 1, 1});
    float& height = pFlagIsGlobalPlayer ? globalContentHeight_ : localContentHeight_;
    // Rows stack downwards, so the offset is negative: with two row units above it a row stands at
    // -2 * kRowUnit.
    if (eng::RectTransform* rect = row->rectTransform())
        rect->setAnchoredPosition({rect->anchoredPosition().x, -height});
    height += kRowUnit;
    // Sprite 1 marks the local player's row, sprite 0 the others.
    row->SetCellImage(leaderboardRowSprites[cell.IsPlayer() ? 1 : 0]);
    // The player without a picture of their own wears the crown.
    row->SetProfileImage(cell.ProfilePicture().empty() && cell.IsPlayer() ? kPlayerPicture
                                                                          : cell.ProfilePicture());
    row->SetTexts(std::to_string(rank), cell.PlayerName(), std::to_string(cell.PlayerScore()));
    if (cell.IsPlayer()) {
        if (pFlagIsGlobalPlayer) {
            playerCell = row;
            row->SetAlpha(0);  // until the intro ends or the still view shows it
        } else {
            localPlayerCell = row;
        }
    }
    // Friends rows are left out, since playerIndex and the scroll position speak of the global
    // list only.
    if (pFlagIsGlobalPlayer) ++leaderboardScrollIndexCount;
    layoutContent(content, height);
}

void ScreenLeaderboard::PopulateLeaderboard(bool pFlagIsGlobal) {
    const WorldData* kingdom = kingdomData();
    KingdomSaveData* save = kingdomSave();
    std::vector<LeaderboardCell>& list = pFlagIsGlobal ? globalLeaderboard : localLeaderboard;
    if (pFlagIsGlobal) {
        playerIndex = -1;
        // Starts at the highest tier because the list runs from the best score down.
        int t = kingdom ? static_cast<int>(kingdom->RewardTiers().size()) - 1 : -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A milestone goes above the first row that falls short of it. With tiers 10, 50 and
            // 100 and scores 120, 60 and 5, the 100 lands above 60, and the 50 and 10 both land
            // above 5. A tier that the last row still reaches gets no milestone. This needs the
            // list sorted best first and the tier values rising.
            while (t >= 0 && list[i].PlayerScore() < kingdom->GetRewardTierValue(t)) {
                CalculatePlayerRewards(t);
                addMilestone(kingdom->GetRewardTierValue(t), t);
                --t;
            }
            // Row units above this row: where the player's row stands.
            if (list[i].IsPlayer()) playerIndex = leaderboardScrollIndexCount;
            addPlayer(static_cast<int>(i) + 1, list[i], true);
        }
        globalBuilt_ = true;
        eng::Log::info("[ScreenLeaderboard] " + std::to_string(list.size()) + " rows, " +
                       std::to_string(globalMilestoneRows.size()) +
                       " milestones, the player's at " + std::to_string(playerIndex) +
                       " row units");
    } else {
        for (std::size_t i = 0; i < list.size(); ++i)
            addPlayer(static_cast<int>(i) + 1, list[i], false);
        localBuilt_ = true;
        // The friends list has no tracker, milestones or intro; what follows is for the global
        // list alone.
        return;
    }

    // The scroll position that puts the player's row at the top of the view.
    const float view =
        globalScroll && globalScroll->viewport() ? globalScroll->viewport()->rect().height : 0.0f;
    const float hidden = globalContentHeight_ - view;
    // Position 1 is the top of the list and 0 its foot. In row units, with 20 of content, a view
    // of 8 and the player at 3, hidden is 12 and the position 1 - 3 / 12 = 0.75. From 12 on it is
    // 0. A list without the player (-1) is clamped to the top, and so is one that fits in the
    // view.
    leaderboardScrollPosition =
        hidden > 0 ? 1.0f - std::clamp(playerIndex * kRowUnit / hidden, 0.0f, 1.0f) : 1.0f;

    const int tier = save ? save->RewardTier() : 0;
    // Every tier passed: the tracker has nothing left to name.
    trackerEmpty_ = !kingdom || tier >= static_cast<int>(kingdom->RewardTiers().size());
    if (trackerEmpty_ && milestoneTracker) milestoneTracker->setActive(false);
    if (CalculatePlayerRewards(tier))
        SetRewardText(milestoneTrackerDescriptionText, milestoneTrackerRewardImage, tier);
    if (milestoneTrackerNumberText && kingdom)
        milestoneTrackerNumberText->setText(std::to_string(kingdom->GetRewardTierValue(tier)));

    // From the hub there is no move to play: the overlay is destroyed and its pointer cleared, and
    // the player's row, which addPlayer() left hidden, has to be shown here.
    if (!OpenedAfterMatch()) {
        if (playerLeaderboardRowOverlay) {
            world().destroy(&playerLeaderboardRowOverlay->gameObject());
            playerLeaderboardRowOverlay = nullptr;
        }
        if (playerCell) playerCell->SetAlpha(1);
        flagAnimationIn = false;
        PositionScrollView(leaderboardScrollPosition);
    } else {
        startAnimatedPath();
    }

    if (kingdom && save && kingdom->ID() == 0 && save->TotalGamesPlayed() == 1 &&
        Tutorial::IsAt(TUTORIAL_STEP::FTUE_REWARD_CHECKPOINT_1))
        ConstantsEvent::dispatchFlow(FLOW::TUTORIAL_POPUP_OPEN);
}

// --- the intro after a match ---

void ScreenLeaderboard::startAnimatedPath() {
    // The scene opens with the list at its foot and the overlay in the lowest place of the view.
    // The overlay moves first; the list scrolls only after CountUpFinished().
    const WorldData* kingdom = kingdomData();
    KingdomSaveData* save = kingdomSave();
    UserLeaderboardRow* overlay = playerLeaderboardRowOverlay;
    if (overlay && overlay->nameText) {
        std::string name, picture;
        playerName(name, picture);
        overlay->nameText->setText(name);
        if (overlay->profileImage && !picture.empty()) overlay->profileImage->setSprite(picture);
    }
    PositionScrollView(0);
    flagRewardUnlocked = false;
    flagAnimationIn = true;
    // A drag would fight the tween over the list's position; finishTween() turns scrolling back
    // on.
    if (globalScroll) globalScroll->setVertical(false);

    const float view =
        globalScroll && globalScroll->viewport() ? globalScroll->viewport()->rect().height : 0.0f;
    const float hidden = std::max(globalContentHeight_ - view, 0.0f);
    // Where the player's row stands in the view once the list has scrolled.
    const float offset = (1.0f - leaderboardScrollPosition) * hidden;
    const float start = std::max(view - kRowUnit, 0.0f);
    // Both ends are distances from the top of the view. In row units, with a view of 8 and 20 of
    // content, start is 7. A player at 3 ends at 3 - 3 = 0, the top; one at 15 ends at 15 - 12 =
    // 3, because the list cannot scroll further than 12. The clamp keeps the row inside the view.
    const float end = std::clamp(playerIndex * kRowUnit - offset, 0.0f, start);
    if (overlay) {
        overlay->gameObject().setActive(true);
        overlay->BeginTweenIn(start, end);
    } else {
        // With no overlay to raise the signal the scroll would not start, and flagAnimationIn
        // would stay set and block the close button.
        CountUpFinished();
    }

    // The tiers the new total reaches; they are saved as passed when queued.
    startingRewardTier = save ? save->RewardTier() : 0;
    reachedRewardTier = startingRewardTier;
    const int tiers = kingdom ? static_cast<int>(kingdom->RewardTiers().size()) : 0;
    // One match may pass several tiers: with tier 1 saved, values 10, 50 and 100 and 100 stars,
    // this ends at 3. The result is the number of tiers passed, which is also the index of the
    // next one, not of the last one reached.
    while (save && reachedRewardTier < tiers &&
           save->Stars() >= kingdom->GetRewardTierValue(reachedRewardTier)) {
        ++reachedRewardTier;
        flagRewardUnlocked = true;
    }
}

// Called by the overlay's signal or straight from startAnimatedPath(). It only sets the tween up;
// update() steps it from then on.
void ScreenLeaderboard::CountUpFinished() {
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxLeaderboardShuffle)
            pw::SoundManager::sfxController().Play(manifest->sfxLeaderboardShuffle);
    tweenStart_ = globalScroll ? globalScroll->normalizedPosition().y : 0.0f;
    tweenElapsed_ = 0;
    tweening_ = true;
}

void ScreenLeaderboard::tweenStep() {
    tweenElapsed_ += world().time().deltaTime;
    const float p = leaderboardEase(tweenElapsed_ / kScrollTime);
    // Moves from the start towards the target by the eased share: from 0 to 0.75 with p at 0.5
    // gives 0.375.
    if (globalScroll)
        globalScroll->setNormalizedPosition(
            {0, tweenStart_ + (leaderboardScrollPosition - tweenStart_) * p});
    // p is 1 by now, so the list already stands on its target when the overlay gives way to the
    // real row.
    if (tweenElapsed_ >= kScrollTime) finishTween();
}

// Swaps the overlay for the player's own row, which appears at the same place, and lifts the locks
// on closing and scrolling that startAnimatedPath() set.
void ScreenLeaderboard::finishTween() {
    tweening_ = false;
    if (playerLeaderboardRowOverlay) {
        playerLeaderboardRowOverlay->PlayAnimationOut();
        playerLeaderboardRowOverlay = nullptr;  // it destroys itself
    }
    if (playerCell) playerCell->SetAlpha(1);
    flagAnimationIn = false;
    if (globalScroll) globalScroll->setVertical(true);
}

void ScreenLeaderboard::PositionScrollView(float pPosY) {
    // After this frame's layout, so the content has its final height.
    pendingScroll_ = pPosY;
}

void ScreenLeaderboard::playerName(std::string& name, std::string& picture) const {
    // An empty Facebook name falls back to the public name too, so that being logged in is not
    // enough to leave the row nameless.
    name = FacebookAccount::IsLoggedIn() && !FacebookAccount::PlayerName.empty()
               ? FacebookAccount::PlayerName
               : GameServer::PublicName;
    // Without a Facebook picture the template's own stands for the player.
    picture = FacebookAccount::ProfilePictureSprite();
}

// --- closing ---

void ScreenLeaderboard::OnClickClose() {
    // Refused while the intro runs, and after the first click, so that the close flow is raised
    // once.
    if (flagAnimationIn || closing_) return;
    closing_ = true;
    pw::Screen::OnClickClose();
    pw::Screen::hubInputEnabled() = true;
    ConstantsEvent::dispatchFlow(FLOW::LEADERBOARD_CLOSE);
    if (OpenedAfterMatch()) GrantRewards();
    // Nothing for the reveal: the hub's next popup may come.
    if (!rewardsOpened_) HubPopups::MoveToNextFlow.raise();
}

void ScreenLeaderboard::Close() {
    // Set here as well, because another flow can close the screen and the button could still be
    // clicked while the tray slides out.
    closing_ = true;
    // Closed by another flow (the avatar editor over it) after a match: the
    // reached tiers are queued all the same.
    if (OpenedAfterMatch() && !rewardsGranted_) GrantRewards();
    // With the avatar editor open the tray does not slide: the screen closes at once and the next
    // popup is asked for here.
    if (flows::isOpen(ScreenKey::AvatarCustomizeScreen)) {
        pw::Screen::Close();
        HubPopups::MoveToNextFlow.raise();
        return;
    }
    // The slide ends after this method has returned, so the callback reaches the screen through a
    // Ref and does nothing if it is gone. The base Close() waits until then, or the tray would
    // vanish before it had moved out.
    eng::Ref<ScreenLeaderboard> self(this);
    trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
            [self] {
                if (ScreenLeaderboard* screen = self.get()) screen->pw::Screen::Close();
            });
}

void ScreenLeaderboard::onDestroy() {
    pw::Screen::onDestroy();
}

// --- template ---

void ScreenLeaderboard::registerType() {
    // The row components are registered along with the screen, since addPlayer() needs a
    // LeaderboardRow on the objects it makes from the row template.
    LeaderboardRow::registerType();
    UserLeaderboardRow::registerType();
    pw::ScreenTypes::add<ScreenLeaderboard>(
        "ScreenLeaderboard",
        [](ScreenLeaderboard& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "worldHeaderImage", s.worldHeaderImage);
            bindRef(ctx, f, "kingdomNameText", s.kingdomNameText);
            bindRef(ctx, f, "globalScroll", s.globalScroll);
            bindRef(ctx, f, "content", s.scrollViewContent);
            bindRef(ctx, f, "localScroll", s.localScroll);
            bindRef(ctx, f, "localContent", s.localScrollViewContent);
            bindRef(ctx, f, "playerOverlay", s.playerLeaderboardRowOverlay);
            bindRef(ctx, f, "trackerDescription", s.milestoneTrackerDescriptionText);
            bindRef(ctx, f, "trackerImage", s.milestoneTrackerRewardImage);
            bindRef(ctx, f, "trackerNumber", s.milestoneTrackerNumberText);
            bindRef(ctx, f, "tracker", s.milestoneTracker);
            bindRef(ctx, f, "ctaBubble", s.ctaBubble);
            bindRef(ctx, f, "inviteContainer", s.leaderboardInviteContainer);
            bindRef(ctx, f, "globalTab", s.leaderboardHeaderTabs[0]);
            bindRef(ctx, f, "friendsTab", s.leaderboardHeaderTabs[1]);
            bindRef(ctx, f, "globalTabText", s.leaderboardHeaderText[0]);
            bindRef(ctx, f, "friendsTabText", s.leaderboardHeaderText[1]);
            bindRef(ctx, f, "globalContainer", s.leaderboardContainers[0]);
            bindRef(ctx, f, "friendsContainer", s.leaderboardContainers[1]);
            s.rowTemplate = eng::jsonString(f, "rowTemplate");
            s.milestoneTemplate = eng::jsonString(f, "milestoneTemplate");
            // Copies a JSON list of strings into an array without growing it. Surplus entries are
            // dropped; a missing key, a short list or an entry that is no string leaves the old
            // values in those places.
            auto strings = [&f](const char* key, auto& out) {
                if (const auto it = f.find(key); it != f.end() && it->is_array())
                    for (std::size_t i = 0; i < it->size() && i < out.size(); ++i)
                        if ((*it)[i].is_string()) out[i] = (*it)[i].template get<std::string>();
            };
            strings("rowSprites", s.leaderboardRowSprites);
            strings("tabSprites", s.leaderboardHeaderSprites);
            strings("rewardSprites", s.milestoneRewardSprites);
            strings("kingdomSprites", s.worldHeaderSprites);
            ScreenLeaderboard* self = &s;
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
            wireClick(ctx, f, "globalTabButton", [self] {
                // The sound belongs to the click and not to the toggle, because start() calls
                // OnClickToggleLeaderboard() too.
                self->PlayButtonClickSFX();
                self->OnClickToggleLeaderboard(0);
            });
            wireClick(ctx, f, "friendsTabButton", [self] {
                self->PlayButtonClickSFX();
                self->OnClickToggleLeaderboard(1);
            });
            wireClick(ctx, f, "inviteButton", [self] { self->SendFBInvite(); });
        });
}

}  // namespace app
