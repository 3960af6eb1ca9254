/*
 * Finds or creates the overlay, starts the console and, when there was no console before,
 * registers its commands.
 */
#include "pw/debug/DebugTools.h"

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"
#include "pw/debug/DebugManager.h"

namespace pw {

namespace {
constexpr int kHistory = 20;
}

DebugManager* installDebugTools(eng::World& world) {
    using Parlowen::CLI;
    DebugManager* overlay = world.findComponent<DebugManager>(true);
    if (!overlay) {
        eng::GameObject* go = world.createObject("DebugTools");
        world.dontDestroyOnLoad(go);
        overlay = go->addComponent<DebugManager>();
    }
    // Has to be read before Initialize, after which an instance would exist either way and the
    // commands could not be told apart as new.
    const bool fresh = CLI::instance() == nullptr;
    CLI::Initialize(world, true, kHistory);
    if (!fresh) return overlay;
    CLI::RegisterCommand("help", [](const std::vector<std::string>&) {
        std::string names;
        for (const std::string& name : CLI::commandNames())
            names += " " + name;
        CLI::Print("Commands:" + names);
    });
    // The command can outlive the overlay, so it holds a Ref and does nothing once that is empty.
    eng::Ref<DebugManager> ref(overlay);
    CLI::RegisterCommand("overlay", [ref](const std::vector<std::string>&) {
        if (DebugManager* m = ref.get()) m->toggle();
    });
    return overlay;
}

}  // namespace pw
