// Sets up the campaign tutorials once, on the first flow after it wakes
// (the saves are in by then), and lets completed ones play again when the
// account is deleted. It loads the tutorial assets of the tutorials package
// (one JSON text per tutorial, named after it) and is a world service, so
// the campaign map can tell it when it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/singleplayer/SinglePlayerTutorial.h"
#include "engine/component.h"
#include "engine/subscription.h"

namespace eng {
class AssetStore;
}

namespace app {

class InitializeSinglePlayerTutorials : public eng::Component {
public:
    static constexpr const char* kPackage = "AssetBundles/tutorials";

    std::vector<std::unique_ptr<SinglePlayerTutorial>> Tutorials;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The package's tutorials (logged when the package is missing).
    void LoadTutorials(eng::AssetStore& store);
    void SetUp(FLOW flow, GameStateEnum state);
    void Reset();
    // The campaign map's start: armed end-of-level steps begin.
    void OnCampaignMapShown();
    bool IsSetUp() const { return setUp_; }
    SinglePlayerTutorial* Find(const std::string& name) const;

    static void registerType();

private:
    eng::Subscription setUpFlow_;
    bool setUp_ = false;
};

}  // namespace app
