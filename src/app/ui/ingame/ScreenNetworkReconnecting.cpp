/*
 * Drives the spinner from a repeating scheduler timer whose step callback calls turn(), and opens
 * the hub flow on a click. The scheduler knows the timer by its key, so destroying the screen,
 * priming it to close and clicking the button all stop the spin through CancelTimers().
 */
#include "app/ui/ingame/ScreenNetworkReconnecting.h"

#include "app/common/ConstantsEvent.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenNetworkReconnecting::start() {
    pw::Screen::start();
    namespace sched = pw::scheduling;
    sched::SchedulingManager::TimerPtr timer =
        sched::Timer::Schedule(SPIN_TIME, TIMER_KEY_SPIN, sched::ScheduleType::Repeat);
    if (!timer) return;
    // The callback is kept by the timer, so it reaches the screen through a Ref and skips the turn
    // when get() gives null.
    eng::Ref<ScreenNetworkReconnecting> self(this);
    timer->OnStep([self](float) {
        if (ScreenNetworkReconnecting* screen = self.get()) screen->turn();
    });
}

void ScreenNetworkReconnecting::turn() {
    if (!spinner) return;
    // With a deltaTime of 0.02 the step is 500 * 0.02 = 10 degrees.
    const float step = world().time().deltaTime * SPIN_ANGLE;
    eng::Transform& t = spinner->transform();
    t.setLocalRotation(t.localRotation() - step);
}

void ScreenNetworkReconnecting::onDestroy() {
    pw::Screen::onDestroy();
    CancelTimers();
}

void ScreenNetworkReconnecting::CancelTimers() {
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_SPIN);
}

void ScreenNetworkReconnecting::PrimeToClose() {
    CancelTimers();
    inputLocked_ = true;
}

void ScreenNetworkReconnecting::OnClickReturnToHub() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    CancelTimers();
    // Set before the flow goes out, so a second click returns at the top and cannot open the hub
    // twice.
    inputLocked_ = true;
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

void ScreenNetworkReconnecting::registerType() {
    pw::ScreenTypes::add<ScreenNetworkReconnecting>(
        "ScreenNetworkReconnecting",
        [](ScreenNetworkReconnecting& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "spinner", s.spinner);
            ScreenNetworkReconnecting* self = &s;
            wireClick(ctx, f, "returnButton", [self] { self->OnClickReturnToHub(); });
        });
}

}  // namespace app
