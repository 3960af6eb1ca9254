// The developer overlay: coloured text over the game, a block of locked
// lines addressed by index on top and a scrolling log of at most 40 lines
// below it. Lines may be added from any thread; the component draws them on
// a canvas above the game (below the console) while shown. F3 shows or
// hides it; F4 paints every drawn element's name over it.
//
// Locked lines: setting line i of a text with n pieces (split at line
// breaks) pads the block with empty white lines to i + n, writes the pieces
// at i, i + 1, ... and then drops empty lines from the end of the block.
#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/object.h"
#include "pw/debug/LogLineData.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace pw {

class DebugManager : public eng::Component {
public:
    using LogLineData = Utils::Debugging::LogLineData;

    static constexpr int _MAX_SCROLL_LINES = 40;
    static constexpr float _TEXT_OFFSET_Y = 10;
    static constexpr float kTextOffsetX = 10;
    static constexpr int kSortOrder = 9000;
    static constexpr eng::Key kToggleKey = eng::Key::F3;
    static constexpr eng::Key kNamesKey = eng::Key::F4;

    // A list of lines with the lock that guards it.
    struct Lines {
        mutable std::mutex lock;
        std::vector<LogLineData> items;
    };

    static void addOnScreenLineScrolling(std::string_view line);
    static void addOnScreenLineScrolling(std::string_view line, eng::Color color);
    static void setOnScreenLineLocked(int index, std::string_view line);
    static void setOnScreenLineLocked(int index, std::string_view line, eng::Color color);
    static void clearLockedLines();
    static std::vector<LogLineData> lockedLines();
    static std::vector<LogLineData> scrollingLines();
    static void resetForTests();

    // Appends one line per piece; with cap > 0 drops the oldest beyond it.
    static void _addStringLines(std::string_view text, eng::Color color, Lines& list, int cap);

    bool shown() const { return shown_; }
    void setShown(bool on);
    void toggle() { setShown(!shown_); }
    // Element names over the picture, off in a normal run.
    bool namesShown() const;
    void setNamesShown(bool on);

    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    // Places one line's label at y (down from the top) and moves y on.
    void _logLine(const LogLineData& line, float& y, size_t slot);
    eng::Label* labelAt(size_t slot);

    eng::Ref<eng::GameObject> canvas_;
    std::vector<eng::Ref<eng::Label>> labels_;
    bool shown_ = false;
};

}  // namespace pw
