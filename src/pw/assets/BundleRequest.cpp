/*
 * Takes one package from folder load to fully cached assets as a small state machine. update()
 * polls the current operation and hands over to _setStage(), which queues the next preload on the
 * world, so the two alternate until COMPLETE. Templates, images and audio run through the same
 * preload(), told apart only by the stage. A failed folder load jumps straight to COMPLETE with
 * bundle() still null. runComplete() is separate from update(), so reaching COMPLETE does not
 * itself call the callback.
 */
#include "pw/assets/BundleRequest.h"

#include "engine/assets/asset_index.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pw {
namespace {

// Loads every asset of one kind so that later lookups hit the package's cache.
void preload(eng::AssetPackage& pkg, BundleRequest::STAGE stage) {
    using K = eng::AssetKind;
    const K kind = stage == BundleRequest::STAGE::GAMEOBJECTS ? K::Template
                   : stage == BundleRequest::STAGE::SPRITES   ? K::Image
                                                              : K::Audio;
    eng::AssetIndex index = eng::AssetIndex::scan(pkg.root(), eng::AssetIndex::Lookup::NameOrPath);
    for (const eng::AssetEntry* e : index.under("", kind)) {
        if (kind == K::Template) {
            pkg.loadTemplate(e->path);
        } else if (kind == K::Audio) {
            pkg.loadAudioClip(e->path);
        } else {
            // A sprite named like its sheet entry is requested by the entry's path, the others by
            // their own name.
            for (const eng::Sprite& s : pkg.loadSpriteSheet(e->path))
                pkg.loadSprite(s.name == e->name ? e->path : s.name);
        }
    }
}

}  // namespace

BundleRequest::BundleRequest(eng::World& world, std::string id,
                             std::shared_ptr<eng::PackageRequest> load,
                             std::function<void()> complete)
    : _world(&world),
      _id(std::move(id)),
      _requestLoad(std::move(load)),
      _complete(std::move(complete)) {}

std::shared_ptr<eng::AssetPackage> BundleRequest::bundle() const {
    return _requestLoad ? _requestLoad->package() : nullptr;
}

// The stage number minus one counts the finished preloads: SPRITES half done gives 0.7 + (1 + 0.5)
// * 0.1 = 0.85.
float BundleRequest::progress() const {
    switch (_stage) {
        case STAGE::LOAD:
            return (_requestLoad ? _requestLoad->progress() : 0.0f) * _STAGE_LOAD;
        case STAGE::GAMEOBJECTS:
        case STAGE::SPRITES:
        case STAGE::SOUNDS: {
            // One formula for all three, so a stage's end meets the next one's start.
            const float done = static_cast<float>(static_cast<int>(_stage) - 1);
            return _STAGE_LOAD + (done + stageProgress()) * _STAGE_CACHE;
        }
        case STAGE::COMPLETE:
            return 1.0f;
    }
    return 0.0f;
}

void BundleRequest::update() {
    switch (_stage) {
        case STAGE::LOAD:
            if (!_requestLoad || !_requestLoad->isDone()) return;
            if (!bundle()) {
                // Nothing to preload; the manager runs the callback without registering.
                eng::Log::warning("[AssetManager](loadAssetBundle) Bundle \"" + _id +
                                  "\" could not be opened: " + _requestLoad->error());
                return _setStage(STAGE::COMPLETE);
            }
            return _setStage(STAGE::GAMEOBJECTS);
        case STAGE::GAMEOBJECTS:
        case STAGE::SPRITES:
        case STAGE::SOUNDS:
            if (_requestCache && !_requestCache->isDone()) return;
            // Relies on consecutive STAGE values: SOUNDS (3) plus one is COMPLETE (4).
            return _setStage(static_cast<STAGE>(static_cast<int>(_stage) + 1));
        case STAGE::COMPLETE:
            return;
    }
}

void BundleRequest::_setStage(STAGE stage) {
    _stage = stage;
    // The finished operation goes first, so stageProgress() cannot carry the old stage's value
    // into the new one.
    _requestCache.reset();
    if (stage == STAGE::LOAD || stage == STAGE::COMPLETE) return;
    _requestCache = std::make_shared<eng::AsyncOperation>();
    // The queued job holds the package weakly and does not keep it alive; if it is gone or
    // unloaded by then, the preload is skipped.
    std::weak_ptr<eng::AssetPackage> pkg = bundle();
    _world->queueOperation(_requestCache, [pkg, stage](eng::AsyncOperation&) {
        if (auto p = pkg.lock(); p && p->isLoaded()) preload(*p, stage);
        return true;
    });
}

void BundleRequest::runComplete() {
    if (_complete) _complete();
}

void BundleRequest::addComplete(std::function<void()> complete) {
    if (!complete) return;
    if (!_complete) {
        _complete = std::move(complete);
        return;
    }
    // Callbacks nest in order of arrival: a third caller wraps the pair of the first two and runs
    // last. Both halves are non-empty here, so neither call needs a check.
    _complete = [first = std::move(_complete), second = std::move(complete)] {
        first();
        second();
    };
}

}  // namespace pw
