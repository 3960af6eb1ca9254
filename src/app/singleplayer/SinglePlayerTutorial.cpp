/*
 * Reads a tutorial from JSON and links its steps into a chain that shares one name. FromJson
 * builds the steps and Initialize wires them; from then on the steps run themselves, and Reset and
 * Rewind make them listen again. FromJson does not fill ScreenPrefab, so it has to be set before
 * Initialize hands it on.
 */
#include "app/singleplayer/SinglePlayerTutorial.h"

#include <nlohmann/json.hpp>

#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "engine/log.h"

namespace app {

std::unique_ptr<SinglePlayerTutorial> SinglePlayerTutorial::FromJson(const std::string& name,
                                                                     const std::string& text) {
    // Parsing without exceptions turns malformed text into a discarded value, which the is_object
    // test rejects.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("steps") || !root["steps"].is_array() ||
        root["steps"].empty()) {
        eng::Log::error("[SinglePlayerTutorial] " + name + " is not a tutorial (no steps)");
        return nullptr;
    }
    auto tutorial = std::make_unique<SinglePlayerTutorial>();
    tutorial->name = name;
    int index = 0;
    for (const nlohmann::json& step : root["steps"])
        tutorial->steps.push_back(
            TutorialStep::FromJson(step, name + " step " + std::to_string(index++)));
    return tutorial;
}

void SinglePlayerTutorial::Initialize(eng::World& world) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        TutorialStep& step = steps[i];
        // Steps hold plain pointers to each other and to this object, so the vector must not grow
        // or move after this.
        step.nextStep = i + 1 < steps.size() ? &steps[i + 1] : nullptr;
        step.name = name;
        step.Setup(world, *this, i == 0 ? ScreenPrefab : nullptr);
    }
}

bool SinglePlayerTutorial::Completed() const {
    // The steps carry the tutorial's name, so the first one answers for the whole chain.
    return !steps.empty() && steps.front().CheckTutorialCompleted();
}

void SinglePlayerTutorial::Reset() {
    for (TutorialStep& step : steps)
        if (step.listenForEvent != ListenForEvent::None) step.Reset();
}

void SinglePlayerTutorial::Rewind() {
    if (Completed()) return;
    eng::Log::info("[SinglePlayerTutorial] " + name +
                   ": its host went away; it starts again at its next trigger");
    for (TutorialStep& step : steps)
        step.Abandon();
}

}  // namespace app
