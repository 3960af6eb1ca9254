// The console's scene objects: built in code, so the console needs no asset.
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"
#include "pw/debug/DebugText.h"

namespace pw::Parlowen {

namespace {

constexpr float kMessageHeight = 30;
constexpr float kMessageFontSize = 24;
constexpr float kInset = 10;
constexpr float kRowHeight = 80;

// Stretches across the parent's width, `height` tall, its bottom `bottom` above the parent's.
eng::GameObject* bottomRow(eng::World& world, const char* name, eng::GameObject* parent,
                           float height, float bottom) {
    // The anchors span the parent's width, so the negative size delta is a margin: in a 1080 wide
    // parent the row is 1080 - 20 = 1060 wide, 10 in from either side. With the pivot at the
    // bottom centre, `bottom` is the gap below the row.
    eng::GameObject* go = world.createUIObject(name, parent);
    eng::RectTransform* rt = go->rectTransform();
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    rt->setSizeDelta({-2 * kInset, height});
    rt->setAnchoredPosition({0, bottom});
    return go;
}

eng::Label* addText(eng::World& world, const char* name, eng::GameObject* parent,
                    const std::string& text, float size) {
    eng::GameObject* go = world.createUIObject(name, parent);
    go->rectTransform()->setAnchors({0, 0}, {1, 1});
    go->rectTransform()->setSizeDelta({-2 * kInset, 0});
    auto* label = go->addComponent<eng::Label>();
    label->setText(text);
    label->setFontSize(size);
    // Keeps the text from taking the pointer, so a click on a caption reaches the field or button
    // it lies on.
    label->setRaycastTarget(false);
    return label;
}

eng::Color colorOf(MessageType type) {
    switch (type) {
        case MessageType::Command:
            return {0.6f, 0.6f, 0.6f, 1};
        case MessageType::Warning:
            return {1, 1, 0, 1};
        case MessageType::Error:
            return {1, 0, 0, 1};
        // Falls through to the white below, which also covers a value outside the enum and gives
        // every path a return.
        case MessageType::Normal:
            break;
    }
    return eng::Color::white();
}

}  // namespace

// Has to run before anything is printed or a button is added: it sets the refs the other methods
// read. Until then printLine drops its line and AddButton returns null.
void CLI::buildView() {
    eng::World& w = world();
    gameObject().ensureRectTransform();
    auto* canvas = gameObject().addComponent<eng::Canvas>();
    canvas->setSortOrder(kSortOrder);
    canvas_ = canvas;

    eng::GameObject* container = w.createUIObject("Container", &gameObject());
    eng::RectTransform* rt = container->rectTransform();
    // Spans the top edge and hangs down from it by kPanelHeight, because both anchors and the
    // pivot sit at the parent's top.
    rt->setAnchors({0, 1}, {1, 1});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({0, kPanelHeight});
    container->addComponent<eng::Image>()->setColor({0, 0, 0, 0.85f});
    container_ = container;

    // The panel is stacked from the bottom: the button row fills 10 to 90, the input row starts at
    // 2 * 10 + 80 = 100 and ends at 180, and the scroll view starts at 190.
    const float inputBottom = 2 * kInset + kRowHeight;
    eng::GameObject* view = w.createUIObject("Scroll", container);
    view->rectTransform()->setAnchors({0, 0}, {1, 1});
    const float bottomInset = inputBottom + kRowHeight + kInset;
    // Leaves 190 free below and 10 above, so the view is 200 shorter than the panel. About a
    // centred pivot that needs a shift of (190 - 10) / 2 = 90 upwards; changing a row height or
    // inset carries through both lines.
    view->rectTransform()->setSizeDelta({-2 * kInset, -(bottomInset + kInset)});
    view->rectTransform()->setAnchoredPosition({0, (bottomInset - kInset) / 2});
    view->addComponent<eng::Image>()->setColor({0, 0, 0, 0});

    eng::GameObject* content = w.createUIObject("Content", view);
    // Pinned to the top of the view with no height of its own; printLine sets the height as lines
    // arrive, and the content grows downwards.
    content->rectTransform()->setAnchors({0, 1}, {1, 1});
    content->rectTransform()->setPivot({0.5f, 1});
    content->rectTransform()->setSizeDelta({0, 0});
    content->addComponent<eng::VerticalLayoutGroup>();
    console_ = content;
    auto* scroll = view->addComponent<eng::ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setContent(content);
    scroll_ = scroll;

    eng::GameObject* input = bottomRow(w, "InputField", container, kRowHeight, inputBottom);
    input->addComponent<eng::Image>()->setColor({0.2f, 0.2f, 0.2f, 1});
    auto* field = input->addComponent<eng::InputField>();
    field->setTextComponent(addText(w, "Text", input, "", 32));
    eng::Label* placeholder = addText(w, "Placeholder", input, "Command", 32);
    placeholder->setColor({0.5f, 0.5f, 0.5f, 1});
    field->setPlaceholder(placeholder);
    inputField_ = field;

    eng::GameObject* row = bottomRow(w, "Buttons", container, kRowHeight, kInset);
    auto* layout = row->addComponent<eng::HorizontalLayoutGroup>();
    layout->setSpacing(kInset);
    cliButtonsLayoutObject_ = row;
}

// Returns null when the button row does not exist or has been destroyed; the action is then
// dropped.
eng::GameObject* CLI::AddButton(const std::string& label, std::function<void()> action) {
    eng::GameObject* row = cliButtonsLayoutObject_.get();
    if (!row) return nullptr;
    eng::GameObject* go = world().createUIObject("CLI Button " + label, row);
    go->rectTransform()->setSizeDelta({200, kRowHeight});
    go->addComponent<eng::Image>()->setColor({0.3f, 0.3f, 0.3f, 1});
    auto* button = go->addComponent<eng::Button>();
    subscribe(button->onClick, std::move(action));
    // setControlsInteractable reaches just the buttons that exist when it is called, so a new one
    // must take its state from the console here.
    button->setInteractable(state_ == OpenState::Open);
    addText(world(), "Label", go, label, 28)->setAlignment(eng::Label::Alignment::Center);
    buttons_.emplace_back(go);
    return go;
}

// The refs are checked one by one, since a button or the field may have been destroyed while its
// ref is still listed; such entries are skipped and stay in the list.
void CLI::setControlsInteractable(bool on) {
    if (eng::InputField* field = inputField_.get()) field->setInteractable(on);
    for (const auto& ref : buttons_)
        if (eng::GameObject* go = ref.get())
            if (auto* button = go->getComponent<eng::Button>()) button->setInteractable(on);
}

// Adds one label per call, whatever the message holds, and first retires the oldest when the
// buffer is full, so the count stays at MESSAGE_BUFFER from then on.
void CLI::printLine(std::string_view message, MessageType type) {
    eng::GameObject* content = console_.get();
    if (!content) return;
    // Must come before the size test: front() is dereferenced below without a check, and the
    // content height is worked out from the number of entries, so dead refs would break the one
    // and inflate the other.
    std::erase_if(messages_, [](const eng::Ref<eng::Label>& l) { return !l; });
    if (messages_.size() >= static_cast<size_t>(MESSAGE_BUFFER)) {
        eng::GameObject& oldest = messages_.front()->gameObject();
        oldest.setActive(false);  // out of the layout now, gone at the end of the frame
        world().destroy(&oldest);
        // The object lives on until the frame ends, so its ref would still count as live if
        // another line were printed in this frame; it is dropped by hand.
        messages_.erase(messages_.begin());
    }
    eng::GameObject* go = world().createUIObject("Console Message", content);
    // On a 1080 wide screen this gives 1080 - 40 = 1040: the view's inset of 10 on either side,
    // and as much again inside it.
    go->rectTransform()->setSizeDelta(
        {world().drawList().screenSize.x - 4 * kInset, kMessageHeight});
    auto* label = go->addComponent<eng::Label>();
    label->setFontSize(kMessageFontSize);
    label->setColor(colorOf(type));
    label->setRaycastTarget(false);
    label->setText(debugtext::literal(message));
    messages_.emplace_back(label);
    // Three messages make the content 90 tall. The height is set before the scroll position below,
    // so that position applies to content that already includes the new line.
    content->rectTransform()->setSizeDelta({0, kMessageHeight * messages_.size()});
    if (eng::ScrollRect* s = scroll_.get()) s->setNormalizedPosition({0, 0});
}

// Live labels, oldest first. The pointers are for immediate use, as a later printLine may destroy
// the oldest of them.
std::vector<eng::Label*> CLI::messages() const {
    std::vector<eng::Label*> out;
    for (const auto& ref : messages_)
        if (eng::Label* l = ref.get()) out.push_back(l);
    return out;
}

// Gives the text as the labels hold it, after debugtext::literal, so a '<' in the printed message
// comes back as U+2039.
std::vector<std::string> CLI::messageTexts() const {
    std::vector<std::string> out;
    for (eng::Label* l : messages())
        out.push_back(l->text());
    return out;
}

}  // namespace pw::Parlowen
