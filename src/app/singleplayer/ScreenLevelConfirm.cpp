/*
 * Shows the popup that precedes a campaign level and takes one answer: play or close. When it
 * starts, it slides in and SetupInfoFromData loads the level, lays out one entry per objective and
 * lights the stars of the best rating. BeginSoloLevel and OnClickClose share answered_, so
 * whichever comes first wins and the other does nothing. Close gives input back at once, then lets
 * the slide finish before the base screen closes; onDestroy releases the input hold as well, for a
 * popup destroyed without Close.
 */
#include "app/singleplayer/ScreenLevelConfirm.h"

#include <algorithm>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/common/TransitionManager.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/singleplayer/SinglePlayerObjectiveDisplay.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

constexpr float kObjectiveSpacing = 210;

// The zone id counts from 1 and the nodes from 0. Null covers a missing player or city and an id
// outside the list, and callers treat it as a level with no rating.
CityDataNode* confirmNode() {
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    const int index = ConstantsApp::singlePlayerZoneId - 1;
    if (!city || index < 0 || index >= static_cast<int>(city->ZoneNodes().size())) return nullptr;
    return &city->ZoneNodes()[static_cast<std::size_t>(index)];
}

}  // namespace

// Keeps a saved rating within what can be drawn: a negative one shows no stars, and one above
// kMaxStars shows kMaxStars.
int ScreenLevelConfirm::ShownStars(int numStars) {
    return std::clamp(numStars, 0, kMaxStars);
}

void ScreenLevelConfirm::awake() {
    // Not the base step: the hub's swipe switch keeps its value.
    inputHold_.take();
}

void ScreenLevelConfirm::start() {
    pw::Screen::start();
    // Without a transition manager the popup simply stands where the template put it.
    if (TransitionManager* transitions = TransitionManager::Instance()) {
        transitions->AlphaIn(clickWall, nullptr);
        transitions->TransitionScreenIntoViewFromDirection(container, TransitionDir::Down, nullptr,
                                                           true);
    }
    SetupInfoFromData();
}

// Meant to run once per popup: it adds entries to the tray without removing earlier ones, and
// objectivesShown_ carries on from its last value, which would shift a second row.
void ScreenLevelConfirm::SetupInfoFromData() {
    if (zoneText)
        zoneText->setText(I18n::GetStringFormat(
            "lvlconfirm_zone", {std::to_string(ConstantsApp::singlePlayerZoneId)}));
    LevelManager* levels = world().service<LevelManager>();
    const Save::PlayerData* player = Database::PlayerData();
    const Grid::LevelData* level =
        levels && player ? levels->Load1PLevelData(player->LunchBreakCityID()) : nullptr;
    if (!level) {
        eng::Log::error("[ScreenLevelConfirm] No level " +
                        std::to_string(ConstantsApp::singlePlayerZoneId) + " to show");
    } else {
        // Collected first because centring the row needs the final count before the first entry is
        // placed. MoveLimit and None get no entry.
        std::vector<const Grid::SinglePlayerObjAndValue*> shown;
        for (const auto& objective : level->SinglePlayerObjectives())
            if (objective.objective != SinglePlayerObjectiveType::MoveLimit &&
                objective.objective != SinglePlayerObjectiveType::None)
                shown.push_back(&objective);
        for (const Grid::SinglePlayerObjAndValue* each : shown) {
            const Grid::SinglePlayerObjAndValue& objective = *each;
            eng::GameObject* entry =
                objectiveObject && objectivesTransform
                    ? eng::instantiate(world(), *objectiveObject, objectivesTransform)
                    : nullptr;
            auto* display = entry ? entry->getComponent<SinglePlayerObjectiveDisplay>() : nullptr;
            // Skips the entry when the template or the tray is missing, or when the template has
            // no display component.
            if (!display) continue;
            // Adds to the template's own scale and does not replace it: an entry of scale 1
            // becomes 1.75.
            const eng::Vec3 scale = entry->transform().localScale();
            entry->transform().setLocalScale({scale.x + 0.75f, scale.y + 0.75f, scale.z + 0.75f});
            // A row centred in the tray, one entry's width (and a gap) apart.
            const float step = kObjectiveSpacing;
            // Positions run outwards from the middle: three entries sit at -210, 0 and 210, two at
            // -105 and 105. The list cannot be empty inside this loop, so size() - 1 does not
            // wrap.
            entry->rectTransform()->setAnchoredPosition(
                {(static_cast<float>(objectivesShown_) - static_cast<float>(shown.size() - 1) / 2) *
                     step,
                 0});
            display->SetupObjectiveDisplay(objective.objective, std::to_string(objective.value),
                                           30);
            ++objectivesShown_;
        }
    }
    const CityDataNode* node = confirmNode();
    starsShown_ = node ? ShownStars(node->NumStars) : 0;
    if (node && node->NumStars > kMaxStars)
        eng::Log::error("[ScreenLevelConfirm] Level " +
                        std::to_string(ConstantsApp::singlePlayerZoneId) + " records " +
                        std::to_string(node->NumStars) + " stars; three are shown");
    // Lights the earned stars with the first sprite in the list; the others keep the look the
    // template gave them. The second bound matters because the number of star images comes from
    // the template.
    for (int i = 0; i < starsShown_ && i < static_cast<int>(stars.size()); ++i)
        if (stars[static_cast<std::size_t>(i)] && !starSprites.empty()) {
            stars[static_cast<std::size_t>(i)]->setSprite(starSprites.front());
            stars[static_cast<std::size_t>(i)]->setColor({1, 1, 1, 1});
        }
}

void ScreenLevelConfirm::OnClickClose() {
    // Stops a double tap, or a close after play, from sending a second flow.
    if (answered_) return;
    answered_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_CONFIRM_CLOSE);
}

void ScreenLevelConfirm::Close() {
    // A second call during the slide would start it again and close the base screen twice.
    if (closing_) return;
    closing_ = true;
    // The map under it takes input again as soon as the popup leaves.
    inputHold_.release();
    TransitionManager* transitions = TransitionManager::Instance();
    // With nothing to animate there is no callback to wait for, so the base screen closes right
    // away.
    if (!transitions || !container) {
        pw::Screen::Close();
        return;
    }
    transitions->AlphaOut(clickWall, nullptr);
    // The popup may be destroyed before the slide ends, so the callback checks this reference
    // before closing.
    eng::Ref<ScreenLevelConfirm> self(this);
    transitions->TransitionScreenInDirection(
        container, TransitionDir::Down,
        [self] {
            if (self) self->pw::Screen::Close();
        },
        true);
}

void ScreenLevelConfirm::onDestroy() {
    // Close may already have released the hold, so release has to accept a second call.
    inputHold_.release();
    pw::Screen::onDestroy();
}

void ScreenLevelConfirm::BeginSoloLevel() {
    if (answered_) return;
    answered_ = true;
    PlayButtonClickSFX();
    AppState::isSinglePlayerFlow = true;
    const CityDataNode* node = confirmNode();
    // A cleared level is being replayed, which is reported before play starts. A first attempt
    // skips this block and goes straight to the flow.
    if (node && node->State() == SINGLE_PLAYER_NODE_STATE::CLEARED) {
        const LevelManager* levels = world().service<LevelManager>();
        const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
        // -1 stands for no current level in the log and in both reports.
        const int kingdom = level ? level->KingdomId() : -1;
        const int zone = level ? level->ID() : -1;
        eng::Log::info("Level Replayed. Kingdom: " + std::to_string(kingdom) +
                       ". Zone: " + std::to_string(zone));
        ConstantsApp::LogAnalyticsEvent("1p", "LevelReplayed",
                                        {platform::AnalyticsParameter::number("KingdomID", kingdom),
                                         platform::AnalyticsParameter::number("ZoneID", zone)});
        ConstantsApp::SendAttributionEvent(
            "af_1p_level_replayed",
            {{"af_KingdomID", std::to_string(kingdom)}, {"af_ZoneID", std::to_string(zone)}});
    }
    // Sent for first plays and replays alike.
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_PLAY_FROM_MENU);
}

void ScreenLevelConfirm::registerType() {
    pw::ScreenTypes::add<ScreenLevelConfirm>(
        "ScreenLevelConfirm",
        [](ScreenLevelConfirm& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "zoneText", s.zoneText);
            bindRef(ctx, f, "objectivesTransform", s.objectivesTransform);
            bindRef(ctx, f, "clickWall", s.clickWall);
            bindRef(ctx, f, "container", s.container);
            if (const auto it = f.find("stars"); it != f.end() && it->is_array()) {
                // Sized in full before binding, since bind is handed the elements themselves and a
                // growing vector would move them. An entry that is not a string leaves a null
                // slot, so later stars keep their index.
                s.stars.assign(it->size(), nullptr);
                for (std::size_t i = 0; i < it->size(); ++i)
                    if ((*it)[i].is_string()) ctx.bind((*it)[i].get<std::string>(), s.stars[i]);
            }
            s.starSprites = f.value("starSprites", std::vector<std::string>{});
            // Kept as a template and not built here; SetupInfoFromData makes one copy per
            // objective.
            if (const auto it = f.find("objectiveObject"); it != f.end() && it->is_object())
                s.objectiveObject = eng::Template::fromJson("objectiveObject", *it);
            ScreenLevelConfirm* self = &s;
            wireClick(ctx, f, "playButton", [self] { self->BeginSoloLevel(); });
            wireClick(ctx, f, "closeButton", [self] { self->OnClickClose(); });
        });
}

}  // namespace app
