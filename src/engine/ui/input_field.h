// A one-line text entry. A click focuses it; while focused it takes the
// frame's typed text, each Backspace press or repeat deletes the last
// character and Enter ends the edit. Pressing anywhere else also ends it. The limit counts
// characters (UTF-8 code points), not bytes; 0 means no limit.
#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace eng {

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void setText(std::string text, bool notify = true);
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);

    bool focused() const { return focused_; }
    void focus();
    // Ends the edit: onEndEdit with the text, focus dropped.
    void endEdit();

    // Where the text shows, and what shows instead while it is empty.
    void setTextComponent(Label* label);
    void setPlaceholder(Graphic* placeholder);

    void onPointerClick(const PointerEvent&) override;
    void onDeselect() override;
    void onDisable() override { focused_ = false; }
    void update() override;

private:
    void refreshView();

    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
};

// UTF-8 helpers shared with the text code; they never split a code point.
size_t utf8Length(std::string_view s);
std::string utf8Truncate(std::string_view s, size_t codePoints);
void utf8PopBack(std::string& s);

}  // namespace eng
