/*
 * Dresses, shapes and animates the customers that stand in the lines. SetupSkin rolls a random
 * outfit from skins, slots and tints, while a hook on the skeleton graphic rescales bones to suit
 * the body type. Body animations run on one track and the blink on another. Idles chain
 * themselves: lastIdleAnim_ names the idle being played, and its completion draws the next, so
 * walking, eating, clapping and cheering clear that name to break the chain. The heart is an image
 * lent to the customer, which shows and hides it but does not create it.
 */
#include "app/battle/CustomerSpine.h"

#include <algorithm>
#include <cmath>

#include "app/battle/StageRandom.h"
#include "engine/assets/component_registry.h"
#include "engine/game_object.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/skeleton_graphic.h"
#include "pw/random/RandomWeight.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr int kCustomerBodyTrack = 0;
constexpr int kCustomerBlinkTrack = 1;

// Weights are relative and need not add up to 1. The table totals 7.2, so customer_idle_1 holds a
// share of 1 / 7.2, about 14%, and each phone idle about 5.6%.
struct Idle {
    const char* name;
    double weight;
};
constexpr Idle kIdles[] = {
    {"customer_idle_1", 1},         {"customer_idle_2", 1},         {"customer_idle_3", 1},
    {"customer_idle_hungry", 0.5},  {"customer_idle_itch", 0.5},    {"customer_idle_peek_l", 0.5},
    {"customer_idle_peek_r", 0.5},  {"customer_idle_think", 0.5},   {"customer_idle_yawn", 0.5},
    {"customer_idle_phone_1", 0.4}, {"customer_idle_phone_2", 0.4}, {"customer_idle_phone_3", 0.4}};

// The pairs differ in meaning. For root, chest, head and foot they are the x and y scale of a
// bone; for shoulderY and handY they are the y scale of the left and the right bone. wristY, foot
// and legY serve both sides.
struct Shape {
    float root[2], chest[2], head[2], neckY, shoulderY[2], handY[2], wristY, hipX, foot[2], legY;
};

// Its own namespace keeps the one-letter dash out of the other files of a
// unity batch.
namespace customer_shapes {
// A dash in the shape table: the animation's own value stays.
constexpr float K = NAN;
// Indexed by body type.
constexpr Shape kShapes[] = {
    {{K, K}, {K, K}, {K, K}, K, {K, K}, {K, K}, K, K, {K, K}, K},
    {{0.96f, 0.96f}, {0.95f, 0.98f}, {0.89f, 0.89f}, K, {K, K}, {K, K}, K, K, {0.93f, 0.93f}, K},
    {{1.1f, 1.15f}, {1.15f, 1.12f}, {K, K}, K, {K, K}, {K, K}, K, K, {1.04f, 1.02f}, K},
    {{K, K},
     {K, 0.91f},
     {K, 0.97f},
     0.89f,
     {0.92f, 0.92f},
     {0.84f, 0.84f},
     0.92f,
     0.93f,
     {0.95f, 1.0f},
     0.88f},
    {{0.96f, 0.96f}, {0.96f, 0.94f}, {0.89f, 0.85f}, K, {K, K}, {K, K}, K, K, {0.93f, 0.93f}, K},
    {{1.05f, 1.15f},
     {1.13f, 0.98f},
     {K, 0.97f},
     0.94f,
     {0.83f, 0.83f},
     {0.82f, 0.82f},
     0.83f,
     0.93f,
     {1.04f, 1.02f},
     0.78f},
    {{K, K},
     {0.99f, 1.07f},
     {K, K},
     1.19f,
     {1.47f, 1.4f},
     {1.12f, 1.08f},
     1.47f,
     1.21f,
     {1.12f, 1.0f},
     1.47f},
    {{0.96f, 0.96f},
     {0.93f, 1.05f},
     {0.89f, 0.89f},
     1.19f,
     {1.47f, 1.4f},
     {1.12f, 1.08f},
     1.47f,
     1.21f,
     {0.96f, 0.86f},
     1.47f},
    {{1.2f, 1.15f},
     {1.17f, 1.24f},
     {K, K},
     1.19f,
     {1.47f, 1.4f},
     {1.12f, 1.08f},
     1.47f,
     1.21f,
     {1.16f, K},
     1.47f},
};
}  // namespace customer_shapes

// The dash is NAN, which compares unequal even to itself, so it has to be found with isnan.
void setXY(eng::Bone& bone, const float (&v)[2]) {
    if (!std::isnan(v[0])) bone.scaleX = v[0];
    if (!std::isnan(v[1])) bone.scaleY = v[1];
}
void setY(eng::Bone& bone, float y) {
    if (!std::isnan(y)) bone.scaleY = y;
}

int randomInt(int min, int max) {
    return StageRandom::Int(min, max);
}
float random01() {
    return StageRandom::Value();
}
template <std::size_t N>
int pickOf(const int (&values)[N]) {
    return values[static_cast<std::size_t>(randomInt(0, static_cast<int>(N) - 1))];
}
bool within(int n, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [a, b] : ranges)
        if (n >= a && n <= b) return true;
    return false;
}

const char* const kEyeColours[] = {"blue", "lightblue", "brown", "lightbrown", "green"};

// The three numbers say how many numbered items of each kind exist, and items are drawn from 1 up
// to that number. bald tells whether a hat number takes the hair off.
struct KingdomItems {
    const char* word;
    int glasses, hats, shoes;
    bool (*bald)(int hat);
};
// Indexed by kingdom id, so the order matters. The bbq row keeps index 2 occupied; AddKingdomItem
// handles that kingdom before it reads the table, so the null function there is not called.
const KingdomItems kKingdoms[] = {
    {"pasta", 3, 15, 11, [](int h) { return h != 3 && h != 4; }},
    {"choco", 5, 7, 7, [](int h) { return h == 1 || h == 7; }},
    {"bbq", 0, 0, 0, nullptr},
    {"smoothie", 6, 10, 8, [](int h) { return h == 1; }},
    {"sushi", 3, 10, 11, [](int h) { return h >= 4 && h <= 7; }},
    {"meatpie", 2, 8, 11, [](int h) { return h >= 2 && h <= 8; }},
    {"cupcake", 4, 7, 6, [](int) { return true; }},
    {"kebab", 0, 12, 10, [](int h) { return h != 1; }},
};

eng::Color clothingColour() {
    const auto& colours = AvatarSpine::CLOTHING_COLORS;
    return colours[static_cast<std::size_t>(randomInt(0, static_cast<int>(colours.size()) - 1))];
}

}  // namespace

CustomerSpine::~CustomerSpine() = default;

void CustomerSpine::registerType() {
    if (eng::ComponentRegistry::contains("CustomerSpine")) return;
    eng::ComponentRegistry::add<CustomerSpine>(
        "CustomerSpine", [](CustomerSpine& c, const nlohmann::json& f, eng::TemplateContext&) {
            // Clamped because ShapeBone uses the type as a table index without a check. kShapes
            // therefore needs a row for each of the kBodyTypes values.
            const int type = f.value("bodyType", 0);
            c.bodyType = static_cast<CustomerBodyType>(std::clamp(type, 0, kBodyTypes - 1));
        });
}

// Hooks up once, however often it is called: a second subscription would draw two idles for one
// completion. The body type is copied here, so changing bodyType afterwards does not alter the
// shape.
void CustomerSpine::onRigReady() {
    if (hooked_) return;
    hooked_ = true;
    if (auto* graphic = getComponent<eng::SkeletonGraphic>()) {
        const CustomerBodyType type = bodyType;
        graphic->localPose = [type](eng::Bone& bone) { ShapeBone(type, bone); };
    }
    subscribe(skeletonAnim_->state().onComplete, this, &CustomerSpine::onTrackComplete);
}

// The blink loops on its own track and completes there too, so the track is tested as well as the
// name.
void CustomerSpine::onTrackComplete(eng::TrackEntry& entry) {
    // Only the idle just drawn chains the next one (a bite or walk does not).
    if (entry.trackIndex() == kCustomerBodyTrack && !lastIdleAnim_.empty() &&
        entry.animationName() == lastIdleAnim_)
        OnPlayCustomerIdleComplete();
}

// Sets scales outright instead of multiplying them, so running it again on the same bone does not
// add up. Bones not named here keep the animation's pose.
void CustomerSpine::ShapeBone(CustomerBodyType type, eng::Bone& bone) {
    const Shape& s = customer_shapes::kShapes[static_cast<int>(type)];
    const std::string& n = bone.name();
    if (n == "root")
        setXY(bone, s.root);
    else if (n == "chest_scale")
        setXY(bone, s.chest);
    else if (n == "head_scale")
        setXY(bone, s.head);
    else if (n == "neck_scale")
        setY(bone, s.neckY);
    else if (n == "shoulder_l_scale")
        setY(bone, s.shoulderY[0]);
    else if (n == "shoulder_r_scale")
        setY(bone, s.shoulderY[1]);
    else if (n == "hand_l_scale")
        setY(bone, s.handY[0]);
    else if (n == "hand_r_scale")
        setY(bone, s.handY[1]);
    else if (n == "wrist_l_scale" || n == "wrist_r_scale")
        setY(bone, s.wristY);
    else if (n == "hip_scale") {
        if (!std::isnan(s.hipX)) bone.scaleX = s.hipX;
    } else if (n == "foot_l_scale" || n == "foot_r_scale")
        setXY(bone, s.foot);
    else if (n == "shin_l_scale" || n == "shin_r_scale" || n == "thigh_l_scale" ||
             n == "thigh_r_scale")
        setY(bone, s.legY);
}

// --- dressing -------------------------------------------------------------------

void CustomerSpine::add(const std::string& skin) {
    lookSkins_.push_back(skin);
    appendSkin(skin);
}

// Order matters. Flags are reset first, then kingdom items go on, because what they cover is left
// out of the later picks. tintParts needs the colour flags that those picks set. The mouth is
// added after the first apply, so the skin is applied again at the end.
void CustomerSpine::SetupSkin(bool) {
    flagWearingKingdomItem = flagWearingKingdomHat = flagWearingKingdomGlasses = false;
    flagWearingKingdomShirt = flagWearingKingdomPants = flagWearingKingdomShoes = false;
    flagRemoveHair = false;
    flagColorFace = flagColorShirt = flagColorPants = flagColorShoes = false;
    lookSkins_.clear();
    beginCustomSkin();

    add("universal");
    // A tone other than the last customer's, uniform among the other three.
    int tone = randomInt(1, lastSkinColor >= 1 && lastSkinColor <= 4 ? 3 : 4);
    // Shifts the roll past the last tone. After tone 2 the rolls 1, 2 and 3 become 1, 3 and 4.
    // With no earlier tone the roll runs from 1 to 4 and needs no shift.
    if (lastSkinColor >= 1 && lastSkinColor <= 4 && tone >= lastSkinColor) ++tone;
    lastSkinColor = tone;
    add("skin_" + std::to_string(tone));
    add("item_undies");

    // One roll shared by clothes, head and mouth, so that all of them come from the same set.
    const int g = randomInt(0, 1);
    if (!lookSinglePlayer && random01() < 0.5f) AddKingdomItem(lookKingdom);
    // A face item would clash with a kingdom hat or glasses. In single player half the customers
    // get one; otherwise, with a kingdom from the table, 0.5 * 0.5 gives a quarter.
    if (!flagWearingKingdomHat && !flagWearingKingdomGlasses && random01() < 0.5f) {
        add("item_face_" + std::to_string(randomInt(3, 12)));
        flagColorFace = true;
    }
    const bool w = random01() < 0.2f;
    dressClothes(g, w);
    applyCustomSkin();
    dressHead(g);
    tintParts();
    add(g == 1 ? "mouth_2" : "mouth_1");
    reapplyCustomSkin();
}

// Fills whatever the kingdom items left open. The colour flags record which item numbers may be
// tinted: for g 1, shirt 20 gets a random colour while shirt 23 keeps its own.
void CustomerSpine::dressClothes(int g, bool w) {
    if (!flagWearingKingdomShirt) {
        const int n = g == 1 ? (w ? randomInt(30, 40) : randomInt(15, 29))
                             : (w ? randomInt(41, 53) : randomInt(1, 14));
        add((w ? "item_shirt_w_" : "item_shirt_") + std::to_string(n));
        flagColorShirt = g == 1 ? within(n, {{16, 22}, {25, 26}, {28, 36}, {38, 38}, {40, 40}})
                                : within(n, {{2, 9}, {14, 14}, {41, 48}});
    }
    if (!flagWearingKingdomPants) {
        static constexpr int kMalePants[] = {1, 2, 3, 4, 5, 6, 7, 10, 18};
        const int n = g == 1 ? randomInt(7, 18) : pickOf(kMalePants);
        add("item_pants_" + std::to_string(n));
        flagColorPants = g == 1 ? (n != 8 && n != 9 && n != 13) : (n != 1 && n != 2);
    }
    if (!flagWearingKingdomShoes) {
        const int n = g == 1 ? randomInt(24, 45) : randomInt(1, 24);
        add("item_shoes_" + std::to_string(n));
        flagColorShoes = g == 1 ? within(n, {{24, 27}, {31, 31}, {33, 33}, {38, 38}})
                                : within(n, {{2, 5}, {20, 20}, {24, 24}});
    }
}

// Kingdom 2 supplies a whole outfit. The others in the table give either glasses or a hat, plus
// shoes, and leave shirt and pants to dressClothes.
void CustomerSpine::AddKingdomItem(int kingdom) {
    flagWearingKingdomItem = true;
    if (kingdom == 2) {
        static constexpr int kHats[] = {1, 2, 3, 4, 5, 7, 8};
        add("item_bbq_hat_" + std::to_string(pickOf(kHats)));
        add("item_bbq_shoes_" + std::to_string(randomInt(1, 8)));
        add("item_bbq_shirt_" + std::to_string(randomInt(1, 4)));
        add("item_bbq_pants_" + std::to_string(randomInt(1, 4)));
        flagWearingKingdomHat = flagWearingKingdomShoes = true;
        flagWearingKingdomShirt = flagWearingKingdomPants = true;
        flagRemoveHair = true;
        flagColorShirt = flagColorPants = true;
        return;
    }
    // An id outside the table adds nothing, though flagWearingKingdomItem is already set. The hat
    // and glasses flags stay false, so a face item is still possible.
    if (kingdom < 0 || kingdom >= static_cast<int>(std::size(kKingdoms))) return;
    const KingdomItems& k = kKingdoms[kingdom];
    const std::string word = k.word;
    // A kingdom without glasses skips the coin toss and always gets a hat.
    if (k.glasses > 0 && random01() < 0.5f) {
        flagWearingKingdomGlasses = true;
        add("item_" + word + "_glasses_" + std::to_string(randomInt(1, k.glasses)));
    } else {
        flagWearingKingdomHat = true;
        const int hat = randomInt(1, k.hats);
        if (k.bald(hat)) flagRemoveHair = true;
        add("item_" + word + "_hat_" + std::to_string(hat));
    }
    flagWearingKingdomShoes = true;
    add("item_" + word + "_shoes_" + std::to_string(randomInt(1, k.shoes)));
}

void CustomerSpine::dressHead(int g) {
    // Colours are taken from index 1 up to and including kHairColorCount, so HAIR_COLORS needs one
    // entry more than that count.
    const int key = randomInt(1, kHairColorCount);
    const eng::Color c1 = HAIR_COLORS[static_cast<std::size_t>(key)][0];
    const eng::Color c2 = HAIR_COLORS[static_cast<std::size_t>(key)][1];
    // Hair, brows, beard and moustache are each built from two slots with the same attachment
    // name, one tinted c1 and the other c2. Sharing the two colours makes them match.
    auto pair = [&](const char* a, const char* b, const std::string& attachment) {
        setSlot(a, attachment);
        setSlot(b, attachment);
        if (!attachment.empty()) {
            tintSlot(a, c1);
            tintSlot(b, c2);
        }
    };
    if (flagRemoveHair) {
        pair("customer_hair_tint_1", "customer_hair_tint_2", "");
    } else {
        const int n = g == 1 ? randomInt(14, 22) : randomInt(1, 13);
        pair("customer_hair_tint_1", "customer_hair_tint_2", "hair_5_" + std::to_string(n));
    }
    pair("customer_brow_tint_1", "customer_brow_tint_2", g == 1 ? "brow_1_2" : "brow_1_1");
    if (g == 1) {
        pair("beard_tint_1", "beard_tint_2", "");
        pair("customer_m_stash_tint_1", "customer_m_stash_tint_2", "");
    } else {
        // Beard and moustache are rolled apart at 0.3 each, so about 9% of this set get both and
        // 49% get neither.
        pair("beard_tint_1", "beard_tint_2",
             random01() < 0.3f ? "beard_5_" + std::to_string(randomInt(1, 4)) : "");
        pair("customer_m_stash_tint_1", "customer_m_stash_tint_2",
             random01() < 0.3f ? "moustache_5_" + std::to_string(randomInt(1, 3)) : "");
    }
    const std::string eye = kEyeColours[randomInt(0, 4)];
    setSlot("m_eyes_r", "eye_" + eye + "_r");
    setSlot("m_eyes_l", "eye_" + eye + "_l");
    setSlot("eyelids", g == 1 ? "eyelids_1_lashes" : "eyelids_1");
}

void CustomerSpine::tintParts() {
    if (flagColorFace) tintSlot("_item_face", clothingColour());
    // The colour is drawn once before the loop so that chest, shoulders and wrists match. Drawing
    // inside the loop would give a patchwork.
    if (flagColorShirt) {
        const eng::Color c = clothingColour();
        for (const char* slot : {"_item_customer_m_shirt_chest", "_item_customer_shoulder_l",
                                 "_item_customer_shoulder_r", "_item_wrist_l", "_item_wrist_r"})
            tintSlot(slot, c);
    }
    if (flagColorPants) {
        const eng::Color c = clothingColour();
        for (const char* slot :
             {"_item_customer_m_hips_1", "_item_customer_m_pant_leg_l_above",
              "_item_customer_m_pant_leg_l", "_item_customer_m_pant_leg_r",
              "_item_customer_pant_shin_l", "_item_customer_pant_shin_r",
              "_item_customer_pantsfront", "_item_customer_pantsback", "_item_hips_upper",
              "_costume_pantsback", "_costume_pantsfront", "_costume_pantsfront_above"})
            tintSlot(slot, c);
        // Tints the front and back pieces again, over the colour from the loop, so this must come
        // after it. The two draws are independent and may give the same colour.
        const eng::Color second = clothingColour();
        tintSlot("_item_customer_pantsfront", second);
        tintSlot("_item_customer_pantsback", second);
    }
    if (flagColorShoes) {
        const eng::Color c = clothingColour();
        tintSlot("customer_m_shoe_l", c);
        tintSlot("customer_m_shoe_r", c);
    }
}

// --- animation ------------------------------------------------------------------

void CustomerSpine::PlayCustomerIdle() {
    // The candidates are made once; each pick refills the set with them.
    static const std::vector<pw::WeightPair> kCandidates = [] {
        std::vector<pw::WeightPair> pairs;
        for (const Idle& idle : kIdles)
            pairs.push_back(pw::WeightPair::of(idle.name, idle.weight));
        return pairs;
    }();
    // Refilling before each draw puts all idles back at full weight, so the one just played can
    // come up again.
    pw::RandomWeight& weights = pw::Random::weight();
    weights.refill(CUSTOMER_IDLE_WEIGHT, kCandidates);
    auto picked = weights.get<std::string>(CUSTOMER_IDLE_WEIGHT, StageRandom::Session());
    lastIdleAnim_ = picked ? *picked : kIdles[0].name;
    // The blink is switched off for the yawn and restarted for the other idles.
    playBlink(lastIdleAnim_ != "customer_idle_yawn");
    // Not looped: the end of this clip is what draws the next idle.
    if (HasRig()) skeletonAnim_->state().setAnimation(kCustomerBodyTrack, lastIdleAnim_, false);
}

void CustomerSpine::OnPlayCustomerIdleComplete() {
    PlayCustomerIdle();
}

// A line step can end while the customer is still eating, and this guard keeps its callback from
// cutting the bite short.
void CustomerSpine::PlayResumeIdle() {
    if (currentAnimation() == kBiteAnim) return;
    PlayCustomerIdle();
}

// With the idle's name cleared, the end of the walk clip draws no new idle. The walk's tween calls
// PlayResumeIdle on arrival instead.
void CustomerSpine::PlayWalk() {
    lastIdleAnim_.clear();
    if (HasRig()) skeletonAnim_->state().setAnimation(kCustomerBodyTrack, "customer_walk", false);
    playBlink(true);
}

// The sound plays even without a rig, and the null returned then tells FrontCustomerEat to count
// the bite as eaten at once.
eng::TrackEntry* CustomerSpine::PlayEat(float speed) {
    if (pw::SoundManager::channelsReady())
        if (const pw::SoundManifest* sounds = pw::SoundManifest::Instance();
            sounds && !sounds->sfxCrowdChomp.empty()) {
            const auto& chomps = sounds->sfxCrowdChomp;
            const auto clip =
                chomps[static_cast<std::size_t>(randomInt(0, static_cast<int>(chomps.size()) - 1))];
            pw::SoundManager::sfxController().Play(clip, nullptr, 0.5f, 1, false, 0.25f);
        }
    lastIdleAnim_.clear();
    playBlink(false);
    if (!HasRig()) return nullptr;
    eng::AnimationState& state = skeletonAnim_->state();
    state.clearTrack(kCustomerBodyTrack);
    // Applies to the whole skeleton, not just this clip, and stays until ResetAnimTimeScale. At
    // speed 2 the bite takes half its time.
    skeletonAnim_->timeScale = speed;
    eng::TrackEntry* bite = state.setAnimation(kCustomerBodyTrack, kBiteAnim, false);
    if (bite) subscribe(bite->onComplete, [this](eng::TrackEntry&) { PlayResumeIdle(); });
    return bite;
}

// Loops until another body animation replaces it. Each pass completes, but the cleared name keeps
// those completions from starting an idle.
void CustomerSpine::PlayClap() {
    lastIdleAnim_.clear();
    if (HasRig()) skeletonAnim_->state().setAnimation(kCustomerBodyTrack, "clap_1", true);
    playBlink(true);
}

void CustomerSpine::PlayWinCheer() {
    lastIdleAnim_.clear();
    playBlink(false);
    if (HasRig()) skeletonAnim_->state().setAnimation(kCustomerBodyTrack, "cheer_2", true);
}

void CustomerSpine::playBlink(bool play) {
    if (!HasRig()) return;
    if (play)
        skeletonAnim_->state().setAnimation(kCustomerBlinkTrack, "blink", true);
    else
        skeletonAnim_->state().clearTrack(kCustomerBlinkTrack);
}

std::string CustomerSpine::currentAnimation() const {
    if (!HasRig()) return {};
    const eng::TrackEntry* entry = skeletonAnim_->state().getCurrent(kCustomerBodyTrack);
    return entry ? entry->animationName() : std::string();
}

float CustomerSpine::animTimeScale() const {
    return skeletonAnim_ ? skeletonAnim_->timeScale : 1;
}

void CustomerSpine::ResetAnimTimeScale() {
    if (skeletonAnim_) skeletonAnim_->timeScale = 1;
}

void CustomerSpine::SetFacing(float facing) {
    eng::Vec3 s = transform().localScale();
    s.x = std::fabs(s.x) * (facing < 0 ? -1.0f : 1.0f);
    transform().setLocalScale(s);
}

// --- the heart --------------------------------------------------------------------

void CustomerSpine::AddHeart(eng::Image* heart) {
    heartImage_ = heart;
}
eng::Image* CustomerSpine::HeartImage() const {
    return heartImage_.get();
}

// Copies the customer's local position, raised by kHeartRise, so customer and heart must be laid
// out in the same parent space. MoveHeartToBar calls this before it reads the heart's position as
// the start of the flight.
void CustomerSpine::ShowHeart() {
    eng::Image* heart = heartImage_.get();
    if (!heart) return;
    heart->gameObject().setActive(true);
    const eng::Vec3 p = transform().localPosition();
    heart->transform().setLocalPosition({p.x, p.y + kHeartRise, p.z});
}

// Switches the image off but keeps it, since the line move hands the same heart to another
// customer.
void CustomerSpine::HideHeart() {
    if (eng::Image* heart = heartImage_.get()) heart->gameObject().setActive(false);
}

}  // namespace app
