// The economy screens' world with the vote event's screens, a tracker
// loaded from a small file with two questions (ids 3 and 7), and the
// web-service client answering from an in-process HTTP client.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/network/NodeServer.h"
#include "app/ui/VedudezarUzuzuzi.h"
#include "app/ui/prompts/EconomyFixture.h"
#include "app/ui/vote/ScreenRudevezozResults.h"
#include "app/ui/vote/VoteScreens.h"
#include "platform/http/InProcessHttpClient.h"

namespace test {

// Gives the vote screen tests a loaded database, two known questions and a web client whose
// replies they choose. A test saves an answer with answered(), queues a reply on http, then opens
// the screen. The gaps in the data are deliberate: question 7 has no Russian second answer and an
// unreadable second colour, for the fallbacks to English and white.
inline const char* kVoteFile = R"({"entries": [
  {"id": 3, "questionText_En": "Soup or salad?", "questionText_Ru": "Суп или салат?",
   "answerOneText_En": "Soup", "answerTwoText_En": "Salad", "questionColor": "#FFFFFF",
   "answerOneColor": "#F2B233", "answerTwoColor": "#5DBB4A"},
  {"id": 7, "questionText_En": "Cheese or pickles?", "questionText_Ru": "Сыр или огурцы?",
   "answerOneText_En": "Cheese", "answerOneText_Ru": "Сыр", "answerTwoText_En": "Pickles",
   "questionColor": "#102030", "answerOneColor": "#F2B233", "answerTwoColor": "not a colour"}
]})";

class VoteFixture : public EconomyFixture {
protected:
    VoteFixture() {
        app::registerVoteScreens();
        vote.parseRudevezozFile(kVoteFile);
        world->setService<app::VedudezarUzuzuzi>(&vote);
        app::NodeServer::configure(http, "http://127.0.0.1:7351");
        // The reward mode is static and outlives a screen, so it is reset here and again in the
        // destructor.
        app::ScreenRudevezozResults::InitScreen(false);
        const eng::AsyncOp load = database->Load();
        // Loading takes several frames; the limit of 60 keeps a stuck load from hanging the test.
        for (int i = 0; i < 60 && !load->isDone(); ++i)
            frame();
    }
    ~VoteFixture() override {
        app::NodeServer::resetForTests();
        app::ScreenRudevezozResults::InitScreen(false);
    }
    // Selection is 1 or 2 for the answer chosen; 0, 0 stands for no saved answer.
    void answered(int id, int selection) {
        player().setLastRudevezozIdAnswered(id);
        player().setRudevezozSelection(selection);
    }
    // Opens the results and steps until the score read has ended (bounded).
    app::ScreenRudevezozResults* openResults() {
        auto* screen = open<app::ScreenRudevezozResults>("RudevezozResults");
        // A failed read never sets scoresRead() but does show Close, so without that check a 503
        // reply would use up all 500 rounds.
        for (int i = 0; screen && i < 500 && !screen->scoresRead() && !closeShown(screen); ++i) {
            frame();
            // Gives the request real time to finish, since stepping frames only advances game
            // time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return screen;
    }
    static bool closeShown(app::ScreenRudevezozResults* s) {
        return s->buttonClose && s->buttonClose->activeSelf();
    }
    static bool shown(eng::GameObject* o) { return o && o->activeSelf(); }

    app::VedudezarUzuzuzi vote;
    std::shared_ptr<platform::InProcessHttpClient> http =
        std::make_shared<platform::InProcessHttpClient>();
};

}  // namespace test
