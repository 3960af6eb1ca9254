/*
 * Writes the preferences as one element with a child per binding, reads them back, and keeps the
 * bindings in a vector searched front to back. Reading replaces whatever was held. Look-up and
 * update both act on the first entry of an action, so they agree even when a file holds
 * duplicates.
 */
#include "pw/saving/DataPrefs.h"

#include <cstring>

#include "engine/log.h"
#include "pw/saving/SimpleXMLBuilder.h"

namespace pw {

void DataPrefs::xmlWriteData(SimpleXMLBuilder& writer) const {
    writer.openIndent(*this, {{_ATTRIBUTE_MUTE_SFX, muteSfx ? "t" : "f"},
                              {_ATTRIBUTE_MUTE_MUSIC, muteMusic ? "t" : "f"}});
    for (const InputData& entry : _inputData)
        entry.xmlWriteData(writer);
    writer.closeIndent();
}

void DataPrefs::xmlParseData(const pugi::xml_node& node) {
    // In pugixml a missing attribute reads as an empty string, so its switch comes out false.
    muteSfx = std::strcmp(node.attribute(_ATTRIBUTE_MUTE_SFX).value(), "t") == 0;
    muteMusic = std::strcmp(node.attribute(_ATTRIBUTE_MUTE_MUSIC).value(), "t") == 0;
    _inputData.clear();
    for (pugi::xml_node child : node.children("InputData")) {
        InputData entry;
        entry.xmlParseData(child);
        if (entry.type.empty()) {
            eng::Log::warning("[DataPrefs] Skipping a saved binding without a \"type\"");
            continue;
        }
        _inputData.push_back(std::move(entry));
    }
}

void DataPrefs::setInput(std::string_view type, std::string key, std::string mouse,
                         std::string controller) {
    for (InputData& entry : _inputData) {
        if (entry.type != type) continue;
        entry.key = std::move(key);
        entry.mouse = std::move(mouse);
        entry.controller = std::move(controller);
        return;
    }
    _inputData.emplace_back(std::string(type), std::move(key), std::move(mouse),
                            std::move(controller));
}

// The pointer goes into the vector: an append by setInput or a new parse can leave it dangling.
const InputData* DataPrefs::getInput(std::string_view type) const {
    for (const InputData& entry : _inputData)
        if (entry.type == type) return &entry;
    return nullptr;
}

}  // namespace pw
