/*
 * Sends each draw through Session(), which seeds the stage's session when needed, so a draw made
 * before the first Reseed() works too.
 */
#include "app/battle/StageRandom.h"

#include <limits>

#include "pw/random/Random.h"

namespace app::StageRandom {

void Reseed() {
    // The seed is itself a draw from the default session, so the same default seed leads to the
    // same stage draws.
    const int seed =
        pw::Random::randomInt(1, std::numeric_limits<int>::max() - 1, pw::Random::kDefaultSession);
    pw::Random::setSeed(kSession, seed);
}

std::string_view Session() {
    if (!pw::Random::isSeeded(kSession)) Reseed();
    return kSession;
}

int Int(int min, int max) {
    return pw::Random::randomInt(min, max, Session());
}
float Float(float min, float max) {
    return pw::Random::randomFloat(min, max, Session());
}
float Value() {
    return pw::Random::random(Session());
}

}  // namespace app::StageRandom
