// The device preferences kept in "prefs.xml": two mute switches and the
// saved bindings of a few input actions, at most one entry per action as
// setInput keeps it (a file may still hold more; reading keeps them all).
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <data>
//   	<Prefs version="0.1" mutesfx="f" mutemusic="f">
//   		<InputData version="0.1" type="MOVE_UP" key="W" mouse="None" controller="None"/>
//   	</Prefs>
//   </data>
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pw/saving/InputData.h"

namespace pw {

class DataPrefs : public IXmlSerializer {
public:
    // The actions whose bindings the input hub saves and restores, in order:
    // the four moves. Entries are matched by action name, so files written
    // before MOVE_RIGHT joined the list still read (it simply has no entry).
    static constexpr std::array<std::string_view, 4> INPUT_TO_SAVE{"MOVE_UP", "MOVE_LEFT",
                                                                   "MOVE_DOWN", "MOVE_RIGHT"};
    static constexpr const char* _ATTRIBUTE_MUTE_SFX = "mutesfx";
    static constexpr const char* _ATTRIBUTE_MUTE_MUSIC = "mutemusic";

    bool muteSfx = false;
    bool muteMusic = false;

    std::string xmlNodeName() const override { return "Prefs"; }
    std::string xmlVersion() const override { return "0.1"; }
    void xmlWriteData(SimpleXMLBuilder& writer) const override;
    // Only "t" reads as true. Entries without a type are skipped with a
    // warning; names the hub does not know are kept for it to judge.
    void xmlParseData(const pugi::xml_node& node) override;

    // Replaces the entry of that action, or appends one.
    void setInput(std::string_view type, std::string key, std::string mouse,
                  std::string controller);
    bool hasInput(std::string_view type) const { return getInput(type) != nullptr; }
    // The first entry of that action; null when there is none.
    const InputData* getInput(std::string_view type) const;
    const std::vector<InputData>& inputData() const { return _inputData; }

private:
    std::vector<InputData> _inputData;
};

}  // namespace pw
