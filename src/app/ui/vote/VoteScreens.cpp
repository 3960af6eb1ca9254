/*
 * Registers both vote screens; this has to run before either template is opened.
 */
#include "app/ui/vote/VoteScreens.h"

#include "app/ui/vote/ScreenRudevezozQuestion.h"
#include "app/ui/vote/ScreenRudevezozResults.h"

namespace app {

void registerVoteScreens() {
    ScreenRudevezozQuestion::registerType();
    ScreenRudevezozResults::registerType();
}

}  // namespace app
