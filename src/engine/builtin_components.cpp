/*
 * Ties component names in templates to functions that fill the component from its JSON fields. A
 * reader mostly passes the component's current value as the default, so a template needs to name
 * only what it changes. References to other objects are given as strings and resolved in callbacks
 * queued with afterBuild, since the target may not be built when the reader runs.
 * registerEngineComponents starts the whole registration and does it once per process.
 */
#include "engine/builtin_components.h"

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/template_fields.h"
#include "engine/audio/audio_source.h"
#include "engine/d2/box_collider2d.h"
#include "engine/d2/particle_system.h"
#include "engine/d2/sprite_renderer.h"
#include "engine/d2/trail_renderer.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace eng {
namespace {

using nlohmann::json;

// Shared by Image, Label and SkeletonGraphic, which call it for their Graphic part; a field added
// here reaches all three.
void readGraphic(Graphic& g, const json& f) {
    g.setColor(jsonColor(f, "color", g.color()));
    g.setRaycastTarget(jsonBool(f, "raycastTarget", g.raycastTarget()));
}

// Shared by Button, Toggle, Slider and InputField.
void readSelectable(Selectable& s, const json& f) {
    s.setInteractable(jsonBool(f, "interactable", s.interactable()));
}

// Names match exactly and in lower case, so "Center" or an empty string gives the fallback, which
// the Label reader sets to its current alignment.
Label::Alignment alignmentOf(const std::string& name, Label::Alignment fallback) {
    if (name == "left") return Label::Alignment::Left;
    if (name == "center") return Label::Alignment::Center;
    if (name == "right") return Label::Alignment::Right;
    return fallback;
}

void readLinear(LinearLayoutGroup& g, const json& f) {
    g.setSpacing(jsonFloat(f, "spacing", g.spacing()));
    // Padding is applied only as an array of exactly four entries; another shape leaves the
    // current padding alone. The entries themselves are not checked, and a string among them would
    // make get<float> throw.
    if (f.contains("padding") && f["padding"].is_array() && f["padding"].size() == 4) {
        const json& p = f["padding"];
        // left, right, top, bottom
        g.setPadding({p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()});
    }
}

// The names passed to add are what templates refer to, so renaming one breaks the templates that
// use it. The return value exists only so that a static can be initialised from the call.
bool registerEachEngineComponent() {
    ComponentRegistry::add<Canvas>("Canvas", [](Canvas& c, const json& f, TemplateContext&) {
        c.setSortOrder(jsonInt(f, "sortOrder", c.sortOrder()));
        c.setOverrideSorting(jsonBool(f, "overrideSorting", c.overrideSorting()));
    });
    ComponentRegistry::add<CanvasGroup>(
        "CanvasGroup", [](CanvasGroup& g, const json& f, TemplateContext&) {
            g.setAlpha(jsonFloat(f, "alpha", g.alpha()));
            g.setInteractable(jsonBool(f, "interactable", g.interactable()));
            g.setBlocksRaycasts(jsonBool(f, "blocksRaycasts", g.blocksRaycasts()));
            g.setIgnoreParentGroups(jsonBool(f, "ignoreParentGroups", g.ignoreParentGroups()));
        });
    ComponentRegistry::add<Image>("Image", [](Image& i, const json& f, TemplateContext&) {
        readGraphic(i, f);
        i.setSprite(jsonString(f, "sprite", i.sprite()));
        // Only "filled" changes the type. Other values, or none, keep the type the image already
        // has, so this field cannot turn a filled image back.
        if (jsonString(f, "imageType") == "filled") i.setType(Image::Type::Filled);
        i.setFillAmount(jsonFloat(f, "fillAmount", i.fillAmount()));
    });
    ComponentRegistry::add<Label>("Label", [](Label& l, const json& f, TemplateContext&) {
        readGraphic(l, f);
        l.setText(jsonString(f, "text", l.text()));
        l.setFontSize(jsonFloat(f, "fontSize", l.fontSize()));
        // No default is given to jsonString here because alignmentOf already turns an unknown name
        // into the current alignment.
        l.setAlignment(alignmentOf(jsonString(f, "alignment"), l.alignment()));
        // The check runs on the value after the default is applied, so a font name already on the
        // label is held to the same two choices as one from the template.
        std::string font = jsonString(f, "font", l.font());
        if (font != "title" && font != "body") {
            Log::warning("Label font '" + font + "' is neither \"title\" nor \"body\"; using body");
            font = "body";
        }
        l.setFont(font);
        // The colour is read first because the default width depends on it. A visible outline on a
        // label whose width is 0 gets width 3, so naming a colour alone is enough to show it; an
        // outlineWidth of 5 in the template wins over that, and a label already at width 2 keeps
        // 2.
        const Color outline = jsonColor(f, "outline", l.outline());
        l.setOutline(outline,
                     jsonFloat(f, "outlineWidth",
                               outline.a > 0 && l.outlineWidth() <= 0 ? 3.0f : l.outlineWidth()));
        // "shadow": a colour, or true for a soft black one.
        if (const auto it = f.find("shadow"); it != f.end() && it->is_boolean())
            l.setShadow(it->get<bool>() ? Color{0, 0, 0, 0.55f} : Color::clear(),
                        jsonVec2(f, "shadowOffset", l.shadowOffset()));
        else
            l.setShadow(jsonColor(f, "shadow", l.shadow()),
                        jsonVec2(f, "shadowOffset", l.shadowOffset()));
    });
    ComponentRegistry::add<Button>(
        "Button", [](Button& b, const json& f, TemplateContext&) { readSelectable(b, f); });
    ComponentRegistry::add<ToggleGroup>(
        "ToggleGroup", [](ToggleGroup& g, const json& f, TemplateContext&) {
            g.setAllowSwitchOff(jsonBool(f, "allowSwitchOff", g.allowSwitchOff()));
        });
    // The checkmark may be any Graphic, while the group must be a ToggleGroup; each is looked up
    // on the object its string resolves to.
    ComponentRegistry::add<Toggle>("Toggle", [](Toggle& t, const json& f, TemplateContext& ctx) {
        readSelectable(t, f);
        t.setIsOn(jsonBool(f, "isOn", t.isOn()), false);
        std::string checkmark = jsonString(f, "checkmark");
        std::string group = jsonString(f, "group");
        // The callback runs after this reader has returned, so it captures a pointer to the
        // component and its own copies of the strings, not the JSON. The context is captured by
        // reference and must still exist when the callbacks run, and the component must not have
        // moved or been destroyed by then.
        Toggle* self = &t;
        ctx.afterBuild([self, checkmark, group, &ctx] {
            if (!checkmark.empty())
                if (GameObject* g = ctx.resolve(checkmark))
                    self->setCheckmark(g->getComponent<Graphic>());
            if (!group.empty())
                if (GameObject* g = ctx.resolve(group))
                    self->setGroup(g->getComponent<ToggleGroup>());
        });
    });
    ComponentRegistry::add<Slider>("Slider", [](Slider& s, const json& f, TemplateContext& ctx) {
        readSelectable(s, f);
        // Range and whole-number mode go in before the value, so setValue runs with the slider's
        // final limits. If only "max" is given, the minimum is passed again unchanged.
        s.setRange(jsonFloat(f, "min", s.minValue()), jsonFloat(f, "max", s.maxValue()));
        s.setWholeNumbers(jsonBool(f, "wholeNumbers", s.wholeNumbers()));
        s.setValue(jsonFloat(f, "value", s.value()), false);
        std::string fill = jsonString(f, "fill");
        Slider* self = &s;
        // The callback is queued only when a fill image is named; the other readers queue theirs
        // regardless and test the strings inside.
        if (!fill.empty())
            ctx.afterBuild([self, fill, &ctx] {
                if (GameObject* g = ctx.resolve(fill)) self->setFillImage(g->getComponent<Image>());
            });
    });
    ComponentRegistry::add<InputField>(
        "InputField", [](InputField& in, const json& f, TemplateContext& ctx) {
            readSelectable(in, f);
            in.setCharacterLimit(jsonInt(f, "characterLimit", in.characterLimit()));
            std::string textPath = jsonString(f, "textComponent");
            std::string placeholder = jsonString(f, "placeholder");
            std::string text = jsonString(f, "text");
            InputField* self = &in;
            // As with Toggle, the callback holds copies of the strings and relies on the component
            // and context staying alive until it runs.
            ctx.afterBuild([self, textPath, placeholder, text, &ctx] {
                if (!textPath.empty())
                    if (GameObject* g = ctx.resolve(textPath))
                        self->setTextComponent(g->getComponent<Label>());
                if (!placeholder.empty())
                    if (GameObject* g = ctx.resolve(placeholder))
                        self->setPlaceholder(g->getComponent<Graphic>());
                // The text is set last, once the label and placeholder have been attached, so
                // setText finds both in place. An empty or absent "text" leaves the field's
                // content as it was.
                if (!text.empty()) self->setText(text, false);
            });
        });
    ComponentRegistry::add<ScrollRect>(
        "ScrollRect", [](ScrollRect& s, const json& f, TemplateContext& ctx) {
            s.setHorizontal(jsonBool(f, "horizontal", s.horizontal()));
            s.setVertical(jsonBool(f, "vertical", s.vertical()));
            std::string content = jsonString(f, "content");
            std::string viewport = jsonString(f, "viewport");
            ScrollRect* self = &s;
            // Content and viewport are the resolved objects themselves, not a component found on
            // them, so there is no getComponent step here.
            ctx.afterBuild([self, content, viewport, &ctx] {
                if (!content.empty()) self->setContent(ctx.resolve(content));
                if (!viewport.empty()) self->setViewport(ctx.resolve(viewport));
            });
        });
    // Horizontal and vertical groups take the same fields, so both go through readLinear.
    ComponentRegistry::add<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup",
        [](HorizontalLayoutGroup& g, const json& f, TemplateContext&) { readLinear(g, f); });
    ComponentRegistry::add<VerticalLayoutGroup>(
        "VerticalLayoutGroup",
        [](VerticalLayoutGroup& g, const json& f, TemplateContext&) { readLinear(g, f); });
    // Unlike the linear groups, spacing here is a Vec2, with a separate value for each axis, and
    // no padding is read.
    ComponentRegistry::add<GridLayoutGroup>(
        "GridLayoutGroup", [](GridLayoutGroup& g, const json& f, TemplateContext&) {
            g.setCellSize(jsonVec2(f, "cellSize", g.cellSize()));
            g.setSpacing(jsonVec2(f, "spacing", g.spacing()));
        });
    // Registered without a reader, so this call supplies no code to read its fields;
    // SkeletonAnimation and RectMask below are the same.
    ComponentRegistry::add<EventSystem>("EventSystem");
    // The colour is read here directly instead of through readGraphic, which takes a Graphic and
    // also sets raycastTarget.
    ComponentRegistry::add<SpriteRenderer>(
        "SpriteRenderer", [](SpriteRenderer& s, const json& f, TemplateContext&) {
            s.setSprite(jsonString(f, "sprite", s.sprite()));
            s.setColor(jsonColor(f, "color", s.color()));
            s.setSortingOrder(jsonInt(f, "sortingOrder", s.sortingOrder()));
            s.setSize(jsonVec2(f, "size", s.size()));
        });
    ComponentRegistry::add<BoxCollider2D>("BoxCollider2D",
                                          [](BoxCollider2D& b, const json& f, TemplateContext&) {
                                              b.setSize(jsonVec2(f, "size", b.size()));
                                              b.setOffset(jsonVec2(f, "offset", b.offset()));
                                          });
    // Particle and trail settings are public fields written directly, so no setter sees the values
    // from the template.
    ComponentRegistry::add<ParticleSystem>(
        "ParticleSystem", [](ParticleSystem& p, const json& f, TemplateContext&) {
            p.duration = jsonFloat(f, "duration", p.duration);
            p.looping = jsonBool(f, "looping", p.looping);
            p.emissionRate = jsonFloat(f, "emissionRate", p.emissionRate);
            p.startLifetime = jsonFloat(f, "startLifetime", p.startLifetime);
            p.radialSpeed = jsonFloat(f, "radialSpeed", p.radialSpeed);
            // The template gives two numbers but the field has three, so x 3 and y 5 become (3, 5,
            // 0). The contains test matters: without it, an absent field would overwrite the
            // current velocity with zero.
            if (f.contains("startVelocity")) {
                const Vec2 v = jsonVec2(f, "startVelocity", {});
                p.startVelocity = {v.x, v.y, 0};
            }
            p.playOnAwake = jsonBool(f, "playOnAwake", p.playOnAwake);
            p.sprite = jsonString(f, "sprite", p.sprite);
            p.sheetColumns = jsonInt(f, "sheetColumns", p.sheetColumns);
            p.sheetRows = jsonInt(f, "sheetRows", p.sheetRows);
            p.sheetFrame = jsonFloat(f, "sheetFrame", p.sheetFrame);
            p.startSize = jsonFloat(f, "startSize", p.startSize);
            p.endSize = jsonFloat(f, "endSize", p.endSize);
            p.startColor = jsonColor(f, "startColor", p.startColor);
            p.endColor = jsonColor(f, "endColor", p.endColor);
        });
    ComponentRegistry::add<TrailRenderer>(
        "TrailRenderer", [](TrailRenderer& t, const json& f, TemplateContext&) {
            t.time = jsonFloat(f, "time", t.time);
            t.minVertexDistance = jsonFloat(f, "minVertexDistance", t.minVertexDistance);
            t.emitting = jsonBool(f, "emitting", t.emitting);
            t.startWidth = jsonFloat(f, "startWidth", t.startWidth);
            t.endWidth = jsonFloat(f, "endWidth", t.endWidth);
            t.startColor = jsonColor(f, "startColor", t.startColor);
            t.endColor = jsonColor(f, "endColor", t.endColor);
            t.sprite = jsonString(f, "sprite", t.sprite);
        });
    // Only volume, pitch and looping come from the template; no clip is read here.
    ComponentRegistry::add<AudioSource>("AudioSource",
                                        [](AudioSource& a, const json& f, TemplateContext&) {
                                            a.setVolume(jsonFloat(f, "volume", a.volume()));
                                            a.setPitch(jsonFloat(f, "pitch", a.pitch()));
                                            a.setLoop(jsonBool(f, "loop", a.loop()));
                                        });
    ComponentRegistry::add<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::add<RectMask>("RectMask");
    ComponentRegistry::add<SkeletonGraphic>(
        "SkeletonGraphic",
        [](SkeletonGraphic& g, const json& f, TemplateContext&) { readGraphic(g, f); });
    return true;
}

}  // namespace

// Initialising a function-local static is thread-safe in C++: a second thread arriving during
// registration waits until it has finished, and later calls do nothing. Call this before building
// templates that use these names.
void registerEngineComponents() {
    // Once a process, whichever thread asks first.
    [[maybe_unused]] static const bool registered = registerEachEngineComponent();
}

}  // namespace eng
