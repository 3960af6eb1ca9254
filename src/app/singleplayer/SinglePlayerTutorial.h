// A campaign tutorial: a data asset named after the tutorial, holding its
// steps in playing order and the template of its host overlay. Initialize
// chains the steps, names them after the tutorial and hands the template to
// the first; Reset lets a completed tutorial play again for a new account.
//
// The asset is a JSON text in the tutorials package:
//   {"ScreenPrefab": "<template name>", "steps": [{<TutorialStep fields>}, ...]}
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/singleplayer/TutorialStep.h"

namespace eng {
class World;
struct Template;
}  // namespace eng

namespace app {

class SinglePlayerTutorial {
public:
    std::string name;
    std::vector<TutorialStep> steps;
    std::shared_ptr<const eng::Template> ScreenPrefab;

    // Null, logged, when the text is no tutorial; steps that cannot be read
    // keep their defaults.
    static std::unique_ptr<SinglePlayerTutorial> FromJson(const std::string& name,
                                                          const std::string& text);

    void Initialize(eng::World& world);
    void Reset();
    bool Completed() const;
    // The host was removed while a step was up: start again from the first
    // step at its next trigger.
    void Rewind();
};

}  // namespace app
