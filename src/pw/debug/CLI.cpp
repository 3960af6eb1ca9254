/*
 * Implements the console's static interface and its command line, with one live instance behind
 * the static calls. Most of these calls do nothing when no console exists. Open() and Close() only
 * choose a direction when animated; the per-frame code slides the panel and ends in
 * finishOpening() or finishClosing(), which the unanimated calls run directly. Submit() takes the
 * text from the input field, records it in the history, splits it and runs the registered handler.
 * Log lines go from the sink set in onEnable() into a shared queue.
 */
#include "pw/debug/CLI.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "pw/debug/CLILogQueue.h"

namespace pw::Parlowen {

CLI* CLI::Initialize(eng::World& world, bool printUnityLogs, int inputHistoryBuffer) {
    // An existing console is kept; the call then only updates the two settings below.
    if (!instance()) world.createUIObject("ParloCLI")->addComponent<CLI>();
    PrintUnityLogs = printUnityLogs;
    SetInputHistoryBuffer(inputHistoryBuffer);
    return instance();
}

void CLI::SetInputHistoryBuffer(int capacity) {
    inputHistoryBuffer_ = capacity;
    CLI* cli = instance();
    if (!cli || capacity < 0) return;
    auto& history = cli->inputHistory_;
    // The newest entry is at the front, so cutting the tail drops the oldest.
    if (history.size() > static_cast<size_t>(capacity)) history.resize(capacity);
    // An index past the trimmed end would read outside the list: with index 7 and 5 entries left,
    // browsing goes back to -1 and the field is cleared.
    if (cli->historyIndex_ >= static_cast<int>(history.size())) cli->SetHistoryIndex(-1);
}

void CLI::Open(bool animate) {
    CLI* cli = instance();
    if (!cli || cli->state_ == OpenState::Open) return;
    cli->ClearInputField();
    // finishClosing() switched the container off, so it must be active again before the slide. The
    // position is left alone, so opening during a close reverses from where the panel is.
    if (eng::GameObject* c = cli->container_.get()) c->setActive(true);
    if (animate)
        cli->state_ = OpenState::Opening;
    else
        cli->finishOpening();
    // Raised as the slide begins, whereas OnClosed waits for the end of the closing slide.
    OnOpen.raise();
}

void CLI::Close(bool animate) {
    CLI* cli = instance();
    if (!cli || cli->state_ == OpenState::Closed) return;
    cli->ResetInput();
    if (animate)
        cli->state_ = OpenState::Closing;
    else
        cli->finishClosing();
}

void CLI::Toggle(bool animate) {
    if (IsOpen())
        Close(animate);
    else
        Open(animate);
}

bool CLI::IsOpen() {
    CLI* cli = instance();
    return cli && (cli->state_ == OpenState::Opening || cli->state_ == OpenState::Open);
}

void CLI::Print(std::string_view message, MessageType type) {
    if (CLI* cli = instance()) cli->printLine(message, type);
}

void CLI::RegisterCommand(const std::string& name, Handler handler) {
    CLI* cli = instance();
    if (!cli) {
        eng::Log::warning("Command " + name + " not registered: there is no console");
        return;
    }
    // The first registration wins; a repeated name leaves its handler in place.
    if (cli->registeredCommands_.contains(name)) {
        eng::Log::error("Command " + name +
                        " has already been registered. Duplicate commands are not supported.");
        return;
    }
    cli->registeredCommands_.emplace(name, std::move(handler));
}

void CLI::RegisterButton(const std::string& command, const std::string& label) {
    CLI* cli = instance();
    if (!cli) return;
    if (eng::GameObject* row = cli->cliButtonsLayoutObject_.get()) row->setActive(true);
    // The command is looked up when the button is pressed, so it may be registered after its
    // button. The action fetches the instance anew rather than keeping a pointer.
    cli->AddButton(label.empty() ? command : label, [command] {
        if (CLI* c = instance()) {
            c->SetInputFieldText(command);
            c->Submit(false);
        }
    });
}

std::vector<std::string> CLI::commandNames() {
    std::vector<std::string> out;
    if (CLI* cli = instance())
        for (const auto& [name, handler] : cli->registeredCommands_)
            out.push_back(name);
    return out;
}

float CLI::Y() const {
    const eng::GameObject* c = container_.get();
    return c ? c->rectTransform()->anchoredPosition().y : 0;
}

void CLI::setY(float y) {
    if (eng::GameObject* c = container_.get()) c->rectTransform()->setAnchoredPosition({0, y});
}

void CLI::SetHistoryIndex(int index) {
    // With three entries, index 5 becomes 2, so stepping past the oldest stays there. With an
    // empty history both bounds are -1.
    historyIndex_ = std::clamp(index, -1, static_cast<int>(inputHistory_.size()) - 1);
    if (historyIndex_ == -1)
        ClearInputField();
    else
        SetInputFieldText(inputHistory_[static_cast<size_t>(historyIndex_)]);
}

std::string CLI::Command() const {
    const eng::InputField* field = inputField_.get();
    return field ? field->text() : std::string();
}

void CLI::Submit(bool close) {
    Submit(close, false);
}

void CLI::Submit(bool close, bool prepareNewInput) {
    const std::string command = Command();
    // Nothing is submitted while the panel is still sliding.
    if (state_ != OpenState::Open || command.empty()) return;
    printLine(command, MessageType::Command);
    if (inputHistoryBuffer_ != 0) {
        // Makes room before the insert: with capacity 3 and 3 entries, the list shrinks to 2 and
        // grows back to 3. Capacity 0 skips the history, a negative one never trims.
        if (inputHistoryBuffer_ > 0 &&
            inputHistory_.size() >= static_cast<size_t>(inputHistoryBuffer_))
            inputHistory_.resize(static_cast<size_t>(inputHistoryBuffer_) - 1);
        inputHistory_.insert(inputHistory_.begin(), command);
    }
    std::vector<std::string> args;
    size_t begin = 0;
    // Runs one step past the end to flush the last piece. "add 1  2", with two spaces, gives
    // "add", "1", "" and "2". There is at least one piece, so front() is valid below.
    for (size_t i = 0; i <= command.size(); ++i) {
        if (i < command.size() && command[i] != ' ') continue;
        args.push_back(command.substr(begin, i - begin));
        begin = i + 1;
    }
    const std::string name = args.front();
    args.erase(args.begin());
    auto it = registeredCommands_.find(name);
    if (it == registeredCommands_.end()) {
        printLine("Command " + command + " is not a valid command.", MessageType::Error);
    } else {
        Handler handler = it->second;  // the handler may register more commands
        // A std::exception from a handler becomes an error line, and the input is still reset
        // afterwards.
        try {
            handler(args);
        } catch (const std::exception& e) {
            printLine("Command " + name + " failed: " + e.what(), MessageType::Error);
        }
    }
    if (close) {
        // Close() resets the input itself.
        Close(true);
        return;
    }
    ResetInput();
    if (prepareNewInput) FocusInputField();
}

void CLI::ResetInput() {
    if (historyIndex_ != -1)
        SetHistoryIndex(-1);
    else
        ClearInputField();
}

void CLI::ClearInputField() {
    SetInputFieldText({});
}

void CLI::SetInputFieldText(const std::string& text) {
    if (eng::InputField* field = inputField_.get()) field->setText(text);
}

void CLI::FocusInputField() {
    // Drops the current selection before the field takes the focus.
    if (eng::EventSystem* es = eng::EventSystem::current(world())) es->setSelected(nullptr);
    if (eng::InputField* field = inputField_.get()) field->focus();
}

void CLI::awake() {
    if (CLI* other = instance(); other && other != this) {
        // The flag keeps onEnable() and update() idle on the surplus console, which has no view or
        // queue.
        duplicate_ = true;
        eng::Log::error("There's only room for one ParloCli in this here game.");
        world().destroy(&gameObject());
        return;
    }
    instance_ = this;
    world().dontDestroyOnLoad(&gameObject());
    logQueue_ = std::make_shared<LogQueue>();
    buildView();
    dragLengthThreshold_ = world().drawList().screenSize.y / 3 / 4;
    // state_ starts as Open so that this call passes the early return in Close() and really hides
    // the panel. It needs the view built above, and it raises OnClosed once at startup.
    Close(false);
    // Index 0 is the newest entry, so going back in time means counting up.
    AddButton("Prev", [this] { SetHistoryIndex(historyIndex_ + 1); });
    AddButton("Next", [this] { SetHistoryIndex(historyIndex_ - 1); });
}

void CLI::onEnable() {
    if (duplicate_ || logSink_ != 0) return;
    // The sink may run on any thread. It shares ownership of the queue and does not capture the
    // console, so the queue stays valid for as long as the sink exists.
    logSink_ = eng::Log::addSink([queue = logQueue_](const eng::LogLine& line) {
        if (!PrintUnityLogs) return;
        std::lock_guard guard(queue->lock);
        queue->lines.push_back(line);
    });
}

// A sink id of 0 means none, which makes a second call from onDestroy() harmless.
void CLI::onDisable() {
    if (logSink_ != 0) eng::Log::removeSink(logSink_);
    logSink_ = 0;
}

void CLI::onDestroy() {
    onDisable();
    // A destroyed duplicate must not clear the reference to the live console.
    if (instance() == this) instance_.reset();
}

void CLI::finishOpening() {
    setControlsInteractable(true);
    state_ = OpenState::Open;
    setY(0);
    FocusInputField();
}

void CLI::finishClosing() {
    setY(kPanelHeight);
    state_ = OpenState::Closed;
    // State, controls and container are settled before the event, so a listener that reopens the
    // console is not undone by the rest of this method.
    setControlsInteractable(false);
    if (eng::GameObject* c = container_.get()) c->setActive(false);
    OnClosed.raise();
}

}  // namespace pw::Parlowen
