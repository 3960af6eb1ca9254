// A world with an interface root and screen templates built in code; the
// screen list and the screen hooks are reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/GameStateEnum.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/screens/Screen.h"
#include "pw/screens/ScreenManager.h"
#include "pw/screens/ScreenTemplate.h"

namespace screens_test {

// Remembers the order in which screens' close clicks (and out-animations) ran.
inline std::vector<std::string>& clickLog() {
    static std::vector<std::string> log;
    return log;
}

class RecordingScreen : public pw::Screen {
public:
    void OnClickClose() override {
        pw::Screen::OnClickClose();
        clickLog().push_back(ID());
    }
};

// Plays an out-animation: its object stays until finishOutro().
class OutroScreen : public pw::Screen {
public:
    void Close() override {
        closing = true;
        clickLog().push_back("close " + ID());
    }
    void finishOutro() { pw::Screen::Close(); }
    bool closing = false;
};

// Keeps neither the base creation nor the base destruction step.
class BareScreen : public pw::Screen {
public:
    void awake() override {}
    void onDestroy() override {}
};

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        reset();
        pw::registerScreenComponents();
        pw::ScreenTypes::add<RecordingScreen>("RecordingScreen");
        pw::ScreenTypes::add<OutroScreen>("OutroScreen");
        pw::ScreenTypes::add<BareScreen>("BareScreen");
        ui = world.createUIObject("UserInterface");
    }
    ~ScreenFixture() override { reset(); }

    static void reset() {
        pw::Screens::ScreenManager::resetForTests();
        pw::Screen::resetHooksForTests();
        clickLog().clear();
    }

    static pw::ScreenTemplatePtr screenTemplate(const std::string& id,
                                                const std::string& type = "RecordingScreen") {
        nlohmann::json root = {{"name", id},
                               {"components", {{{"type", type}, {"id", id}}}},
                               {"children", {{{"name", "Panel"}}}}};
        return pw::ScreenTemplate::from(eng::Template::fromJson(id, root));
    }

    void open(const pw::ScreenTemplatePtr& t, app::GameStateEnum state = app::GameStateEnum::Hub) {
        pw::Screens::ScreenManager::OpenScreen(t, &ui->transform(), app::ScreenStateOf(state));
    }
    void frame() { world.step(1.0 / 60); }

    static std::vector<std::string> listedIds() {
        std::vector<std::string> ids;
        for (pw::Screen* s : pw::Screens::ScreenManager::screens())
            ids.push_back(s->ID());
        return ids;
    }
    // Names of the interface root's children, in drawing order.
    std::vector<std::string> drawOrder() const {
        std::vector<std::string> names;
        for (eng::GameObject* c : ui->childObjects())
            names.push_back(c->name());
        return names;
    }
    pw::Screen* listed(const std::string& id) const {
        for (pw::Screen* s : pw::Screens::ScreenManager::screens())
            if (s->ID() == id) return s;
        return nullptr;
    }

    eng::World world;
    eng::GameObject* ui = nullptr;
};

}  // namespace screens_test
