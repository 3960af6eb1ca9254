/*
 * Runs the chat bubble that grows to show emote icons, sends the one picked and shrinks again.
 * Clicks and presses only request states; setState() applies what a state changes at once (icons,
 * ellipsis, button, sound, target size), while update() moves the real size toward that target
 * over the following frames. A sent emote goes to the local display first, then either to the
 * network hub or, when no hub is active, to a possible delayed answer from the computer. start()
 * has to build the strip before it closes the bubble, because choosing the first page leaves the
 * state at PageOpen.
 */
#include "app/ui/ChatBubbleButton.h"

#include <algorithm>
#include <cmath>

#include "app/common/ConstantsApp.h"
#include "app/common/ScreenAssets.h"
#include "app/common/ScreenList.h"
#include "app/data/Database.h"
#include "app/data/save/FoodmojiSaveData.h"
#include "app/match/PlayerProfileAI.h"
#include "app/network/NetworkHub.h"
#include "app/quests/QuestTracker.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "app/ui/FoodmojiPageButton.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "pw/input/InputManager.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"
#include "pw/screens/ScreenManager.h"
#include "pw/sound/SoundManager.h"
#include "pw/sound/SoundManifest.h"

namespace app {

namespace {

constexpr float kBobHeight = 25;
constexpr float kBobSeconds = 0.6f;

void playSound(pw::SoundManifest* sounds, const char* field) {
    pw::SoundManifest* manifest = sounds;
    // A missing manifest or clip means silence, so callers need no check of their own.
    if (auto clip = manifest ? manifest->clipByField(field) : nullptr)
        pw::SoundManager::sfxController().Play(clip);
}

// The mood as the sent-emote events name it.
const char* FoodmojiTypeName(FoodmojiType mood) {
    switch (mood) {
        case FoodmojiType::Silly:
            return "Silly";
        case FoodmojiType::Sad:
            return "Sad";
        case FoodmojiType::Angry:
            return "Angry";
        case FoodmojiType::Anxious:
            return "Anxious";
    }
    // Reached only by a value outside the four cases, which is then reported as Silly.
    return "Silly";
}

// Never passes the target: from 95 toward 100 with a step of 10 it gives 100, not 105. Landing
// exactly matters because update() compares sizes with != to tell when the resizing is over.
float stepToward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void ChatBubbleButton::awake() {
    button_ = getComponent<eng::Button>();
    if (button_) subscribe(button_->onClick, [this] { OnChatBubbleButtonClick(); });
    for (std::size_t i = 0; i < pageIcons.size(); ++i)
        if (pageIcons[i]) {
            // pageIcons and kIconMoods run in parallel, so both must keep the same order. The mood
            // is captured by value because the loop index is gone by the time of a click.
            const FoodmojiType mood = kIconMoods[i];
            subscribe(pageIcons[i]->onClick, [this, mood] { OnFoodmojiButtonClick(mood); });
        }
    listening_ = true;
    // Listens to input as a whole rather than to this button, since a press outside the bubble has
    // to close it.
    subscribe(pw::InputManager::inputEvent(), [this](pw::INPUT_TYPE type, bool down) {
        if (type == pw::INPUT_TYPE::MOUSE_L && down) onPress();
    });
}

void ChatBubbleButton::start() {
    if (ellipsis) ellipsisHome_ = ellipsis->rectTransform()->anchoredPosition();
    bobWait_ = static_cast<float>(eng::Random::range(5, 30));
    // Selects the first page, which uses up the silent first opening, and creates the entries.
    // Closing afterwards hides them along with the icons.
    buildStrip();
    setState(State::Closed);
}

// Owned emotes are put at the front one by one, so they end up in reverse order, with the others
// behind them in database order. If the database yields 1, 2, 3, 4 and 2 and 4 are owned, the
// result is 4, 2, 1, 3. Emotes 13 and 14 are listed only when owned.
std::vector<int> ChatBubbleButton::StripOrder() {
    std::vector<int> order;
    for (const auto& [id, data] : Database::Foodmojis()) {
        const FoodmojiSaveData* save = data.SaveData();
        if (save && save->Owned())
            order.insert(order.begin(), id);
        else if (id != 13 && id != 14)
            order.push_back(id);
    }
    return order;
}

void ChatBubbleButton::buildStrip() {
    const std::vector<int> order = StripOrder();
    // Done before the strip's own checks, so a bubble without a strip still gets its icons'
    // pictures.
    if (!order.empty()) GoToButtonPage(order.front());
    if (!foodmojiButtonParent || !stripEntry) return;
    eng::RectTransform* strip = foodmojiButtonParent->rectTransform();
    strip->setSizeDelta(
        {static_cast<float>(order.size()) * kEntrySpacing + kStripMargin, strip->sizeDelta().y});
    for (std::size_t i = 0; i < order.size(); ++i) {
        FoodmojiPageButton* entry = stripEntry(foodmojiButtonParent);
        const FoodmojiData* data = Database::Foodmojis().get(order[i]);
        if (!entry || !data) continue;
        // Named by emote, so a path tells the entries apart.
        entry->gameObject().setName("Emote" + std::to_string(order[i]));
        entry->gameObject().rectTransform()->setAnchoredPosition(
            {kFirstEntryX + static_cast<float>(i) * kEntrySpacing, 0});
        entry->SetFoodmoji(*data, this);
        // Kept so that showIcons() can show and hide the entries with the rest.
        entries_.push_back(entry);
    }
}

void ChatBubbleButton::GoToButtonPage(int id) {
    const FoodmojiData* data = Database::Foodmojis().get(id);
    // An unknown id leaves the current page and emoteId as they were.
    if (!data) return;
    emoteId = id;
    for (std::size_t i = 0; i < pageIcons.size(); ++i)
        if (pageIcons[i])
            if (auto* picture = pageIcons[i]->gameObject().getComponent<eng::Image>())
                picture->setSprite(data->GetSprite(kIconMoods[i]));
    // setState() ignores a change to the current state, so going from one page to another passes
    // through OpeningPage first. Without that step the second page would make no sound.
    if (state_ == State::PageOpen || state_ == State::Open) setState(State::OpeningPage);
    setState(State::PageOpen);
}

void ChatBubbleButton::OnBackButtonClick() {
    if (state_ == State::PageOpen) setState(State::ClosingPage);
}

void ChatBubbleButton::onDestroy() {
    // Cancels a pending answer from the computer, so none is sent once the bubble is gone.
    if (listening_) pw::Timer::stop(AI_EMOJI_RESPONSE_TIMER_KEY);
    listening_ = false;
}

void ChatBubbleButton::OnChatBubbleButtonClick() {
    if (emojiRenderer && emojiRenderer->state() != ChatBubbleDisplay::State::Closed) return;
    // Closing is accepted too, so a bubble that is still shrinking can be opened again.
    if (state_ != State::Closed && state_ != State::Closing) return;
    if (ScreenAssets* screens = world().service<ScreenAssets>())
        if (auto quit = screens->LoadedScreen(ScreenKey::QuitConfirmScreenPrefab);
            quit && pw::Screens::ScreenManager::IsScreenOpen(quit))
            pw::Screens::ScreenManager::CloseScreen(quit);
    setState(State::Opening);
}

void ChatBubbleButton::OnFoodmojiButtonClick(FoodmojiType mood) {
    // Ignores clicks that arrive once the bubble has begun to close, so one opening sends at most
    // one emote.
    if (state_ != State::Open && state_ != State::PageOpen) return;
    FoodmojiNetworkData data;
    data.id = emoteId;
    data.type = mood;
    if (emojiRenderer) emojiRenderer->OnFoodmoji(data);
    if (NetworkHub* hub = world().service<NetworkHub>(); hub && hub->IsActive()) {
        hub->SendFoodmoji(data);
        using platform::AnalyticsParameter;
        const std::string moodName = FoodmojiTypeName(mood);
        ConstantsApp::LogAnalyticsEvent("pvp", "FoodmojiSent",
                                        {AnalyticsParameter::number("foodmoji_id", data.id),
                                         AnalyticsParameter::text("foodmoji_type", moodName),
                                         AnalyticsParameter::text("location", analyticLocation)});
        ConstantsApp::SendAttributionEvent("af_pvp_foodmoji_sent",
                                           {{"af_foodmoji_id", std::to_string(data.id)},
                                            {"af_foodmoji_type", moodName},
                                            {"af_location", analyticLocation}});
    } else {
        // The computer answers now and then.
        const float r = pw::Random::randomFloat(0, 1, pw::Random::kDefaultSession);
        // The annoyance level acts as the chance of an answer: at 0.3 a draw of 0.25 is answered
        // and a draw of 0.6 is not.
        if (r <= PlayerProfileAI::AnnoyanceLevel()) {
            const float delay = pw::Random::randomFloat(0.5f, 1.0f, pw::Random::kDefaultSession);
            // The callback holds only the mood, not this button. The key is the one onDestroy()
            // stops.
            pw::Timer::start([mood] { PlayerProfileAI::SendOutFoodmojiResponse(mood); }, delay,
                             AI_EMOJI_RESPONSE_TIMER_KEY);
        }
    }
    setState(State::Closing);
    if (QuestTracker* quests = world().service<QuestTracker>()) quests->UsedFoodmoji();
}

void ChatBubbleButton::onPress() {
    if (state_ != State::Open && state_ != State::PageOpen) return;
    const eng::Vec2 pointer = world().input().mousePosition();
    const eng::RectTransform* rect = gameObject().rectTransform();
    const eng::Vec3 centre = rect->position();
    const eng::Vec2 half = rect->size() * 0.5f;
    // position() is where the pivot lies, so the shift leads from there to the middle of the
    // rectangle. With a pivot of (0, 0), a size of 200 by 100 and a position of (300, 300), the
    // shift is (-100, -50) and the middle (400, 350).
    const eng::Vec2 pivotShift{(rect->pivot().x - 0.5f) * rect->size().x,
                               (rect->pivot().y - 0.5f) * rect->size().y};
    const float cx = centre.x - pivotShift.x, cy = centre.y - pivotShift.y;
    const bool inside = std::fabs(pointer.x - cx) <= half.x && std::fabs(pointer.y - cy) <= half.y;
    if (inside) return;
    // Closing hides the icons, sets the small target size and plays the sound. Closed follows at
    // once, and update() still shrinks the bubble because resizing does not depend on the state.
    setState(State::Closing);
    setState(State::Closed);
}

void ChatBubbleButton::setState(State state) {
    if (state == state_) return;
    // Must be set before the switch: Opening and ClosingPage call setState() again from inside it,
    // and a later assignment would overwrite the Open they end in.
    state_ = state;
    pw::SoundManifest* sounds = world().service<pw::SoundManifest>();
    switch (state) {
        case State::Closed:
            if (ellipsis) ellipsis->setActive(true);
            showIcons(false);
            if (eng::Button* b = button_.get()) b->setInteractable(true);
            break;
        case State::Opening:
            if (ellipsis) ellipsis->setActive(false);
            // Stays off while the bubble is open; both Closing and Closed turn it on again.
            if (eng::Button* b = button_.get()) b->setInteractable(false);
            sizeTarget_ = kOpenSize;
            playSound(sounds, "sfxFoodmojiOpen");
            setState(State::Open);
            break;
        case State::Open:
            showIcons(true);
            break;
        case State::PageOpen:
            // The page chosen at the start makes no sound.
            if (isFirstOpen_)
                isFirstOpen_ = false;
            else
                playSound(sounds, "sfxUIPopup");
            break;
        case State::ClosingPage:
            setState(State::Open);
            break;
        case State::Closing:
            showIcons(false);
            sizeTarget_ = kClosedSize;
            if (ellipsis) ellipsis->setActive(true);
            if (eng::Button* b = button_.get()) b->setInteractable(true);
            playSound(sounds, "sfxFoodmojiClose");
            break;
        default:
            break;
    }
}

void ChatBubbleButton::showIcons(bool shown) {
    for (eng::Button* icon : pageIcons)
        if (icon) {
            icon->gameObject().setActive(shown);
            icon->setInteractable(shown);
        }
    if (foodmojiButtonParent) foodmojiButtonParent->setActive(shown);
    for (FoodmojiPageButton* entry : entries_)
        entry->SetVisible(shown);
}

void ChatBubbleButton::update() {
    const float dt = world().time().deltaTime;
    eng::RectTransform* rect = gameObject().rectTransform();
    const eng::Vec2 target = sizeTarget_;
    eng::Vec2 size = rect->sizeDelta();
    if (size.x != target.x || size.y != target.y) {
        // Scales the width's speed so that both sides arrive together. If the width had 400 to
        // cover and the height 100, the ratio would be 4. The open and closed heights must differ,
        // or this divides by zero.
        const float ratio =
            std::fabs(kOpenSize.x - kClosedSize.x) / std::fabs(kOpenSize.y - kClosedSize.y);
        size = {stepToward(size.x, target.x, dt * kSizeSpeed * ratio),
                stepToward(size.y, target.y, dt * kSizeSpeed)};
        rect->setSizeDelta(size);
    } else if (state_ == State::Closing) {
        // A send leaves the bubble closing; once shrunk it is closed again
        // and bobs.
        setState(State::Closed);
    }
    // Now and then the closed bubble's ellipsis hops.
    if (state_ != State::Closed || !ellipsis) return;
    // A negative bobTime_ means waiting for the next hop, otherwise it is the time spent in the
    // current one. Opening the bubble in mid-hop freezes both timers, and the hop goes on after it
    // closes.
    if (bobTime_ < 0) {
        if ((bobWait_ -= dt) > 0) return;
        bobTime_ = 0;
    }
    bobTime_ += dt;
    const float p = std::min(1.0f, bobTime_ / kBobSeconds);
    // Half a sine wave: at 0.3 of the 0.6 seconds p is 0.5 and the ellipsis is 25 above its home,
    // and at p = 1 it is back there. Starting from ellipsisHome_ each time keeps hops from adding
    // up.
    ellipsis->rectTransform()->setAnchoredPosition(
        {ellipsisHome_.x, ellipsisHome_.y + kBobHeight * std::sin(p * 3.14159265f)});
    if (p >= 1) {
        bobTime_ = -1;
        bobWait_ = static_cast<float>(eng::Random::range(5, 30));
    }
}

}  // namespace app
