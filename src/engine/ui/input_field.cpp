/*
 * Edits a UTF-8 string from the frame's input while the field has focus. update() applies the
 * edits to a copy and hands it to setText(), which cuts it to the limit, stores it, refreshes the
 * view and raises the change event. Enter and deselection both finish through endEdit().
 */
#include "engine/ui/input_field.h"

#include "engine/ui/event_system.h"
#include "engine/world.h"

namespace eng {

namespace {
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t utf8Length(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string utf8Truncate(std::string_view s, size_t codePoints) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(s[i])) continue;
        // Cuts at the first byte of the character past the limit: "aéb" cut to 2 has characters
        // starting at bytes 0, 1 and 3, so bytes 0 to 2 stay.
        if (seen++ == codePoints) return std::string(s.substr(0, i));
    }
    return std::string(s);
}

void utf8PopBack(std::string& s) {
    // Drops the trailing bytes of a multi-byte character; the pop after the loop takes its lead
    // byte.
    while (!s.empty() && isContinuation(s.back()))
        s.pop_back();
    if (!s.empty()) s.pop_back();
}

void InputField::setText(std::string text, bool notify) {
    if (limit_ > 0) text = utf8Truncate(text, static_cast<size_t>(limit_));
    // Compared after the cut, so typing into a full field raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    refreshView();
    if (notify) onValueChanged.raise(text_);
}

void InputField::setCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    setText(text_);
}

void InputField::focus() {
    if (!isInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current(world())) es->setSelected(&gameObject());
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls endEdit() again does not raise it twice.
    focused_ = false;
    onEndEdit.raise(text_);
}

void InputField::setTextComponent(Label* label) {
    textComponent_ = label;
    refreshView();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    refreshView();
}

void InputField::refreshView() {
    if (Label* l = textComponent_.get()) l->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::onPointerClick(const PointerEvent&) {
    focus();
}

void InputField::onDeselect() {
    endEdit();
}

void InputField::update() {
    if (!focused_) return;
    const Input& in = world().input();
    std::string next = text_;
    // In order: "ab", Backspace, "c" in one frame leaves "ac". Control
    // characters come as keys, not as typed text.
    for (char c : in.editsThisFrame()) {
        if (c == Input::kBackspaceEdit) {
            // What was typed past the limit never went in.
            if (limit_ > 0) next = utf8Truncate(next, static_cast<size_t>(limit_));
            utf8PopBack(next);
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            next += c;
    }
    // One call for the whole frame raises onValueChanged at most once, and it comes before the
    // Enter check so that onEndEdit carries text typed in the same frame.
    setText(std::move(next));
    if (in.getKeyDown(Key::Enter)) endEdit();
}

}  // namespace eng
