/*
 * Holds the tables in one static state and fills them lazily. Public calls go through
 * localizationState, which reads the resource folders once, while _parseXml writes through raw and
 * so can run during that loading. Lookups search the current region only, with no fallback to
 * another one. Package texts are added to the same tables, where an entry read later replaces an
 * earlier one with the same id.
 */
#include "pw/localization/LocalizationManager.h"

#include <map>

#include "engine/assets/asset_package.h"
#include "engine/log.h"
#include "pw/assets/AssetManager.h"
#include "pw/util/HelperFunctions.h"

namespace pw {
namespace {

using Table = std::map<std::string, LocalizationData, std::less<>>;

// The transparent comparers let the maps be searched with a string_view without building a string.
struct LocalizationState {
    bool loaded = false;
    std::map<std::string, Table, std::less<>> localization;
    std::string region = "en";
};

// Gives the state without triggering a load, as parsing and resetting need.
LocalizationState& raw() {
    static LocalizationState s;
    return s;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again. The
    // searched text must not be empty, or the loop would not end.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}

// All text inside the element, nested elements included.
std::string innerText(const pugi::xml_node& node) {
    std::string out;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            out += innerText(child);
    }
    return out;
}

LocalizationState& localizationState() {
    LocalizationState& s = raw();
    if (s.loaded) return s;
    if (!AssetManager::isAttached()) {
        // Tried again on the next use, so that tables appear once the app is set up.
        eng::Log::warning("[PWLocalization] No tables loaded: the asset manager is not attached");
        return s;
    }
    // Set before reading, so a use of the state during loading gets the tables filled so far
    // instead of starting a second load.
    s.loaded = true;
    for (const char* folder : LocalizationManager::kFolders)
        for (const std::string& text : AssetManager::loadResourceTextFolder(folder)) {
            std::unique_ptr<pugi::xml_document> doc = HelperFunctions::createXml(text, false);
            LocalizationManager::_parseXml(doc.get());
        }
    return s;
}

// The pointer leads into the map. It survives the adding of other entries, and a repeated id
// changes the entry in place, but resetForTests makes it dangle.
const LocalizationData* lookup(std::string_view id) {
    const std::string_view key = id.empty() ? std::string_view("empty_default") : id;
    LocalizationState& s = localizationState();
    if (auto table = s.localization.find(s.region); table != s.localization.end())
        if (auto entry = table->second.find(key); entry != table->second.end())
            return &entry->second;
    eng::Log::warning("[PWLocalization] ERROR: No localization data for : '" + std::string(key) +
                      "'");
    return nullptr;
}

}  // namespace

const std::string& LocalizationManager::region() {
    return localizationState().region;
}

void LocalizationManager::setRegion(std::string_view code) {
    LocalizationState& s = localizationState();
    // While no table is loaded every code is refused, and the refused code is not remembered for a
    // later load.
    if (s.localization.count(code)) {
        s.region = std::string(code);
        return;
    }
    eng::Log::warning("[PWLocalization] No localization available for region \"" +
                      std::string(code) + "\"");
    s.region = "en";
}

std::string LocalizationManager::getLocalizationString(std::string_view id) {
    const LocalizationData* entry = lookup(id);
    return entry ? entry->data() : std::string();
}

std::string LocalizationManager::getLocalizationFont(std::string_view id) {
    const LocalizationData* entry = lookup(id);
    return entry ? entry->font() : std::string();
}

const LocalizationData* LocalizationManager::getLocalizationData(std::string_view id) {
    return lookup(id);
}

// Does not log and does not map the empty id to "empty_default", unlike the getters.
bool LocalizationManager::hasLocalizationData(std::string_view id) {
    LocalizationState& s = localizationState();
    auto table = s.localization.find(s.region);
    return table != s.localization.end() && table->second.count(id) > 0;
}

void LocalizationManager::parseBundleText(eng::AssetPackage* package) {
    if (!package) return;
    // Loading them first lets a package entry replace a resource entry of the same id; the other
    // way round the resource text would win.
    localizationState();  // the resource tables come first
    for (const eng::TextAsset& asset : package->loadAllTexts("")) {
        std::unique_ptr<pugi::xml_document> doc = HelperFunctions::createXml(asset.text, false);
        _parseXml(doc.get());
    }
}

// Accepts only a "strings" root with a region, and adds to that region's table without clearing
// it. A document with another root is passed over silently.
void LocalizationManager::_parseXml(const pugi::xml_document* document) {
    if (!document) return;
    pugi::xml_node strings = document->child("strings");
    if (!strings) return;
    const std::string region = strings.attribute("region").value();
    if (region.empty()) {
        eng::Log::warning("[PWLocalization] Skipping a table without a region");
        return;
    }
    Table& table = raw().localization[region];
    for (pugi::xml_node entry : strings.children("string")) {
        const std::string id = entry.attribute("id").value();
        // An attribute that is present but empty is accepted; only a missing one skips the entry.
        if (id.empty() && !entry.attribute("id")) {
            eng::Log::warning("[PWLocalization] Skipping an entry without an id in region \"" +
                              region + "\"");
            continue;
        }
        std::string text = innerText(entry);
        // This matches the two characters backslash and n as written in the file, not a real line
        // break.
        replaceAll(text, "\\n", "\n");
        replaceAll(text, "<br>", "\n");
        const pugi::xml_attribute fontName = entry.attribute("fontName");
        // Without a fontName the font stays empty instead of becoming the bare folder. A missing
        // scale falls back to 1 and missing offsets to 0.
        LocalizationData data(id, std::move(text),
                              fontName ? kFontFolder + std::string(fontName.value()) : "",
                              HelperFunctions::parseFloat(entry.attribute("fontScale").value(), 1),
                              HelperFunctions::parseFloat(entry.attribute("offsetX").value(), 0),
                              HelperFunctions::parseFloat(entry.attribute("offsetY").value(), 0));
        // The data is passed as a copy, so it is still whole for the assignment below when the id
        // already exists.
        auto [it, added] = table.try_emplace(id, data);
        if (added) continue;
        eng::Log::warning("[PWLocalization] Entry '" + id + "' of region \"" + region +
                          "\" given twice; the later one is kept");
        it->second = std::move(data);
    }
}

// The codes come out sorted, because the map keeps its keys in order.
std::vector<std::string> LocalizationManager::loadedRegions() {
    std::vector<std::string> out;
    for (auto& [code, table] : localizationState().localization)
        out.push_back(code);
    return out;
}

void LocalizationManager::resetForTests() {
    raw() = LocalizationState();
}

}  // namespace pw
