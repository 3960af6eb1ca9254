// One asset package being loaded by the asset manager: the folder is opened,
// then all of its templates, its sprites and its audio clips are loaded, one
// stage after the other, each stage finishing in a later frame. The manager's
// sweep advances it at most one stage per frame and registers the package
// once the request is complete, so everything is in memory by the time the
// callback runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/async_op.h"

namespace eng {
class World;
}

namespace pw {

class BundleRequest {
public:
    enum class STAGE { LOAD = 0, GAMEOBJECTS = 1, SPRITES = 2, SOUNDS = 3, COMPLETE = 4 };
    // Progress bar shares: the folder load, then each preload stage.
    static constexpr float _STAGE_LOAD = 0.7f;
    static constexpr float _STAGE_CACHE = 0.1f;

    BundleRequest(eng::World& world, std::string id, std::shared_ptr<eng::PackageRequest> load,
                  std::function<void()> complete);

    // At most one stage further per call.
    void update();

    float progress() const;
    bool isDone() const { return _stage == STAGE::COMPLETE; }
    STAGE stage() const { return _stage; }
    const std::string& id() const { return _id; }
    // The package the folder load gave; null while loading or when it failed.
    std::shared_ptr<eng::AssetPackage> bundle() const;
    void runComplete();
    // Another caller waiting for the same package.
    void addComplete(std::function<void()> complete);

private:
    void _setStage(STAGE stage);
    float stageProgress() const { return _requestCache ? _requestCache->progress() : 0.0f; }

    eng::World* _world;
    std::string _id;
    std::shared_ptr<eng::PackageRequest> _requestLoad;
    eng::AsyncOp _requestCache;
    STAGE _stage = STAGE::LOAD;
    std::function<void()> _complete;
};

}  // namespace pw
