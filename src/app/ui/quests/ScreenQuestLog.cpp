/*
 * Shows the player's quests on their cards and carries out claims and dismissals. A claim pays,
 * marks the quest claimed and saves; a claim due for replacement and a dismissal then take the
 * same path: the card shrinks, OnDismissQuestDisplayOut() draws the new quest, saves and refills
 * the card, and the card grows back. busy_ locks one card while its quest is being swapped, and
 * closing_ locks them all once the close has begun.
 */
#include "app/ui/quests/ScreenQuestLog.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/DateTime.h"
#include "app/data/QuestData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/QuestSaveData.h"
#include "app/ui/HubPopups.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/quests/DisplayQuest.h"
#include "app/ui/shop/TrayMotion.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr float kClaimVolume = 1.5f;

// Gives null without a player, for a slot outside the player's list, and for an ID the quest table
// does not know; callers treat that as an empty slot.
QuestData* questInSlot(int slot) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player || slot < 0 || static_cast<std::size_t>(slot) >= player->QuestIDs().size())
        return nullptr;
    // The const is dropped because the claim takes a mutable quest, whose save data it marks as
    // claimed.
    return const_cast<QuestData*>(
        Database::Quests().get(player->QuestIDs()[static_cast<std::size_t>(slot)]));
}

// Same calendar-day test as the one behind DisplayQuest::Dismissable(); the two have to agree, or
// the card and the claim would treat a quest's age differently.
bool givenToday(const QuestSaveData& save) {
    const DateTime::Civil created = save.DateCreated().civil();
    const DateTime::Civil today = DateTime::Today().civil();
    return created.year == today.year && created.month == today.month && created.day == today.day;
}

// Pays the quest's reward; false (logged) when its kind pays nothing known.
bool pay(const QuestData& quest, Save::PlayerData& player) {
    // A negative reward counts as 0, so a claim cannot take currency away.
    const int amount = std::max(0, quest.QuestBaseReward());
    switch (quest.RewardType()) {
        case QuestRewardType::Coin:
            // Added as long long and then capped: 2147483600 coins plus 100 gives 2147483647
            // instead of overflowing.
            player.setCoins(static_cast<int>(
                std::min<long long>(static_cast<long long>(player.Coins()) + amount, INT_MAX)));
            return true;
        case QuestRewardType::Diamond:
            player.EarnDiamonds(amount);
            return true;
    }
    eng::Log::error("[ScreenQuestLog] Quest " + std::to_string(quest.ID()) +
                    " has an unknown reward kind " +
                    std::to_string(static_cast<int>(quest.RewardType())) + "; nothing is paid");
    return false;
}

void save(Database* database_) {
    if (Database* database = database_) database->Save(false);
}

}  // namespace

void ScreenQuestLog::awake() {
    pw::Screen::awake();
    if (contentGO) contentGO->setActive(true);
}

void ScreenQuestLog::start() {
    pw::Screen::start();
    // The cards are filled before the tray starts to slide in, so it does not arrive with template
    // content.
    for (int i = 0; i < kCards; ++i)
        fill(i);
    trayIn(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow);
    if (auto* prefs = world().service<eng::Preferences>())
        prefs->setInt(std::string(ConstantsApp::QUESTLOG_OPENED), 1);
}

void ScreenQuestLog::fill(int displayId) {
    DisplayQuest* card = questDisplays[static_cast<std::size_t>(displayId)];
    if (card) card->InitWithQuestData(questInSlot(displayId), false);
}

// Pays at most once per quest: the checks come first, then the payment, then the claimed mark and
// the save. Which card state follows depends on the quest's age.
void ScreenQuestLog::OnClaimRewardButtonClick(int displayId) {
    if (displayId < 0 || displayId >= kCards || closing_) return;
    const auto slot = static_cast<std::size_t>(displayId);
    if (busy_[slot]) return;
    QuestData* quest = questInSlot(displayId);
    QuestSaveData* progress = quest ? quest->SaveData() : nullptr;
    Save::PlayerData* player = Database::PlayerData();
    // The button's visibility is not relied on: claimed and finished are tested again against the
    // save data at the moment of the tap.
    if (!quest || !progress || !player || progress->Claimed() || !DisplayQuest::Finished(*quest))
        return;
    DisplayQuest* card = questDisplays[slot];
    if (card) card->SetClaimNotInteractable();
    // When nothing is paid the quest stays unclaimed and no save is made.
    if (!pay(*quest, *player)) return;
    if (pw::SoundManifest* manifest = world().service<pw::SoundManifest>())
        if (manifest->sfxUIQuestClaim)
            pw::SoundManager::sfxController().Play(manifest->sfxUIQuestClaim, nullptr,
                                                   kClaimVolume);
    // The same age rule as in DisplayQuest::Dismissable(), which cannot be called here because it
    // refuses finished quests.
    if (progress->IsOriginalQuest() || !givenToday(*progress)) {
        // Paid: it must not be paid again before its replacement lands.
        progress->setClaimed(true);
        save(world().service<Database>());
        // Blocks a further claim or dismissal of this card until its new quest is in place.
        busy_[slot] = true;
        eng::Transform* transform = card ? &card->transform() : nullptr;
        // Read before the shrink: afterwards the card stands at zero and its resting size could no
        // longer be found.
        const eng::Vec3 scale = transform ? transform->localScale() : eng::Vec3{1, 1, 1};
        BounceDisplayOut(transform,
                         [this, displayId, scale] { OnDismissQuestDisplayOut(displayId, scale); });
        return;
    }
    // Marked before the save, so the save that follows the payment carries the mark too. The quest
    // keeps its slot.
    progress->setClaimed(true);
    save(world().service<Database>());
    if (card) card->SetClaimed();
}

void ScreenQuestLog::OnDismissButtonClick(int displayId) {
    if (displayId < 0 || displayId >= kCards || closing_) return;
    const auto slot = static_cast<std::size_t>(displayId);
    if (busy_[slot]) return;
    QuestData* quest = questInSlot(displayId);
    // Tested again at the tap, since a quest can only go if it is unfinished and old enough or a
    // starting one.
    if (!quest || !DisplayQuest::Dismissable(*quest)) return;
    busy_[slot] = true;
    DisplayQuest* card = questDisplays[slot];
    if (card) card->SetDismissNotInteractable();
    eng::Transform* transform = card ? &card->transform() : nullptr;
    const eng::Vec3 scale = transform ? transform->localScale() : eng::Vec3{1, 1, 1};
    BounceDisplayOut(transform,
                     [this, displayId, scale] { OnDismissQuestDisplayOut(displayId, scale); });
}

void ScreenQuestLog::BounceDisplayOut(eng::Transform* card, std::function<void()> done) {
    // Without a card there is nothing to animate, but the callback must still run, as it is what
    // replaces the quest.
    if (!card) {
        if (done) done();
        return;
    }
    startRoutine(tweenScale(card, {0, 0, card->localScale().z}, kBounceSeconds, std::move(done)));
}

// Runs once the card has shrunk out of sight, so the change of content is not seen.
void ScreenQuestLog::OnDismissQuestDisplayOut(int displayId, eng::Vec3 scale) {
    if (displayId < 0 || displayId >= kCards) return;
    Save::PlayerData* player = Database::PlayerData();
    // Looked up before SetNewQuest() changes the slot: the outgoing quest's ID goes along with the
    // request, or -1 when the slot held none.
    const QuestData* quest = questInSlot(displayId);
    if (player)
        player->SetNewQuest(static_cast<QuestSizeType>(displayId), quest ? quest->ID() : -1);
    save(world().service<Database>());
    fill(displayId);
    DisplayQuest* card = questDisplays[static_cast<std::size_t>(displayId)];
    BounceDisplayIn(card ? &card->transform() : nullptr, scale);
    busy_[static_cast<std::size_t>(displayId)] = false;
}

void ScreenQuestLog::BounceDisplayIn(eng::Transform* card, eng::Vec3 scale) {
    if (card) startRoutine(tweenScale(card, scale, kBounceSeconds, nullptr));
}

// Moves the card's x and y scale from their present values to the end values over the duration and
// leaves z alone. Both the shrink and the grow use it.
eng::Routine ScreenQuestLog::tweenScale(eng::Transform* card, eng::Vec3 end, float duration,
                                        std::function<void()> done) {
    // The routine lives across frames, so the card is reached through a Ref; if it goes, the time
    // still runs out and the callback still comes.
    eng::Ref<eng::GameObject> object(&card->gameObject());
    const eng::Vec3 from = card->localScale();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::nextFrame();
        elapsed += world().time().deltaTime;
        // Ease out: fast at first, settling at the end.
        const float p = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // At 0.1 s of 0.2 s, p = 0.5 gives e = 0.75, so a card shrinking from 1 already stands at
        // 0.25.
        const float e = 1 - (1 - p) * (1 - p);
        if (eng::GameObject* o = object.get())
            o->transform().setLocalScale(
                {from.x + (end.x - from.x) * e, from.y + (end.y - from.y) * e, from.z});
    }
    if (done) done();
    co_await eng::endOfFrame();
}

void ScreenQuestLog::OnClickClose() {
    if (closing_) return;
    // Set before the flow and the events go out, so a second tap cannot raise them again and the
    // cards take no more claims or dismissals.
    closing_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::QUEST_LOG_CLOSE);
    OnQuestLogScreenClose.raise();
    HubPopups::MoveToNextFlow.raise();
}

void ScreenQuestLog::Close() {
    // The slide-out may end after the screen is gone, hence a Ref in the callback.
    eng::Ref<ScreenQuestLog> self(this);
    auto done = [self] {
        if (ScreenQuestLog* screen = self.get()) screen->pw::Screen::Close();
    };
    // While the avatar screen is open the slide-out is skipped and the screen closes at once.
    if (pw::Screens::ScreenManager::IsScreenOpen(
            ScreenAssets::defaultDescriptor(ScreenKey::AvatarCustomizeScreen).ScreenID()))
        done();
    else
        trayOut(world().service<TransitionManager>(), clickWall, trayGO, TrayMove::SlideFromBelow,
                done);
}

void ScreenQuestLog::registerType() {
    // The card component is registered along with the screen, whose template binds three of them.
    registerDisplayQuest();
    pw::ScreenTypes::add<ScreenQuestLog>(
        "ScreenQuestLog",
        [](ScreenQuestLog& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "tray", s.trayGO);
            bindRef(ctx, f, "content", s.contentGO);
            ScreenQuestLog* self = &s;
            for (int i = 0; i < kCards; ++i) {
                const std::string card = "questDisplay" + std::to_string(i);
                bindRef(ctx, f, card, s.questDisplays[static_cast<std::size_t>(i)]);
                // Each lambda copies i, so every button keeps its own slot number after the loop
                // has moved on.
                wireClick(ctx, f, card + "Claim", [self, i] { self->OnClaimRewardButtonClick(i); });
                wireClick(ctx, f, card + "Dismiss", [self, i] { self->OnDismissButtonClick(i); });
            }
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
