/*
 * Plays script steps in two halves around each world step: beforeStep sends input and handles
 * waits, afterStep runs the checks. Both find their steps by comparing a step's frame with the
 * real frame minus held_, so a wait that holds the script pushes back everything after it.
 * beforeStep has to run first in a frame, because it sets the flag that tells afterStep to skip a
 * held one. Releases of clicks and keys are queued by real frame instead, so they happen even
 * while the script is held.
 */
#include "engine/backend/script_runner.h"

#include <algorithm>

#include "engine/backend/frame_driver.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace eng {
namespace {

using Action = ScriptStep::Action;

// Decides which half of the frame a step belongs to. A screenshot is grouped with the checks
// because it needs the finished frame.
bool isCheck(Action a) {
    return a == Action::ExpectText || a == Action::ExpectActive || a == Action::Screenshot;
}

// The label on the object, or the first one below it (a button's caption), tags stripped.
bool readText(GameObject& obj, std::string& out) {
    Label* label = obj.getComponentInChildren<Label>(true);
    if (!label) return false;
    out = label->plainText();
    return true;
}

// The centre of the object, if a press there would reach it; else why not.
std::string clickTarget(World& world, const std::string& path, Vec2& out) {
    GameObject* obj = world.findPath(path);
    // Any returned text means no click and gives the reason; the empty string means clickable.
    // `out` may already be set when a later test fails, so callers use the point only after an
    // empty answer.
    if (!obj) return "no such object";
    if (!obj->activeInHierarchy()) return "it is inactive";
    if (!ScriptRunner::clickPoint(*obj, out)) return "it has no rect";
    if (!EventSystem::current(world)) return "";  // nothing routes the press anyway
    auto hits = EventSystem::raycast(world, out);
    if (hits.empty()) return "nothing to hit at its centre";
    GameObject* top = hits.front().object;
    // Its own children (a button's caption) count as the object.
    if (top != obj && !top->transform().isChildOf(&obj->transform()))
        return "covered by " + top->name();
    return "";
}

}  // namespace

ScriptRunner::ScriptRunner(InputScript script) : script_(std::move(script)) {}

// The hooks keep a pointer to this runner, so it must stay alive and in place while the driver can
// still step. A quit function set beforehand is kept.
void ScriptRunner::attach(FrameDriver& driver) {
    driver.setBeforeStep([this](World& w, std::int64_t f) { beforeStep(w, f); });
    driver.setAfterStep([this](World& w, std::int64_t f) { afterStep(w, f); });
    if (!quit_) quit_ = [&driver] { driver.requestStop(); };
}

bool ScriptRunner::clickPoint(GameObject& obj, Vec2& out) {
    RectTransform* rt = obj.rectTransform();
    if (!rt) return false;
    auto corners = rt->worldCorners();
    // Corners 0 and 2 are opposite each other, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    out = ((corners[0] + corners[2]) * 0.5f).xy();
    return true;
}

void ScriptRunner::fail(std::int64_t frame, const ScriptStep& s, const std::string& what) {
    ++failures_;
    Log::error("Script check failed at frame " + std::to_string(frame) + ": " + what + " (line " +
               std::to_string(s.line) + ")");
}

void ScriptRunner::beforeStep(World& world, std::int64_t frame) {
    Input& in = world.input();
    // Releases first: a click on frame N lets go on N+1, before N+1's own input.
    auto due = std::stable_partition(releases_.begin(), releases_.end(),
                                     [frame](const Release& r) { return r.frame != frame; });
    // A release matches its exact frame only, so frame numbers have to rise by one; a skipped
    // number would leave the button or key down.
    for (auto it = due; it != releases_.end(); ++it) {
        if (it->pointer)
            in.pointerButton(MouseButton::Left, false, it->position);
        else
            in.keyEvent(it->key, false);
    }
    releases_.erase(due, releases_.end());

    heldThisFrame_ = false;
    // The script's own clock: after 7 held frames, real frame 57 runs the steps written for frame
    // 50.
    const std::int64_t at = frame - held_;
    // After a held frame the scan starts at the wait itself, so earlier steps of the same script
    // frame are not sent twice.
    for (std::size_t i = resumeAt_; i < script_.steps.size(); ++i) {
        const ScriptStep& s = script_.steps[i];
        if (s.frame != at || isCheck(s.action)) continue;
        const bool waits = s.action == Action::WaitFor || s.action == Action::ClickIf;
        if (waits && !waitOver(world, frame, s)) {
            resumeAt_ = i;
            return;
        }
        apply(world, s, frame);
    }
    resumeAt_ = 0;
}

bool ScriptRunner::waitOver(World& world, std::int64_t frame, const ScriptStep& s) {
    Vec2 p;
    // Clickable now, so the wait ends at once; the counter is cleared for the next wait, while
    // held_ keeps its total.
    if (clickTarget(world, s.path, p).empty()) {
        holding_ = 0;
        if (s.action == Action::ClickIf) press(world.input(), frame, p);
        return true;
    }
    // With a limit of 3 and a first try on frame 10, frames 10, 11 and 12 are held and frame 13
    // gives up. A limit of 0 gives one try.
    if (holding_ >= s.frames && s.action == Action::ClickIf) {
        Log::info("Script line " + std::to_string(s.line) + ": no " + s.path + " in " +
                  std::to_string(s.frames) + " frames; going on at frame " + std::to_string(frame));
        holding_ = 0;
        return true;
    }
    if (holding_ >= s.frames) {
        fail(frame, s,
             "waited " + std::to_string(s.frames) + " frames for " + s.path + ": " +
                 clickTarget(world, s.path, p));
        holding_ = 0;
        if (quit_) quit_();
        // True although the wait failed: the other input steps of this script frame still go out
        // before the run stops.
        return true;
    }
    ++holding_;
    ++held_;
    heldThisFrame_ = true;
    return false;
}

void ScriptRunner::press(Input& in, std::int64_t frame, Vec2 p) {
    // The move comes first so that the pointer is already at the point when the button goes down.
    in.pointerMove(p);
    in.pointerButton(MouseButton::Left, true, p);
    releases_.push_back({frame + 1, true, p, Key::Unknown});
}

// A finished WaitFor or ClickIf also arrives here and falls to the default case, since waitOver
// has done its work.
void ScriptRunner::apply(World& world, const ScriptStep& s, std::int64_t frame) {
    Input& in = world.input();
    switch (s.action) {
        // A click by position presses whatever is there, with no test of what lies under it;
        // ClickPath below does test and counts a failure.
        case Action::Click:
            in.pointerMove(s.position);
            in.pointerButton(MouseButton::Left, true, s.position);
            releases_.push_back({frame + 1, true, s.position, Key::Unknown});
            break;
        case Action::ClickPath: {
            Vec2 p;
            if (std::string why = clickTarget(world, s.path, p); !why.empty()) {
                fail(frame, s, "cannot click " + s.path + ": " + why);
                break;
            }
            press(in, frame, p);
            break;
        }
        // Down and KeyDown queue no release, so the script has to send the matching Up or KeyUp
        // itself.
        case Action::Down:
            in.pointerButton(MouseButton::Left, true, s.position);
            break;
        case Action::Up:
            in.pointerButton(MouseButton::Left, false, s.position);
            break;
        case Action::Move:
            in.pointerMove(s.position);
            break;
        case Action::Key:
            in.keyEvent(s.key, true);
            releases_.push_back({frame + 1, false, {}, s.key});
            break;
        case Action::KeyDown:
            in.keyEvent(s.key, true);
            break;
        case Action::KeyUp:
            in.keyEvent(s.key, false);
            break;
        case Action::Text:
            in.textInput(s.text);
            break;
        case Action::Scroll:
            in.scroll(s.amount);
            break;
        case Action::Focus:
            world.sendFocus(s.flag);
            break;
        case Action::Pause:
            world.sendPause(s.flag);
            break;
        case Action::Quit:
            if (quit_) quit_();
            break;
        default:
            break;
    }
}

void ScriptRunner::afterStep(World& world, std::int64_t frame) {
    // A wait first held on frame 10 has already raised held_ to 1, so the clock below would read 9
    // and frame 9's checks would run a second time.
    if (heldThisFrame_) return;
    const std::int64_t at = frame - held_;
    for (const ScriptStep& s : script_.steps)
        if (s.frame == at && isCheck(s.action)) check(world, s, frame);
}

void ScriptRunner::check(World& world, const ScriptStep& s, std::int64_t frame) {
    if (s.action == Action::Screenshot) {
        if (screenshot_)
            screenshot_(s.path);
        else
            Log::info("Screenshot " + s.path + " skipped: no window");
        return;
    }
    GameObject* obj = world.findPath(s.path);
    // Comes before the active test, so a missing object fails even when the script expects it to
    // be inactive.
    if (!obj) {
        fail(frame, s, "no object at " + s.path);
        return;
    }
    if (s.action == Action::ExpectActive) {
        bool active = obj->activeInHierarchy();
        if (active != s.flag)
            fail(frame, s,
                 s.path + " is " + (active ? "active" : "inactive") + ", expected " +
                     (s.flag ? "active" : "inactive"));
        return;
    }
    std::string text;
    if (!readText(*obj, text)) {
        fail(frame, s, "no label at " + s.path);
        return;
    }
    // The texts must match exactly, including case and spaces.
    if (text != s.text) fail(frame, s, s.path + " reads '" + text + "', expected '" + s.text + "'");
}

}  // namespace eng
