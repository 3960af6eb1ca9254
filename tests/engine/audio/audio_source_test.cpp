/*
 * Runs an audio source inside a world and checks how long it reports playing, first with a clock
 * and backend as world services, then with neither. With a clock, the test must advance it beside
 * each world step; without one, the world's own steps carry the time.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/audio/headless_audio_backend.h"
#include "engine/world.h"

namespace {

// At a rate of 1000, one sample is one millisecond, so 0.2 s becomes 200 samples.
std::shared_ptr<eng::AudioClip> clipOf(double seconds) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = "beep";
    c->frequency = 1000;
    c->samples = static_cast<int>(seconds * 1000);
    c->channels = 1;
    return c;
}

TEST(AudioSource, ScheduledSourceReportsPlayingFromSchedulingUntilItsEnd) {
    eng::World world;
    eng::AudioClock clock;
    eng::HeadlessAudioBackend backend;
    // The types are spelled out so that the backend is registered under its base type, not under
    // the headless class.
    world.setService<eng::AudioClock>(&clock);
    world.setService<eng::AudioBackend>(&backend);
    auto* src = world.createObject("music")->addComponent<eng::AudioSource>();
    src->setClip(clipOf(1.0));
    src->playScheduled(clock.now() + 0.5);
    src->setScheduledEndTime(clock.now() + 1.5);
    EXPECT_TRUE(src->isPlaying());
    // Fourteen frames bring the clock to 1.4, just short of the end at 1.5; the three after them
    // pass it. The wait before the start at 0.5 counts as playing too.
    for (int i = 0; i < 14; ++i) {
        world.step(0.1);
        clock.advance(0.1);
        EXPECT_TRUE(src->isPlaying()) << "frame " << i;
    }
    for (int i = 0; i < 3; ++i) {
        world.step(0.1);
        clock.advance(0.1);
    }
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(backend.calls().empty());
}

TEST(AudioSource, WithoutServicesKeepsTimeByTheWorld) {
    eng::World world;
    auto* src = world.createObject("sfx")->addComponent<eng::AudioSource>();
    src->setClip(clipOf(0.2));
    src->play();
    // Two steps make 0.1 s of a 0.2 s clip; five more go well past its end.
    for (int i = 0; i < 2; ++i)
        world.step(0.05);
    EXPECT_TRUE(src->isPlaying());
    for (int i = 0; i < 5; ++i)
        world.step(0.05);
    EXPECT_FALSE(src->isPlaying());
}

}  // namespace
