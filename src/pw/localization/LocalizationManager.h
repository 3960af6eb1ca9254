// The framework's own localisation tables: per region, entries carrying a
// text and the font and placement to show it with. Separate from the game's
// string tables.
//
// Static, loaded on first use from every text resource in
// "Data/localization" and then "Data/xml/localization" (through the asset
// manager, which must be attached by then). A table file:
//
//   <strings region="en">
//     <string id="controls_key_NONE" fontName="Default" fontScale="1"
//             offsetX="0" offsetY="0">None</string>
//   </strings>
//
// In texts, a backslash-n and then "<br>" become line breaks. Files that are
// empty or not well-formed are skipped. Two files of one region add up; an
// id given twice keeps the later entry, with a warning. The region starts as
// "en". Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "pw/localization/LocalizationData.h"

namespace eng {
class AssetPackage;
}

namespace pw {

class LocalizationManager {
public:
    static constexpr const char* kFolders[] = {"Data/localization", "Data/xml/localization"};
    static constexpr const char* kFontFolder = "Prefabs/Fonts/";

    static const std::string& region();
    // A region without a table is refused with a log line, and "en" is used.
    static void setRegion(std::string_view code);

    // The empty id stands for "empty_default". A missing entry is logged and
    // gives the empty text, font or null.
    static std::string getLocalizationString(std::string_view id);
    static std::string getLocalizationFont(std::string_view id);
    static const LocalizationData* getLocalizationData(std::string_view id);
    // Exactly this id in the current region's table.
    static bool hasLocalizationData(std::string_view id);

    // Every text asset of the package, as table files; nothing for null.
    static void parseBundleText(eng::AssetPackage* package);
    // Adds the document's region table; nothing for null.
    static void _parseXml(const pugi::xml_document* document);

    static std::vector<std::string> loadedRegions();
    // Unloaded again: the next use reads the folders anew.
    static void resetForTests();
};

}  // namespace pw
