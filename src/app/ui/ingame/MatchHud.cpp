/*
 * Builds the match HUD once, in code, as a tree of UI objects under the match canvas. Small
 * helpers make the rects, pictures and labels; each build function hangs one part under hud.root,
 * notes it in MatchHudParts and wires it to its controller. The meter and the timer come from the
 * caller and receive their pieces here, while the other controllers are added as components. A
 * null meter selects the layout without meter, opponent bubble and reconnecting banner. The pulse
 * is built last because it lies over the rest.
 */
#include "app/ui/ingame/MatchHud.h"

#include <string>

#include "app/battle/LikeMeter.h"
#include "app/battle/MenuButton.h"
#include "app/battle/NotchShift.h"
#include "app/battle/TurnTimer.h"
#include "app/common/I18n.h"
#include "app/match/ScreenPulse.h"
#include "app/ui/ChatBubbleButton.h"
#include "app/ui/ChatBubbleDisplay.h"
#include "app/ui/FoodmojiPageButton.h"
#include "app/ui/ingame/MatchReconnectingOverlay.h"
#include "engine/d2/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_rect.h"
#include "engine/world.h"

namespace app {

namespace {

// The ellipsis dots in buildEmotes carry the same three numbers, so the two change together.
constexpr eng::Color kHudOutline{0.29f, 0.165f, 0.094f, 1};
constexpr eng::Vec2 kMeterSize{700, 56};
// Distance from the screen's top edge to the bar's centre: with a height of 56 the bar's upper
// edge is 72 - 28 = 44 below the top.
constexpr float kMeterTop = -72;
constexpr eng::Vec2 kTimerSize{900, 46};
// Counted up from the screen's centre, not down from the top, so the bar keeps its distance to the
// board on taller screens.
constexpr float kTimerAboveBoard = 545;
constexpr float kCounterHeight = 440;

// Both anchors sit on one point of the parent, so `size` is the real size and `position` an offset
// from that point, y upwards: anchor {0, 1} with {66, -66} means 66 right of and 66 below the
// parent's top-left corner.
eng::GameObject* uiObject(eng::World& world, const char* name, eng::GameObject* parent,
                          eng::Vec2 anchor, eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject* object = world.createUIObject(name, parent);
    eng::RectTransform* rect = object->rectTransform();
    rect->setAnchors(anchor, anchor);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return object;
}

// The anchors span the parent, so the size delta is added to the parent's size and the object
// follows every resize. A negative inset shrinks it: {-8, -8} leaves a margin of 4 on each side. A
// positive one grows it: {24, 24} reaches 12 beyond each edge.
eng::GameObject* stretched(eng::World& world, const char* name, eng::GameObject* parent,
                           eng::Vec2 inset = {0, 0}) {
    eng::GameObject* object = world.createUIObject(name, parent);
    object->rectTransform()->setAnchors({0, 0}, {1, 1});
    object->rectTransform()->setSizeDelta(inset);
    return object;
}

// For decoration only: with the raycast target off, touches pass through to what lies beneath.
// Objects that must be pressed add their eng::Image directly instead of calling this.
eng::Image* image(eng::GameObject* object, const char* sprite, eng::Color color = {1, 1, 1, 1}) {
    auto* picture = object->addComponent<eng::Image>();
    picture->setSprite(sprite);
    picture->setColor(color);
    picture->setRaycastTarget(false);
    return picture;
}

// Takes no touches either, so text laid over the board or a button does not block it.
eng::Label* label(eng::GameObject* object, const std::string& text, float size,
                  eng::Label::Alignment alignment = eng::Label::Alignment::Center) {
    auto* words = object->addComponent<eng::Label>();
    words->setFont("title");
    words->setFontSize(size);
    words->setAlignment(alignment);
    words->setOutline(kHudOutline, 4);
    words->setText(text);
    words->setRaycastTarget(false);
    return words;
}

// Makes one player's fill, highlight and spark. Both sides cover the whole bar and differ in the
// end they grow from. `total` and `name` are left unset for buildMeter, which puts them outside
// the mirrored half; inside it their text would read backwards.
LikeMeterSide meterSide(eng::World& world, eng::GameObject* bar, bool local) {
    LikeMeterSide side;
    // The remote side is the local one mirrored: its fill grows from the right.
    eng::GameObject* half = stretched(world, local ? "LocalSide" : "RemoteSide", bar);
    if (!local) half->transform().setLocalScale({-1, 1, 1});
    eng::GameObject* fill = stretched(world, "Fill", half, {-8, -8});
    side.fill = image(fill, local ? "ui/bar_fill_likes" : "ui/bar_fill_progress");
    side.fill->setType(eng::Image::Type::Filled);
    side.fill->setFillAmount(0);
    eng::GameObject* highlight = stretched(world, "Highlight", half, {-8, -8});
    // Alpha 0: the highlight is invisible until its colour is changed.
    side.highlight = image(highlight, "ui/glow", {1, 1, 1, 0});
    side.highlight->setType(eng::Image::Type::Filled);
    side.highlight->setFillAmount(0);
    eng::GameObject* end = world.createUIObject("FillEnd", half);
    // Starts at the half's left end; in the remote half the mirroring turns that into the bar's
    // right end.
    end->rectTransform()->setAnchors({0, 0.5f}, {0, 0.5f});
    end->rectTransform()->setSizeDelta({64, 64});
    image(end, "ui/spark");
    side.fillEnd = end->rectTransform();
    auto* sparks = end->addComponent<eng::ParticleSystem>();
    // No sparks at creation; they wait for a play through side.tickUp.
    sparks->playOnAwake = false;
    // 24 sparks a second living 0.45 s each keep about 11 alive at once.
    sparks->emissionRate = 24;
    sparks->startLifetime = 0.45f;
    sparks->startVelocity = {0, 120, 0};
    sparks->startSize = 30;
    sparks->endSize = 4;
    sparks->startColor = local ? eng::Color{1, 0.7f, 0.85f, 1} : eng::Color{0.7f, 0.85f, 1, 1};
    side.tickUp = sparks;
    return side;
}

// Puts the two sides together, then adds the hearts and names as children of the unmirrored root.
void buildMeter(eng::World& world, MatchHudParts& hud, LikeMeter* meter) {
    eng::GameObject* root =
        uiObject(world, "LikeMeterBar", hud.root, {0.5f, 1}, {0, kMeterTop}, kMeterSize);
    hud.likeMeter = root;
    root->addComponent<NotchShift>();
    // The bar sits in a wooden frame.
    eng::GameObject* frame = stretched(world, "Frame", root, {24, 24});
    image(frame, "hud/meter_frame");
    LikeMeterSide remote = meterSide(world, root, false);
    LikeMeterSide local = meterSide(world, root, true);
    // The heart badges at both ends carry each side's likes.
    const float half = kMeterSize.x / 2;
    // The hearts are centred on the bar's ends, at -350 and 350 for a width of 700, so half of
    // each 112 wide badge sticks out.
    for (bool isLocal : {true, false}) {
        eng::GameObject* badge = uiObject(world, isLocal ? "LocalHeart" : "RemoteHeart", root,
                                          {0.5f, 0.5f}, {isLocal ? -half : half, 0}, {112, 112});
        image(badge, "icons/icon_heart");
        eng::GameObject* total = stretched(world, "Total", badge);
        total->rectTransform()->setAnchoredPosition({0, -4});
        (isLocal ? local : remote).total = label(total, "0", 40);
        eng::GameObject* name =
            uiObject(world, isLocal ? "LocalName" : "RemoteName", root, {isLocal ? 0.0f : 1.0f, 0},
                     {isLocal ? 150.0f : -150.0f, -34}, {300, 50});
        // Only the local caption is known here; the remote label starts empty and is handed over
        // in remote.name.
        eng::Label* shown = label(name, isLocal ? I18n::GetString("game_likes_you") : "", 34);
        (isLocal ? local : remote).name = shown;
    }
    // Comes after the loop, since only then do both sides hold their total and name labels.
    if (meter) meter->setSides(local, remote);
}

// Built even without a timer, in which case nothing is wired to it. The root is a bare rect;
// TurnTimer receives its transform along with the label and the clock picture.
void buildTimer(eng::World& world, MatchHudParts& hud, TurnTimer* timer) {
    eng::GameObject* root =
        uiObject(world, "TurnTimerBar", hud.root, {0.5f, 0.5f}, {0, kTimerAboveBoard}, kTimerSize);
    hud.timerBar = root;
    // Centred 20 inside the bar's left end, so the 84 wide icon overhangs that end by 22. The
    // moves label shares its x and sits 62 lower.
    eng::GameObject* icon = uiObject(world, "TimerIcon", root, {0, 0.5f}, {20, 0}, {84, 84});
    eng::Image* clock = image(icon, "icons/icon_timer");
    eng::GameObject* moves = uiObject(world, "MovesLeft", root, {0, 0.5f}, {20, -62}, {120, 50});
    eng::Label* movesLeft = label(moves, "", 40);
    if (timer) timer->setBar({root->rectTransform(), movesLeft, clock});
}

// The centre is 66 in from both edges, which leaves a gap of 66 - 48 = 18 around the 96 wide
// button. The back picture keeps its raycast target so that the button can be pressed.
void buildMenuButton(eng::World& world, MatchHudParts& hud) {
    eng::GameObject* object = uiObject(world, "MenuButton", hud.root, {0, 1}, {66, -66}, {96, 96});
    hud.menuButton = object;
    auto* back = object->addComponent<eng::Image>();
    back->setSprite("ui/button_secondary");
    object->addComponent<eng::Button>();
    eng::GameObject* icon = stretched(world, "Icon", object, {-30, -30});
    image(icon, "icons/icon_settings");
    object->addComponent<MenuButton>();
    object->addComponent<NotchShift>();
}

// The bubble starts with size zero. The face is stretched inside it, 110 smaller each way, so it
// follows the bubble's size: a 300 square bubble would give a 190 square face.
ChatBubbleDisplay* emoteDisplay(eng::World& world, eng::GameObject* parent, const char* name,
                                eng::Vec2 anchor, eng::Vec2 position, bool local) {
    eng::GameObject* object = uiObject(world, name, parent, anchor, position, {0, 0});
    // Each grows from the corner it hangs in.
    object->rectTransform()->setPivot(anchor);
    image(object, "hud/bubble");
    eng::GameObject* face = stretched(world, "Emote", object, {-110, -110});
    face->rectTransform()->setAnchoredPosition({0, 14});
    object->setActive(false);  // wired before it wakes
    auto* display = object->addComponent<ChatBubbleDisplay>();
    display->isLocal = local;
    display->emote = image(face, "hud/emote_silly");
    object->setActive(true);
    return display;
}

// The picker's top row: every emote in a strip that scrolls sideways
// inside the open bubble; the moods of the chosen one sit under it.
void buildEmoteStrip(eng::World& world, eng::GameObject* bubble, ChatBubbleButton& button) {
    // The window onto the strip, 585 wide; the strip inside it is what moves.
    eng::GameObject* view = uiObject(world, "EmoteStrip", bubble, {0.5f, 1}, {0, -92}, {585, 118});
    auto* scroll = view->addComponent<eng::ScrollRect>();
    scroll->setVertical(false);
    eng::GameObject* strip = uiObject(world, "Strip", view, {0, 0.5f}, {0, 0}, {585, 118});
    // Anchor and pivot are both at the left middle, so a wider strip extends to the right and its
    // first entry stays at the window's left edge.
    strip->rectTransform()->setPivot({0, 0.5f});
    scroll->setContent(strip);
    button.foodmojiButtonParent = strip;
    // A factory the button keeps: each call makes one wired entry under the given parent, at the
    // left end, without spacing it from its neighbours. It holds `world` by reference, so the
    // world must outlive the button.
    button.stripEntry = [&world](eng::GameObject* parent) {
        eng::GameObject* entry = uiObject(world, "Emote", parent, {0, 0.5f}, {0, 0}, {104, 104});
        entry->setActive(false);  // wired before it wakes
        auto* face = entry->addComponent<eng::Image>();
        auto* page = entry->addComponent<FoodmojiPageButton>();
        page->image = face;
        page->button = entry->addComponent<eng::Button>();
        entry->setActive(true);
        return page;
    };
}

// The local display is made before the button because the button needs it as its emojiRenderer.
void buildEmotes(eng::World& world, MatchHudParts& hud, bool twoSided) {
    eng::GameObject* root = stretched(world, "Emotes", hud.root);
    hud.emotes = root;
    // The counter under the board that the emote button stands on.
    eng::GameObject* counter = uiObject(world, "Counter", root, {0.5f, 0}, {0, kCounterHeight / 2},
                                        {1080, kCounterHeight});
    // Replaces the fixed 1080 width with the screen's full width. The height stays 440, and the
    // centre at 220 puts the lower edge on the screen's bottom.
    counter->rectTransform()->setAnchors({0, 0}, {1, 0});
    counter->rectTransform()->setSizeDelta({0, kCounterHeight});
    image(counter, "ui/panel_dark");
    // Right of the recipe buttons.
    ChatBubbleDisplay* mine = emoteDisplay(world, root, "LocalDisplay", {1, 0}, {-40, 250}, true);
    // The opponent's hangs from under the meter's right end.
    if (twoSided) emoteDisplay(world, root, "OpponentDisplay", {1, 1}, {-30, -130}, false);

    eng::GameObject* object = world.createUIObject("ChatBubbleButton", root);
    // Stays inactive until the renderer, strip, mood icons and ellipsis are all set, so that the
    // button does not wake half wired.
    object->setActive(false);
    eng::RectTransform* rect = object->rectTransform();
    rect->setAnchors({1, 0}, {1, 0});
    // With the pivot in the bottom-right corner, a larger size opens the bubble up and to the
    // left, and the corner stays put.
    rect->setPivot({1, 0});
    rect->setAnchoredPosition({-40, 110});
    rect->setSizeDelta(ChatBubbleButton::kClosedSize);
    auto* back = object->addComponent<eng::Image>();
    back->setSprite("hud/bubble");
    object->addComponent<eng::Button>();
    eng::GameObject* dots = uiObject(world, "Ellipsis", object, {0.5f, 0.5f}, {0, 12}, {90, 50});
    for (int i = 0; i < 3; ++i) {
        // Offsets of -26, 0 and 26 around the middle.
        eng::GameObject* dot = uiObject(world, "Dot", dots, {0.5f, 0.5f},
                                        {static_cast<float>(i - 1) * 26, 0}, {18, 18});
        image(dot, "ui/badge", {0.29f, 0.165f, 0.094f, 1});
    }
    auto* button = object->addComponent<ChatBubbleButton>();
    button->emojiRenderer = mine;
    buildEmoteStrip(world, object, *button);
    // The centres lie at 95, 240, 385 and so on, leaving 27 between the 118 wide icons. kIconMoods
    // needs an entry for each slot of pageIcons.
    for (std::size_t i = 0; i < button->pageIcons.size(); ++i) {
        eng::GameObject* icon =
            uiObject(world, ("Mood" + std::to_string(i)).c_str(), object, {0, 0.5f},
                     {95 + 145 * static_cast<float>(i), -62}, {118, 118});
        auto* picture = icon->addComponent<eng::Image>();
        picture->setSprite(ChatBubbleDisplay::MoodSprite(ChatBubbleButton::kIconMoods[i]));
        button->pageIcons[i] = icon->addComponent<eng::Button>();
    }
    button->ellipsis = dots;
    object->setActive(true);
}

// The overlay component sits on the holder, not on the panel it switches off, so it keeps running
// and can switch the panel on again.
void buildReconnecting(eng::World& world, MatchHudParts& hud) {
    eng::GameObject* holder = stretched(world, "Reconnecting", hud.root);
    hud.reconnecting = holder;
    // Across the stage, under the meter, clear of the board.
    eng::GameObject* panel = uiObject(world, "Banner", holder, {0.5f, 1}, {0, -300}, {820, 130});
    image(panel, "ui/panel_dark");
    eng::GameObject* spinner = uiObject(world, "Spinner", panel, {0, 0.5f}, {80, 0}, {86, 86});
    image(spinner, "hud/countdown_ring");
    // A sibling of the spinner on the same centre, not its child, so the icon stays upright while
    // the ring turns.
    eng::GameObject* icon = uiObject(world, "Icon", panel, {0, 0.5f}, {80, 0}, {50, 50});
    image(icon, "icons/icon_wifi_off");
    eng::GameObject* words = uiObject(world, "Message", panel, {0.5f, 0.5f}, {50, 0}, {640, 100});
    auto* overlay = holder->addComponent<MatchReconnectingOverlay>();
    overlay->panel = panel;
    overlay->message = label(words, "", 40);
    overlay->spinner = spinner;
}

// Starts fully transparent and takes no touches, so covering the whole screen does not block the
// controls below.
void buildPulse(eng::World& world, MatchHudParts& hud) {
    eng::GameObject* object = stretched(world, "ScreenPulse", hud.root);
    hud.pulse = object;
    // A plain tint, no picture.
    eng::Image* tint = image(object, "", {1, 1, 1, 0});
    object->addComponent<ScreenPulse>()->addImage(tint);
}

}  // namespace

// A null `meter` leaves likeMeter and reconnecting null in the result, so callers must check them.
// `timer` may be null independently.
MatchHudParts BuildMatchHud(eng::World& world, eng::GameObject* matchCanvas, LikeMeter* meter,
                            TurnTimer* timer) {
    MatchHudParts hud;
    hud.root = stretched(world, "MatchHud", matchCanvas);
    if (meter) buildMeter(world, hud, meter);
    buildTimer(world, hud, timer);
    buildMenuButton(world, hud);
    buildEmotes(world, hud, meter != nullptr);
    if (meter) buildReconnecting(world, hud);
    buildPulse(world, hud);
    return hud;
}

}  // namespace app
