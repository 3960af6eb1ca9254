// The developer console: a panel that slides down from the top edge with a
// scrolling list of messages (optionally every engine log line), a command
// line with a history and a row of buttons for registered commands.
//
// Open and close it with a three-finger vertical drag of more than a
// twelfth of the screen height (up opens, down closes) or, on the desktop,
// with the BackQuote key. While it is open, Return submits the command
// line, Up and Down walk the history.
//
// A command line is split at every space: the first piece names the
// command, the rest (empty pieces too) are its arguments. An unknown name
// prints "Command <line> is not a valid command." as an error; the line
// enters the history either way. 100 messages are kept, the oldest go first.
//
// Engine log lines arrive on any thread; they wait in a queue and are
// printed on the main thread in the console's next update.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/object.h"

namespace eng {
class Canvas;
class GameObject;
class InputField;
class Label;
class ScrollRect;
class World;
}  // namespace eng

namespace pw::Parlowen {

enum class MessageType { Normal = 0, Command = 1, Warning = 2, Error = 3 };
enum class OpenState { Closed = 0, Opening = 1, Open = 2, Closing = 3 };

class CLI : public eng::Component {
public:
    using Handler = std::function<void(const std::vector<std::string>&)>;

    static constexpr int NUM_FINGERS_DRAG = 3;
    static constexpr float TRANSITION_SPEED = 10000;  // panel units per second
    static constexpr int MESSAGE_BUFFER = 100;
    static constexpr int kSortOrder = 10000;
    static constexpr float kPanelHeight = 960;
    static constexpr eng::Key kToggleKey = eng::Key::BackQuote;
    static constexpr std::string_view kEngineTag = "[Engine] ";
    // After the input field has taken the frame's typing, so the toggle
    // key's character never lands in a freshly opened command line.
    static constexpr int kExecutionOrder = 100;

    static inline eng::Event<> OnOpen;
    static inline eng::Event<> OnClosed;
    static inline std::atomic<bool> PrintUnityLogs{false};

    // Creates the console when there is none; then sets the log echo and the
    // history capacity (negative: unlimited).
    static CLI* Initialize(eng::World& world, bool printUnityLogs, int inputHistoryBuffer);
    static CLI* instance() { return instance_.get(); }

    static int InputHistoryBuffer() { return inputHistoryBuffer_; }
    // Trims the live history to the new capacity, oldest first.
    static void SetInputHistoryBuffer(int capacity);

    static void Open(bool animate = true);
    static void Close(bool animate = true);
    static void Toggle(bool animate = true);
    static bool IsOpen();
    static void Print(std::string_view message, MessageType type = MessageType::Normal);
    static void RegisterCommand(const std::string& name, Handler handler);
    // A button (labelled with the command when the label is empty) that
    // submits the command and leaves the console open.
    static void RegisterButton(const std::string& command, const std::string& label = {});
    static std::vector<std::string> commandNames();

    // --- the live console ---
    OpenState state() const { return state_; }
    float Y() const;  // 0 open, kPanelHeight closed (above the top edge)
    int HistoryIndex() const { return historyIndex_; }
    // Clamped to [-1, history count - 1]; -1 clears the command line,
    // anything else shows that entry (0 is the newest).
    void SetHistoryIndex(int index);
    const std::vector<std::string>& inputHistory() const { return inputHistory_; }
    std::string Command() const;
    void Submit(bool close);
    void Submit(bool close, bool prepareNewInput);
    void ResetInput();
    void ClearInputField();
    void SetInputFieldText(const std::string& text);
    void FocusInputField();
    eng::GameObject* AddButton(const std::string& label, std::function<void()> action);
    std::vector<eng::Label*> messages() const;
    std::vector<std::string> messageTexts() const;

    float dragLengthThreshold() const { return dragLengthThreshold_; }
    float activeDragLength() const { return activeDragLength_; }
    // One frame of the open/close gesture; update() feeds the world's touches.
    void trackGesture(const std::vector<eng::Touch>& touches);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    struct LogQueue;

    void buildView();  // CLIView.cpp
    void printLine(std::string_view message, MessageType type);
    void drainLog();
    void move(float dt);
    void handleKeys();
    void setY(float y);
    void finishOpening();
    void finishClosing();
    void setControlsInteractable(bool on);

    static inline eng::Ref<CLI> instance_;
    static inline int inputHistoryBuffer_ = -1;

    bool duplicate_ = false;
    OpenState state_ = OpenState::Open;
    eng::Ref<eng::Canvas> canvas_;
    eng::Ref<eng::GameObject> container_;
    eng::Ref<eng::InputField> inputField_;
    eng::Ref<eng::GameObject> console_;  // scroll content
    eng::Ref<eng::ScrollRect> scroll_;
    eng::Ref<eng::GameObject> cliButtonsLayoutObject_;
    std::vector<eng::Ref<eng::Label>> messages_;
    std::vector<eng::Ref<eng::GameObject>> buttons_;
    std::map<std::string, Handler, std::less<>> registeredCommands_;
    std::vector<std::string> inputHistory_;  // newest first
    int historyIndex_ = -1;
    float dragLengthThreshold_ = 750;
    float activeDragLength_ = 0;
    std::unordered_map<int, float> lastTouchY_;
    std::shared_ptr<LogQueue> logQueue_;
    int logSink_ = 0;
};

}  // namespace pw::Parlowen
