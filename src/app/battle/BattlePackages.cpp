// The battle stage's asset packages: the customer textures, the kingdom's
// customer items, the nine customer templates with their rig, and the
// voice-over clips of the floating scores. Each is opened at once from
// "AssetBundles/" plus its lower-cased path; one that cannot be opened is
// logged once and its part of the stage left out.
#include <map>

#include "app/battle/BattleManager.h"
#include "app/battle/CustomerSpine.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/TruckData.h"
#include "app/data/save/PlayerData.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/world.h"

namespace app {

namespace {

// Turns package paths and fixed asset names into the templates, rig and clips that the rest of the
// stage reads from members. The loaders go through openPackage, which answers null instead of
// throwing a standard exception, so each loader stores what it got and a failed package costs only
// its own part. Templates and clips are then picked out of the open package by name, while rigs go
// through a cache that outlasts the packages. The unload methods hand the packages back to the
// store and empty the tables filled from them, after which the loaders can run again.
constexpr const char* kBattleTag = "[BattleManager] ";

// Changes only the ASCII letters A to Z, whatever the locale; digits, slashes and other bytes pass
// through, so "Avatar/Data" gives "avatar/data".
std::string lowerPath(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::shared_ptr<eng::AssetPackage> BattleManager::openPackage(std::string_view path,
                                                              std::string_view what) {
    eng::AssetStore* store = world().service<eng::AssetStore>();
    if (!store) {
        // A world without assets (a bare test world): nothing to load.
        eng::Log::info(std::string(kBattleTag) + "No asset store for the " + std::string(what));
        return nullptr;
    }
    const std::string folder = "AssetBundles/" + lowerPath(path);
    // An empty path is refused here because it would otherwise name the bare "AssetBundles/"
    // folder.
    if (path.empty() || !store->hasPackage(folder)) {
        eng::Log::error(std::string(kBattleTag) + "Failed to load the " + std::string(what) +
                        " package " + folder + "; the stage goes on without it");
        return nullptr;
    }
    try {
        return store->openPackage(folder);
    } catch (const std::exception& e) {
        eng::Log::error(std::string(kBattleTag) + "Failed to load the " + std::string(what) +
                        " package " + folder + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const eng::SkeletonData> BattleManager::rigFrom(eng::AssetPackage* package,
                                                                std::string_view name) {
    if (!package) return nullptr;
    // One read and parse per rig file for the whole run: every match loads
    // the same rig from the same unchanging package.
    static std::map<std::string, std::shared_ptr<const eng::SkeletonData>, std::less<>> parsed;
    // The key is the full path, not just the rig name, so rigs of the same name in two packages
    // stay apart.
    const std::string key = (package->root() / std::string(name)).string();
    if (auto it = parsed.find(key); it != parsed.end()) return it->second;
    std::optional<std::string> text = package->loadSkeletonText(name);
    if (!text) {
        eng::Log::error(std::string(kBattleTag) + "Loaded asset " + std::string(name) +
                        " is null.");
        return nullptr;
    }
    auto data = eng::SkeletonData::fromJson(*text, name).data;
    // Only a successful parse is kept, so a rig that failed is read again on the next call. The
    // map shares ownership, which keeps a parsed rig alive after its package is unloaded.
    if (data) parsed.emplace(key, data);
    return data;
}

void BattleManager::LoadCustomerTextureAssetBundle() {
    customerTextureBundle_ = openPackage(customerTextureAssetBundlePath, "customer texture");
}

void BattleManager::LoadCustomerKingdomTextureAssetBundle() {
    const Save::PlayerData* player = Database::PlayerData();
    // Without player data the kingdom is -1, and the path lookup decides which package that gives.
    const int kingdom = player ? player->KingdomID() : -1;
    customerKingdomTextureBundle_ =
        openPackage(GetKingdomTextureAssetBundlePath(kingdom), "kingdom customer");
}

void BattleManager::LoadCustomerDataAssetBundle() {
    customerDataBundle_ = openPackage(customerDataAssetBundlePath, "customer data");
    if (!customerDataBundle_) return;
    customerRig_ = rigFrom(customerDataBundle_.get(), kCustomerRigName);
    CustomerSpine::registerType();
    for (std::size_t i = 0; i < customerPrefabAssetNames.size(); ++i) {
        const std::string_view name = customerPrefabAssetNames[i];
        // Slot i always belongs to name i. A missing template leaves a null in its slot rather
        // than shifting the later ones, so readers must check each entry.
        customerPrefabs_[i] =
            customerDataBundle_->contains(name) ? customerDataBundle_->loadTemplate(name) : nullptr;
        if (!customerPrefabs_[i])
            eng::Log::error("Loaded asset " + std::string(name) + " is null.");
    }
}

void BattleManager::LoadGameplayVoAssetBundle() {
    // An open package makes a repeat call do nothing, so a changed language takes effect only
    // after UnloadGameplayVoAssetBundle. A failed open leaves the member null, and the next call
    // tries again.
    if (gameplayVoBundle_) return;
    const std::string name =
        I18n::LoadedLanguage() == "French" ? "gameplay_vo_french" : "gameplay_vo_english";
    gameplayVoBundle_ = openPackage("localization/" + name, "voice-over");
    gameVoAudioClips_.clear();
    if (!gameplayVoBundle_) return;
    for (const auto& [key, file] : kVoiceOverClips) {
        std::string clipName(file);
        // Clips are looked up without their extension: "one.two.ogg" would become "one.two". Every
        // file name in the table needs a dot, since erase throws when rfind finds none.
        clipName.erase(clipName.rfind('.'));
        if (!gameplayVoBundle_->contains(clipName)) {
            eng::Log::error(std::string(kBattleTag) + "No voice-over clip " + std::string(file));
            continue;
        }
        if (auto clip = gameplayVoBundle_->loadAudioClip(clipName))
            gameVoAudioClips_.emplace(std::string(key), std::make_shared<const eng::AudioClip>(
                                                            eng::AudioClip::fromAsset(*clip)));
    }
}

std::shared_ptr<const eng::AudioClip> BattleManager::ComboVoiceClip(int index) const {
    // The index is a position in kVoiceOverClips, so 0 to 12 are valid and -1 or 13 gives null.
    // The check comes before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= static_cast<int>(kVoiceOverClips.size())) return nullptr;
    const auto it = gameVoAudioClips_.find(kVoiceOverClips[static_cast<std::size_t>(index)].first);
    return it == gameVoAudioClips_.end() ? nullptr : it->second;
}

void BattleManager::UnloadCustomerAssetBundles() {
    eng::AssetStore* store = world().service<eng::AssetStore>();
    // Loops over the members' addresses so that reset empties the members themselves, even when
    // there is no store to unload from. customerRig_ keeps its value.
    for (auto* package :
         {&customerDataBundle_, &customerTextureBundle_, &customerKingdomTextureBundle_}) {
        if (*package && store) store->unloadPackage(*package, true);
        package->reset();
    }
    customerPrefabs_ = {};
}

void BattleManager::UnloadGameplayVoAssetBundle() {
    if (gameplayVoBundle_)
        if (eng::AssetStore* store = world().service<eng::AssetStore>())
            store->unloadPackage(gameplayVoBundle_, true);
    gameplayVoBundle_.reset();
    gameVoAudioClips_.clear();
}

void BattleManager::UnloadUnusedTruckBundles(int localTruck, int otherTruck) {
    for (const auto& [id, truck] : Database::Trucks()) {
        // Both players may have the same truck, and an id that matches no truck simply spares
        // nothing.
        if (id == localTruck || id == otherTruck) continue;
        if (truck.AssetBundle()) truck.UnloadAssetBundle();
    }
}

}  // namespace app
