// The game's text by key. Labels, messages and record names are written as
// keys ("settings_music") and shown through GetString / GetStringFormat in
// the language loaded at start-up.
//
// One string table per language, loaded once from the asset package
// "AssetBundles/localization/<name>" (text asset "translation_<code>.xml",
// <string id="key">text</string> under the document element). Languages
// without a table get English.
//
// A key without a translation is never an error to the caller: it logs
// "No translation exists for: `key`" and shows as "[key]", so gaps are
// visible on screen (in angle brackets a label would take it for a tag). Ids that look like values
// (numbers, x3, +10, -5, $0.99, blanks) pass through unchanged and silently, so labels authored
// with them need no table entry.
//
// Class-wide state, main thread only.
#pragma once

#include <concepts>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/common/TextFormat.h"

namespace eng {
class AssetPackage;
class AssetStore;
class GameObject;
}  // namespace eng

namespace app {

class I18n {
public:
    // `systemLanguage` is the device language's English name ("French",
    // eng::Application::systemLanguage()). Without a store, package or
    // asset the load ends with an error line and the table stays as it was.
    static void LoadLanguage(std::string_view systemLanguage, eng::AssetStore* store);

    static std::string GetString(std::string_view id);
    // The translation used as a format text (TextFormat.h); the fallbacks
    // are returned without formatting.
    static std::string GetStringFormat(std::string_view id, std::span<const FormatArg> args);
    static std::string GetStringFormat(std::string_view id, std::initializer_list<FormatArg> args) {
        return GetStringFormat(id, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <class... A>
    requires(sizeof...(A) > 0 &&
             (std::constructible_from<FormatArg, const A&> && ...)) static std::string
        GetStringFormat(std::string_view id, const A&... args) {
        const FormatArg list[] = {FormatArg(args)...};
        return GetStringFormat(id, std::span<const FormatArg>(list));
    }

    // Every label under root (itself included, inactive ones too) that has
    // no LocalizedText gets GetString of its current text.
    static void TranslateAllLabelsInObject(eng::GameObject& root);

    // Keeps Latin-1 (below 256) and Cyrillic (1024..1279) code points of a
    // UTF-8 text, in order; drops everything else, malformed bytes included.
    static std::string RemoveUnusualCharactersFromString(std::string_view input);
    // Reads one table's XML and adds its entries (a later id replaces an
    // earlier one). False, with an error line naming `source`, when the
    // text is not XML; the table is then unchanged.
    static bool AddTable(std::string_view xml, std::string_view source);
    static bool IsValueId(std::string_view id);

    // Spoken voice-over exists for English and French only.
    static bool isVoSupported();
    // "English", "Dutch", "French", "German", "Russian" or "Spanish";
    // empty before the first load.
    static const std::string& LoadedLanguage() { return state().language; }
    static const std::string& LoadedLanguageCode() { return state().code; }
    static const std::string& LoadedLanguageName() { return state().name; }
    static void setLoadedLanguage(std::string v) { state().language = std::move(v); }
    static void setLoadedLanguageCode(std::string v) { state().code = std::move(v); }
    static void setLoadedLanguageName(std::string v) { state().name = std::move(v); }

    using Table = std::map<std::string, std::string, std::less<>>;
    static const Table& entries() { return state().table; }
    static void resetForTests() { state() = State{}; }

private:
    struct State {
        Table table;
        // Kept open for the whole run, as the hub and battle load from the
        // same language folder later.
        std::shared_ptr<eng::AssetPackage> package;
        std::string language;
        std::string code;
        std::string name;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace app
