/*
 * Picks a string table by device language, parses its XML into one shared map and answers lookups
 * by key from that map. LoadLanguage records the language, opens its package and hands the text to
 * AddTable, which cleans each value before storing it, so a lookup returns finished text. Before a
 * load the map is empty and lookups take their fallbacks.
 */
#include "app/common/I18n.h"

#include <pugixml.hpp>

#include <optional>

#include "app/common/LocalizedText.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/label.h"

namespace app {

namespace {

struct Language {
    std::string_view language;
    std::string_view code;
    std::string_view name;
};

constexpr Language kEnglish{"English", "en", "english"};
constexpr Language kLanguages[] = {
    {"Dutch", "nl", "dutch"},     {"French", "fr", "french"},   {"German", "de", "german"},
    {"Russian", "ru", "russian"}, {"Spanish", "es", "spanish"},
};

// The match is exact and case-sensitive: "French" finds its row, while "french" falls back to
// English.
const Language& languageFor(std::string_view systemLanguage) {
    for (const Language& l : kLanguages)
        if (l.language == systemLanguage) return l;
    return kEnglish;
}

// Next code point of UTF-8 text at `i` (advanced past it); nullopt for a
// malformed sequence, of which one byte is skipped.
std::optional<char32_t> nextCodePoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). The cast matters where char is signed: a byte from 0x80 up would be
    // negative and pass the ASCII test below.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int more = 0;
    char32_t cp = 0;
    // The lead byte's high bits give the number of bytes that follow, and its low bits start the
    // value. For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    if ((b & 0xE0) == 0xC0) {
        more = 1;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        more = 2;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        more = 3;
        cp = b & 0x07;
    } else {
        return std::nullopt;
    }
    // Here i is just past the lead byte and moves on only when the whole sequence is valid, so
    // after a failure the next byte is tried as a new start.
    if (i + static_cast<size_t>(more) > s.size()) return std::nullopt;
    for (int k = 0; k < more; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(more);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {  // only Latin-1 and Cyrillic get here: two bytes
        // U+0414 gives D0 94. Two bytes reach only to 0x7FF, so letting higher code points through
        // the filter in RemoveUnusualCharactersFromString needs a longer form here.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. `from`
    // must not be empty, as an empty text matches at every position.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

std::string cleaned(std::string text) {
    // The table spells a line break as a backslash and an n, two characters, or as a literal <br>;
    // both become one newline, which the filter keeps.
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "<br>", "\n");
    return I18n::RemoveUnusualCharactersFromString(text);
}

}  // namespace

void I18n::LoadLanguage(std::string_view systemLanguage, eng::AssetStore* store) {
    eng::Log::info("LoadLanguage: " + std::string(systemLanguage));
    const Language& chosen = languageFor(systemLanguage);
    // Recorded before the package is opened, so the chosen language is reported even when a step
    // below fails.
    setLoadedLanguage(std::string(chosen.language));
    setLoadedLanguageCode(std::string(chosen.code));
    setLoadedLanguageName(std::string(chosen.name));

    const std::string assetName = "translation_" + std::string(chosen.code) + ".xml";
    const std::string packagePath = "AssetBundles/localization/" + std::string(chosen.name);
    if (!store) {
        eng::Log::error("[I18n] No asset store to open " + packagePath + " from");
        return;
    }
    std::shared_ptr<eng::AssetPackage> package = store->openPackage(packagePath);
    if (!package) {
        eng::Log::error("[I18n] The string table package " + packagePath + " could not be opened");
        return;
    }
    state().package = package;
    const std::optional<std::string> text = package->loadText(assetName);
    if (!text) {
        eng::Log::error("Loaded asset " + assetName + " is null.");
        return;
    }
    // Entries are added to the map without clearing it, so after a second load, keys that the new
    // table lacks keep their earlier text.
    AddTable(*text, packagePath + "/" + assetName);
}

bool I18n::AddTable(std::string_view xml, std::string_view source) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        eng::Log::error("[I18n] " + std::string(source) + " is not a string table (" +
                        parsed.description() + " at offset " + std::to_string(parsed.offset) + ")");
        return false;
    }
    for (pugi::xml_node entry : doc.document_element().children("string")) {
        const pugi::xml_attribute id = entry.attribute("id");
        // Only the first child is read: text after a nested element is left out. An empty element
        // has a null node here and is skipped with the warning below.
        const pugi::xml_node content = entry.first_child();
        // Both leave the key untranslated, so it shows in angle brackets.
        if (!id) {
            eng::Log::warning("[I18n] A string without an id in " + std::string(source));
            continue;
        }
        if (content.type() != pugi::node_pcdata && content.type() != pugi::node_cdata) {
            eng::Log::warning("[I18n] The string '" + std::string(id.value()) + "' in " +
                              std::string(source) + " has no text");
            continue;
        }
        state().table[id.value()] = cleaned(content.value());
    }
    return true;
}

std::string I18n::GetString(std::string_view id) {
    const auto& table = state().table;
    if (auto it = table.find(id); it != table.end()) return it->second;
    // Tested after the table, so an entry for an id such as "x3" still wins over passing it
    // through.
    if (IsValueId(id)) return std::string(id);
    eng::Log::warning("No translation exists for: `" + std::string(id) + "`");
    // Square brackets: a label would read "<key>" as an unknown tag.
    return "[" + std::string(id) + "]";
}

std::string I18n::GetStringFormat(std::string_view id, std::span<const FormatArg> args) {
    const auto& table = state().table;
    if (auto it = table.find(id); it != table.end()) return formatText(it->second, args);
    return GetString(id);
}

void I18n::TranslateAllLabelsInObject(eng::GameObject& root) {
    // The label's text is both key and result, so run this once per object: a second pass would
    // look up "Music" as a key and, with no such entry, show "[Music]".
    for (eng::Label* label : root.getComponentsInChildren<eng::Label>(true))
        if (!label->getComponent<LocalizedText>()) label->setText(GetString(label->text()));
}

std::string I18n::RemoveUnusualCharactersFromString(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        const std::optional<char32_t> cp = nextCodePoint(input, i);
        // Keeps é (233), drops € (8364). The upper limit also holds appendUtf8 to the two bytes it
        // can write.
        if (cp && (*cp < 256 || (*cp >= 1024 && *cp <= 1279))) appendUtf8(out, *cp);
    }
    return out;
}

bool I18n::isVoSupported() {
    // Compares the English language name, not the code; before the first load it is empty and the
    // result is false.
    return LoadedLanguage() == kEnglish.language || LoadedLanguage() == "French";
}

}  // namespace app
