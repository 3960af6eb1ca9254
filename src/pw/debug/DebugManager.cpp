/*
 * Keeps two lists of coloured lines for the whole process and draws them with a pool of labels.
 * The static calls change a list under its own lock, while lateUpdate copies both lists and lays
 * them out, locked lines first, then the scrolling ones, with one label slot per line. The lists
 * belong to no component, so lines added before an overlay exists are kept and appear once it is
 * shown. awake must have made the canvas before lines can be drawn.
 */
#include "pw/debug/DebugManager.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/debug/DebugData.h"
#include "pw/debug/DebugText.h"

namespace pw {

namespace {

using Style = Utils::Debugging::DebugData;

// A function-local static is built on first use, and C++ guards that against several threads, so a
// line can be added at any point of startup.
DebugManager::Lines& lockedStore() {
    static DebugManager::Lines lockedLines;
    return lockedLines;
}

DebugManager::Lines& scrollingStore() {
    static DebugManager::Lines scrollingLines;
    return scrollingLines;
}

// Copies under the lock so the labels can be laid out without it; a thread adding a line waits for
// the copy, not for the drawing.
std::vector<DebugManager::LogLineData> snapshot(const DebugManager::Lines& list) {
    std::lock_guard guard(list.lock);
    return list.items;
}

// 28 * 1.25 = 35 units from one line to the next.
float lineHeight() {
    return Style::label.fontSize * 1.25f;
}

}  // namespace

// The text is split before the lock is taken, which keeps the time spent holding it short.
void DebugManager::_addStringLines(std::string_view text, eng::Color color, Lines& list, int cap) {
    std::vector<std::string> pieces = debugtext::splitLines(text);
    std::lock_guard guard(list.lock);
    for (std::string& piece : pieces)
        list.items.push_back({std::move(piece), color});
    // With a cap of 40, 39 lines plus a text of three pieces make 42, so the first two are erased.
    // A cap of 0 or less means no limit.
    if (cap > 0 && list.items.size() > static_cast<size_t>(cap))
        list.items.erase(list.items.begin(), list.items.end() - cap);
}

void DebugManager::addOnScreenLineScrolling(std::string_view line) {
    addOnScreenLineScrolling(line, eng::Color::white());
}

void DebugManager::addOnScreenLineScrolling(std::string_view line, eng::Color color) {
    _addStringLines(line, color, scrollingStore(), _MAX_SCROLL_LINES);
}

void DebugManager::setOnScreenLineLocked(int index, std::string_view line) {
    setOnScreenLineLocked(index, line, eng::Color::white());
}

void DebugManager::setOnScreenLineLocked(int index, std::string_view line, eng::Color color) {
    // A negative index would turn into a huge size_t below and ask for an enormous resize.
    if (index < 0) return;
    std::vector<std::string> pieces = debugtext::splitLines(line);
    Lines& block = lockedStore();
    std::lock_guard guard(block.lock);
    size_t first = static_cast<size_t>(index);
    if (block.items.size() < first + pieces.size()) block.items.resize(first + pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        block.items[first + i] = {pieces[i], color};
    while (!block.items.empty() && block.items.back().text.empty())
        block.items.pop_back();
}

void DebugManager::clearLockedLines() {
    std::lock_guard guard(lockedStore().lock);
    lockedStore().items.clear();
}

std::vector<DebugManager::LogLineData> DebugManager::lockedLines() {
    return snapshot(lockedStore());
}

std::vector<DebugManager::LogLineData> DebugManager::scrollingLines() {
    return snapshot(scrollingStore());
}

// clearLockedLines has released its lock by the time the scrolling one is taken, so the two are
// not held together.
void DebugManager::resetForTests() {
    clearLockedLines();
    std::lock_guard guard(scrollingStore().lock);
    scrollingStore().items.clear();
}

void DebugManager::awake() {
    eng::GameObject* canvas = world().createUIObject("DebugOverlay", &gameObject());
    canvas->addComponent<eng::Canvas>()->setSortOrder(kSortOrder);
    // setShown may have been called before the canvas existed; the remembered value is applied
    // here.
    canvas->setActive(shown_);
    canvas_ = canvas;
}

void DebugManager::onDestroy() {
    labels_.clear();
}

void DebugManager::setShown(bool on) {
    shown_ = on;
    if (eng::GameObject* canvas = canvas_.get()) canvas->setActive(on);
}

bool DebugManager::namesShown() const {
    return world().drawList().showNames;
}

void DebugManager::setNamesShown(bool on) {
    world().drawList().showNames = on;
}

void DebugManager::update() {
    if (world().input().getKeyDown(kToggleKey)) toggle();
    if (world().input().getKeyDown(kNamesKey)) setNamesShown(!namesShown());
}

// Grows the pool up to the slot asked for. A slot whose label was destroyed is not refilled and
// gives null, which _logLine skips without moving y.
eng::Label* DebugManager::labelAt(size_t slot) {
    while (labels_.size() <= slot) {
        eng::GameObject* go = world().createUIObject("DebugLine", canvas_.get());
        eng::RectTransform* rt = go->rectTransform();
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        auto* label = go->addComponent<eng::Label>();
        label->setFontSize(Style::label.fontSize);
        label->setAlignment(Style::label.alignment);
        label->setRaycastTarget(false);
        labels_.emplace_back(label);
    }
    return labels_[slot].get();
}

// Rows start at y = 10, then 45, 80 and so on; y counts downwards, hence the minus sign in the
// anchored position.
void DebugManager::_logLine(const LogLineData& line, float& y, size_t slot) {
    eng::Label* label = labelAt(slot);
    if (!label) return;
    const float width = world().drawList().screenSize.x - kTextOffsetX;
    eng::RectTransform* rt = label->gameObject().rectTransform();
    rt->setAnchoredPosition({kTextOffsetX, -y});
    rt->setSizeDelta({width, lineHeight() * 2});
    label->setText(debugtext::literal(line.text));
    label->setColor(line.color);
    label->gameObject().setActive(true);
    y += lineHeight();
}

void DebugManager::lateUpdate() {
    if (!shown_ || !canvas_) return;
    float y = _TEXT_OFFSET_Y;
    size_t slot = 0;
    for (const LogLineData& line : lockedLines())
        _logLine(line, y, slot++);
    for (const LogLineData& line : scrollingLines())
        _logLine(line, y, slot++);
    // Labels left over from a longer frame are hidden, not destroyed, ready for reuse: after 12
    // lines, a frame with 9 hides slots 9 to 11.
    for (size_t i = slot; i < labels_.size(); ++i)
        if (eng::Label* spare = labels_[i].get()) spare->gameObject().setActive(false);
}

}  // namespace pw
