/*
 * Fills the logo screen from its template, then carries the start-up flow from mute setting to
 * music to INIT_OPEN. The registered reader binds logoAnimation and loads introMusicClips, and
 * start() reads both, so the template has to be applied before the screen starts. Clips that
 * cannot be found are dropped during reading, so start() queues loaded ones only.
 */
#include "app/startup/ScreenLogos.h"

#include <nlohmann/json.hpp>

#include "app/common/ConstantsEvent.h"
#include "app/common/ScreenAssets.h"
#include "app/startup/LogoAnimation.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"
#include "pw/sound/SoundManager.h"

namespace app {

namespace {

constexpr const char* kMutedKey = "isMusicMuted";

// Tries the screen's own package first, and only when that package is already loaded; the built-in
// resources are the fallback. A clip "intro" is then looked up as "Audio/intro". Null means the
// caller leaves the clip out.
pw::AudioClipPtr loadClip(eng::World& world, const std::string& screenId, const std::string& name) {
    auto* store = world.service<eng::AssetStore>();
    if (!store) return nullptr;
    std::optional<eng::AudioClipAsset> asset;
    if (auto package = store->loadedPackage(std::string(ScreenAssets::kPackageFolder) +
                                            eng::toLowerAscii(screenId));
        package && package->contains(name))
        asset = package->loadAudioClip(name);
    if (!asset) asset = store->resources().loadAudioClip("Audio/" + name);
    if (!asset) {
        eng::Log::warning("[ScreenLogos] Intro music clip " + name + " not found");
        return nullptr;
    }
    return std::make_shared<const eng::AudioClip>(eng::AudioClip::fromAsset(*asset));
}

}  // namespace

void ScreenLogos::start() {
    pw::Screen::start();
    const auto* prefs = world().service<eng::Preferences>();
    // Exactly "true" mutes; anything else, a missing key too, unmutes.
    const bool muted = prefs && prefs->getString(kMutedKey) == "true";
    pw::MusicController& music = pw::SoundManager::musicController();
    // Applied before anything is queued, so a muted player does not hear the music begin.
    music.setMute(muted);
    if (!introMusicClips.empty()) music.Enqueue(introMusicClips, nullptr, 1, 1, 0);
    // Without an animation no finished event would come, so the flow moves on at once.
    if (logoAnimation)
        subscribe(logoAnimation->finished, this, &ScreenLogos::OnLogoAnimComplete);
    else
        OnLogoAnimComplete();
}

void ScreenLogos::OnLogoAnimComplete() {
    ConstantsEvent::dispatchFlow(FLOW::INIT_OPEN);
}

void ScreenLogos::registerType() {
    pw::ScreenTypes::add<ScreenLogos>(
        "ScreenLogos", [](ScreenLogos& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "logoAnimation", s.logoAnimation);
            auto clips = f.find("introMusicClips");
            if (clips == f.end() || !clips->is_array()) return;
            const std::string id = s.id.empty() ? ctx.templateName() : s.id;
            for (const auto& name : *clips)
                if (name.is_string())
                    if (auto clip = loadClip(ctx.world(), id, name.get<std::string>()))
                        s.introMusicClips.push_back(std::move(clip));
        });
}

}  // namespace app
