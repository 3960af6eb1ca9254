/*
 * Runs the match-end quest cards as one coroutine on a single shared card. It visits the slots in
 * order, compares the saved progress with the tracker's start value and, where they differ, fills
 * the card and scales it by frame time through grow, hold and shrink. Progress is read when a
 * slot's turn comes, not when the routine starts.
 */
#include "app/ui/quests/QuestPopUps.h"

#include <algorithm>
#include <string>

#include "app/data/Database.h"
#include "app/data/QuestData.h"
#include "app/data/save/PlayerData.h"
#include "app/quests/QuestTracker.h"
#include "app/ui/quests/DisplayQuest.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/tween/Ease.h"

namespace app {

namespace {

// Out fast, a little past, then back.
float questPopEase(float p) {
    return pw::Tween::Ease::BackOut(p, 0, 1, 1);
}

}  // namespace

eng::Routine PopUpMovedQuests(eng::World& world, DisplayQuest* card, int& shown, bool hideEach,
                              QuestPopUpTimes times) {
    // Held by Ref because the routine sleeps across frames; scaling does nothing once the card is
    // gone.
    eng::Ref<eng::GameObject> object(card ? &card->gameObject() : nullptr);
    auto scale = [&object](float s) {
        if (eng::GameObject* o = object.get()) o->transform().setLocalScale({s, s, 1});
    };
    co_await eng::waitSeconds(0.5f);
    const QuestTracker* tracker = world.service<QuestTracker>();
    for (std::size_t i = 0; i < 3; ++i) {
        Save::PlayerData* player = Database::PlayerData();
        // Checked afresh for each slot, since earlier cards took time. A player with fewer than
        // three quests ends the run here.
        if (!player || !tracker || i >= player->QuestIDs().size()) co_return;
        const int id = player->QuestIDs()[i];
        const QuestData* quest = Database::Quests().get(id);
        const int start = tracker->QuestInitValues()[i];
        const int now = player->GetQuestData(id).ProgressTracker();
        eng::Log::info("Quest " + std::to_string(i) + " start progress at " +
                       std::to_string(start) + ", current progress at " + std::to_string(now));
        // A start value of -1 is no reading: without this test a quest at 4 would seem to have
        // moved.
        if (!quest || !object.get() || now == start || start == -1) continue;
        ++shown;
        card->InitWithQuestData(quest, true);
        object.get()->setActive(true);
        float t = 0;
        while (t < times.grow) {
            co_await eng::nextFrame();
            t += world.time().deltaTime;
            // Capped at 1, so a last frame landing at 0.52 s of 0.5 s does not run past the
            // curve's end.
            scale(questPopEase(std::min(t / times.grow, 1.0f)));
        }
        scale(1);
        co_await eng::waitSeconds(times.hold);
        t = 0;
        while (t < times.shrink) {
            co_await eng::nextFrame();
            t += world.time().deltaTime;
            scale(1 - std::min(t / times.shrink, 1.0f));
        }
        scale(0);
        if (!object.get()) co_return;
        if (hideEach) object.get()->setActive(false);
    }
}

}  // namespace app
