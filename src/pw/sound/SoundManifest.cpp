/*
 * Turns a JSON object into clip fields. load fetches the text; loadText parses it, empties the
 * fields and walks the two field macros, sending each value to readSingle or readList, which
 * resolve names through one ClipLoader per load. The same macros generate the clearing, the
 * reading and the lookup by name, so a field added to a macro list is covered by all three.
 */
#include "pw/sound/SoundManifest.h"

#include <map>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pw {

namespace {

constexpr std::string_view kManifestTag = "[SoundManifest] ";

// Each clip asset is loaded once, so that every field naming it holds the
// same clip (the effects channel tells clips apart by identity).
class ClipLoader {
public:
    explicit ClipLoader(eng::AssetPackage& resources) : resources_(resources) {}

    AudioClipPtr load(const std::string& field, const std::string& name) {
        auto found = cache_.find(name);
        if (found != cache_.end()) return found->second;
        AudioClipPtr clip;
        if (auto asset = resources_.loadAudioClip(std::string(SoundManifest::kClipFolder) + name))
            clip = std::make_shared<const eng::AudioClip>(eng::AudioClip::fromAsset(*asset));
        else
            eng::Log::warning(std::string(kManifestTag) + "No clip '" + name + "' for " + field);
        // A miss is stored too, as a null clip, so a missing name is looked up and warned about
        // once per load, under the first field that asked for it.
        cache_.emplace(name, clip);
        return clip;
    }

private:
    eng::AssetPackage& resources_;
    std::map<std::string, AudioClipPtr> cache_;
};

void readSingle(const eng::Json& json, const std::string& field, AudioClipPtr& out,
                ClipLoader& loader) {
    // On a wrong type the field is left as it was, which is null because loadText has just cleared
    // it.
    if (!json.is_string()) {
        eng::Log::warning(std::string(kManifestTag) + field + " should name one clip");
        return;
    }
    out = loader.load(field, json.get<std::string>());
}

void readList(const eng::Json& json, const std::string& field, std::vector<AudioClipPtr>& out,
              ClipLoader& loader) {
    if (!json.is_array()) {
        eng::Log::warning(std::string(kManifestTag) + field + " should list clips");
        return;
    }
    for (const auto& item : json) {
        // An empty slot keeps the positions of the variants after it.
        out.push_back(item.is_string() ? loader.load(field, item.get<std::string>()) : nullptr);
        if (!item.is_string())
            eng::Log::warning(std::string(kManifestTag) + field +
                              " holds an entry that is not a name");
    }
}

}  // namespace

void SoundManifest::awake() {
    if (instance_) {
        eng::Log::error(
            "Creating a new instance of SoundManifest when an instance already exists!");
        return;
    }
    instance_ = this;
    world().setService<SoundManifest>(this);
    // Without an asset store nothing is read here, and the fields stay empty until load or
    // loadText is called from elsewhere.
    if (auto* store = world().service<eng::AssetStore>()) load(store->resources());
}

void SoundManifest::onDestroy() {
    // A rejected second manifest was not registered, so the comparison keeps its removal from
    // unregistering the live one.
    if (world().service<SoundManifest>() == this) world().setService<SoundManifest>(nullptr);
}

SoundManifest::~SoundManifest() {
    // Only the owner clears the pointer, so destroying a rejected duplicate leaves Instance()
    // valid.
    if (instance_ == this) instance_ = nullptr;
}

bool SoundManifest::load(eng::AssetPackage& resources, std::string_view path) {
    std::optional<std::string> text = resources.loadText(path);
    if (!text) {
        eng::Log::error(std::string(kManifestTag) + "No manifest at " + std::string(path) +
                        "; every effect is silent");
        return false;
    }
    return loadText(*text, resources);
}

bool SoundManifest::loadText(std::string_view text, eng::AssetPackage& resources) {
    eng::JsonResult<eng::Json> parsed = eng::parseJson(text);
    // The parse result is tested before its value is used. Text that parses to, say, an array also
    // fails here, but has no parse error to append.
    if (!parsed || !parsed.value->is_object()) {
        eng::Log::error(std::string(kManifestTag) + "The manifest is not a JSON object" +
                        (parsed ? std::string() : ": " + parsed.error) +
                        "; every effect is silent");
        return false;
    }
    const eng::Json& json = *parsed.value;
// Clearing first leaves an omitted field empty and keeps readList from appending to the variants
// of an earlier load.
#define PW_CLEAR(name) name = {};
    PW_SOUND_MANIFEST_SINGLES(PW_CLEAR)
    PW_SOUND_MANIFEST_LISTS(PW_CLEAR)
#undef PW_CLEAR
    ClipLoader loader(resources);
    std::map<std::string, bool> known;
    // The generic parameters let one lambda serve both member types. A name is marked known even
    // when the JSON lacks it, so by the final loop `known` holds the full set of field names.
    auto field = [&](const char* name, auto& member, auto read) {
        known[name] = true;
        auto it = json.find(name);
        if (it == json.end()) {
            eng::Log::warning(std::string(kManifestTag) + "No clip given for " + name);
            return;
        }
        read(*it, name, member, loader);
    };
// The JSON key and the member come from the same token: sfxUIBuy expands to field("sfxUIBuy",
// sfxUIBuy, readSingle).
#define PW_READ_SINGLE(name) field(#name, name, readSingle);
#define PW_READ_LIST(name) field(#name, name, readList);
    PW_SOUND_MANIFEST_SINGLES(PW_READ_SINGLE)
    PW_SOUND_MANIFEST_LISTS(PW_READ_LIST)
#undef PW_READ_SINGLE
#undef PW_READ_LIST
    for (const auto& [key, value] : json.items())
        if (!known.count(key))
            eng::Log::warning(std::string(kManifestTag) + "Unknown field " + key);
    return true;
}

AudioClipPtr SoundManifest::clipByField(std::string_view field, int index) const {
#define PW_SOUND_FIELD_SINGLE(name) \
    if (field == #name) return name;
// The range test comes before the cast, since a negative int would turn into a huge size_t. With
// three variants, index 2 gives the last, while 3 and -1 give null. Single fields ignore the
// index.
#define PW_SOUND_FIELD_LIST(name)                                  \
    if (field == #name)                                            \
        return index >= 0 && index < static_cast<int>(name.size()) \
                   ? name[static_cast<size_t>(index)]              \
                   : nullptr;
    PW_SOUND_MANIFEST_SINGLES(PW_SOUND_FIELD_SINGLE)
    PW_SOUND_MANIFEST_LISTS(PW_SOUND_FIELD_LIST)
#undef PW_SOUND_FIELD_SINGLE
#undef PW_SOUND_FIELD_LIST
    return nullptr;
}

}  // namespace pw
