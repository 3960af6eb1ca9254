// A world with a recording audio backend, an audio clock advanced by each
// frame's time, and the sound manager on its own object. The class-wide
// sound state is reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clock.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/world.h"
#include "pw/sound/SoundManager.h"

namespace test {

class SoundFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 64;  // exact in binary: clock sums stay exact

    SoundFixture() {
        pw::SoundManager::resetForTests();
        world = std::make_unique<eng::World>();
        world->setService<eng::AudioBackend>(&backend);
        world->setService<eng::AudioClock>(&clock);
        managerObject = world->createObject("SoundManager");
        manager = managerObject->addComponent<pw::SoundManager>();
    }
    ~SoundFixture() override {
        world.reset();
        pw::SoundManager::resetForTests();
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock.advance(kFrame);
            world->step(kFrame);
        }
    }
    // Frames until `seconds` of frame time have passed.
    static int framesFor(double seconds) { return static_cast<int>(seconds / kFrame + 0.5); }

    static pw::AudioClipPtr clip(const std::string& name, double seconds = 1.0) {
        auto c = std::make_shared<eng::AudioClip>();
        c->name = name;
        c->frequency = 1000;
        c->channels = 1;
        c->samples = static_cast<std::int64_t>(seconds * 1000);
        return c;
    }

    eng::HeadlessAudioBackend backend;
    eng::AudioClock clock;
    std::unique_ptr<eng::World> world;
    eng::GameObject* managerObject = nullptr;
    pw::SoundManager* manager = nullptr;
};

}  // namespace test
