// The loader of SkeletonData's file format (described in skeleton_data.h),
// with the drawing fields:
//   attachments may give "x", "y" (centre offset from the bone) and
//   "rotation" (degrees) besides "width" and "height";
//   an animation may key its bones and slots:
//     "bones": { "<bone>": {
//         "rotate":    [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 30} ],
//         "translate": [ {"time": 0, "x": 0, "y": 0} ],
//         "scale":     [ {"time": 0, "x": 1, "y": 1} ] } },
//     "slots": { "<slot>": {
//         "attachment": [ {"time": 0.2, "name": "eyes_closed"} ],
//         "color":      [ {"time": 0, "color": "ffffffff"} ] } }
//   Rotate and translate add to the set-up pose, scale multiplies it;
//   values are linear between keys; keys are sorted by time, which lies
//   within 0..duration; an attachment key's "name" may be null or "" (none).
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace eng {

namespace {

using nlohmann::json;

// Carries a message out of the nested parse calls to the catch in fromJson, which turns it into
// the result's error.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Joins place and reason, as in "bones[2]: empty name". It never returns, so the code after a
// failed check may rely on what was checked.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw BadData(where + ": " + what);
}

// Treats an explicit null like a missing key, so every reader built on this gives both the same
// default. The pointer refers into obj and lives no longer than the document.
const json* field(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && !it->is_null() ? &*it : nullptr;
}

// A missing or null field gives an empty string unless it is required. A required field that is
// present but "" still passes here; addUnique is what turns down empty names.
std::string text(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = field(obj, key);
    if (!v) {
        if (required) fail(where, std::string("missing \"") + key + "\"");
        return {};
    }
    if (!v->is_string()) fail(where, std::string("\"") + key + "\" is not a string");
    return v->get<std::string>();
}

// T follows from the type of the fallback: 0 reads an int, 0.0f a float and 0.0 a double. Changing
// the literal at a call therefore changes which checks apply.
template <class T>
T number(const json& obj, const char* key, const std::string& where, T fallback) {
    const json* v = field(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) fail(where, std::string("\"") + key + "\" is not a number");
    // is_number also accepts 1.5, which the conversion to an int would silently cut to 1.
    if constexpr (std::is_integral_v<T>) {
        if (!v->is_number_integer()) fail(where, std::string("\"") + key + "\" is not an integer");
    }
    T out = v->get<T>();
    // Tested after the conversion, because 1e300 is finite as a double but out of range for a
    // float.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out)) fail(where, std::string("\"") + key + "\" is not finite");
    }
    return out;
}

// Each list is an array of objects; a missing list is empty.
template <class F>
void eachObject(const json& root, const char* key, F&& f) {
    const json* list = field(root, key);
    if (!list) return;
    if (!list->is_array()) fail(key, "not an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index counts from 0, so the third bone is reported as "bones[2]". Callers extend
        // this string with dots to name nested places.
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) fail(where, "not an object");
        f((*list)[i], where);
    }
}

// Compares with what is already in the list, so of two equal names the later one is reported. The
// item joins the list only once it is complete, which is why a lookup made while parsing it cannot
// find the item itself.
template <class T>
void addUnique(std::vector<T>& list, T item, const std::string& where) {
    if (item.name.empty()) fail(where, "empty name");
    for (const T& other : list)
        if (other.name == item.name) fail(where, "duplicate name \"" + item.name + "\"");
    list.push_back(std::move(item));
}

// Splits the hex text into pairs of digits: "ff8000" gives 255, 128, 0 and, with no fourth pair,
// alpha 255.
Color parseColor(const std::string& hex, const std::string& where) {
    // The size and digit tests come first so that substr and stoi below cannot throw. The lambda
    // takes an unsigned char because isxdigit is undefined for negative values.
    bool valid =
        (hex.size() == 6 || hex.size() == 8) &&
        std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!valid) fail(where, "color \"" + hex + "\" is not RRGGBB or RRGGBBAA");
    auto byte = [&](std::size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16); };
    return Color::fromBytes(byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 255);
}

// The name is the key the skin files the attachment under, so it is passed in and not read from
// the object. Without a "type", a.type keeps the value Attachment starts with.
Attachment parseAttachment(const json& j, const std::string& name, const std::string& where) {
    if (!j.is_object()) fail(where, "not an object");
    Attachment a;
    a.name = name;
    std::string type = text(j, "type", where, false);
    if (type == "mesh") {
        a.type = AttachmentType::Mesh;
    } else if (!type.empty() && type != "region") {
        fail(where, "unknown attachment type \"" + type + "\"");
    }
    a.path = text(j, "path", where, false);
    // An empty "path" falls back to the name just as a missing one does.
    if (a.path.empty()) a.path = name;
    a.width = number(j, "width", where, 0.0f);
    a.height = number(j, "height", where, 0.0f);
    a.x = number(j, "x", where, 0.0f);
    a.y = number(j, "y", where, 0.0f);
    a.rotation = number(j, "rotation", where, 0.0f);
    return a;
}

// Needs d.slots to be filled already, since slot names are turned into indices here. The skin is
// built apart and joins the data after its last check.
void parseSkin(SkeletonData& d, const json& j, const std::string& where) {
    Skin skin(text(j, "name", where, true));
    if (const json* slots = field(j, "attachments")) {
        if (!slots->is_object()) fail(where, "\"attachments\" is not an object");
        for (const auto& [slotName, byName] : slots->items()) {
            std::string at = where + ".attachments." + slotName;
            int slot = d.findSlotIndex(slotName);
            // One unknown slot name fails the whole load, not just this skin.
            if (slot < 0) fail(at, "unknown slot");
            if (!byName.is_object()) fail(at, "not an object");
            for (const auto& [name, a] : byName.items())
                skin.setAttachment(slot, name, parseAttachment(a, name, at + "." + name));
        }
    }
    // addUnique reads a name member, while a Skin gives its name through a method, so the
    // duplicate test is written out here.
    if (d.findSkin(skin.name())) fail(where, "duplicate name \"" + skin.name() + "\"");
    d.skins.push_back(std::move(skin));
}

// Keys of one timeline, in time order, each inside the animation.
template <class F>
std::vector<TimelineKey> keys(const json& owner, const char* key, const AnimationData& anim,
                              const std::string& where, F&& read) {
    std::vector<TimelineKey> out;
    eachObject(owner, key, [&](const json& k, const std::string& sub) {
        std::string at = where + "." + sub;
        TimelineKey tk;
        tk.time = number(k, "time", at, 0.0);
        // Compares with anim.duration, which must be set before any timeline is read. Both ends
        // are allowed: with a duration of 0.5, keys at 0 and at 0.5 pass.
        if (tk.time < 0 || tk.time > anim.duration) fail(at, "time outside 0..duration");
        read(k, at, tk);
        out.push_back(std::move(tk));
    });
    // The pose code finds keys by binary search, so time order is a must. Stability keeps keys of
    // equal time in file order, and the last of them holds from that time on, which allows a
    // sudden jump.
    std::stable_sort(out.begin(), out.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.time < b.time; });
    return out;
}

// Turns bone and slot names into indices of d, so the pose code needs no name lookup per frame. A
// timeline left out of the file yields an empty key list, which the pose code skips.
void parseTimelines(const SkeletonData& d, AnimationData& anim, const json& j,
                    const std::string& where) {
    if (const json* bones = field(j, "bones")) {
        if (!bones->is_object()) fail(where, "\"bones\" is not an object");
        for (const auto& [name, tl] : bones->items()) {
            std::string at = where + ".bones." + name;
            BoneTimeline t;
            t.bone = d.findBoneIndex(name);
            if (t.bone < 0) fail(at, "unknown bone");
            if (!tl.is_object()) fail(at, "not an object");
            t.rotate = keys(tl, "rotate", anim, at,
                            [](const json& k, const std::string& w, TimelineKey& out) {
                                out.x = number(k, "angle", w, 0.0f);
                            });
            // Makes a key reader whose missing axes take the neutral value: 0 for translate, which
            // adds, and 1 for scale, which multiplies. A scale key with only "x": 2 reads as (2,
            // 1).
            auto xy = [](float fallback) {
                return [fallback](const json& k, const std::string& w, TimelineKey& out) {
                    out.x = number(k, "x", w, fallback);
                    out.y = number(k, "y", w, fallback);
                };
            };
            t.translate = keys(tl, "translate", anim, at, xy(0.0f));
            t.scale = keys(tl, "scale", anim, at, xy(1.0f));
            anim.bones.push_back(std::move(t));
        }
    }
    if (const json* slots = field(j, "slots")) {
        if (!slots->is_object()) fail(where, "\"slots\" is not an object");
        for (const auto& [name, tl] : slots->items()) {
            std::string at = where + ".slots." + name;
            SlotTimeline t;
            t.slot = d.findSlotIndex(name);
            if (t.slot < 0) fail(at, "unknown slot");
            if (!tl.is_object()) fail(at, "not an object");
            // A null, missing or empty "name" comes out as an empty string, which the pose code
            // takes as clearing the slot.
            t.attachment = keys(tl, "attachment", anim, at,
                                [](const json& k, const std::string& w, TimelineKey& out) {
                                    out.name = text(k, "name", w, false);
                                });
            t.color = keys(tl, "color", anim, at,
                           [](const json& k, const std::string& w, TimelineKey& out) {
                               // The colour is required here, unlike a slot's own, as a colour key
                               // without one would have nothing to say.
                               out.color = parseColor(text(k, "color", w, true), w);
                           });
            anim.slots.push_back(std::move(t));
        }
    }
}

// Reads the duration first, because the range checks on events and keys both compare with it.
// Event, bone and slot names are looked up in d, so those lists must be complete by now.
void parseAnimation(SkeletonData& d, const json& j, const std::string& where) {
    AnimationData anim;
    anim.name = text(j, "name", where, true);
    anim.duration = number(j, "duration", where, 0.0);
    if (anim.duration < 0) fail(where, "negative duration");
    eachObject(j, "events", [&](const json& e, const std::string& sub) {
        std::string at = where + "." + sub;
        AnimationEvent ev;
        ev.name = text(e, "name", at, true);
        const EventData* def = d.findEvent(ev.name);
        if (!def) fail(at, "unknown event \"" + ev.name + "\"");
        ev.time = number(e, "time", at, 0.0);
        if (ev.time < 0 || ev.time > anim.duration) fail(at, "time outside 0..duration");
        // The definition's value serves as the fallback: if it has "int": 5, a firing without
        // "int" gets 5 and one with "int": 0 gets 0.
        ev.intValue = number(e, "int", at, def->intValue);
        ev.floatValue = number(e, "float", at, def->floatValue);
        // Asks for the field itself and not for an empty result, so an explicit "" overrides the
        // definition's string while a missing or null one takes it.
        ev.stringValue = field(e, "string") ? text(e, "string", at, false) : def->stringValue;
        anim.events.push_back(std::move(ev));
    });
    parseTimelines(d, anim, j, where);
    // Files may list events in any order. Those with the same time keep their file order.
    std::stable_sort(
        anim.events.begin(), anim.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    addUnique(d.animations, std::move(anim), where);
}

// The order of these passes matters, not the order of the keys in the file: slots look up bones,
// skins look up slots, and animations look up events, bones and slots.
void parse(SkeletonData& d, const json& root) {
    if (!root.is_object()) fail("root", "not an object");
    eachObject(root, "bones", [&](const json& j, const std::string& where) {
        BoneData b;
        b.name = text(j, "name", where, true);
        std::string parent = text(j, "parent", where, false);
        if (!parent.empty()) {
            // Only bones parsed so far can be found, so a parent's index is smaller than its
            // child's: "root" at 0, "body" at 1 with parent 0. computeWorldTransforms relies on
            // this, and it rules out cycles and a bone being its own parent.
            b.parent = d.findBoneIndex(parent);
            if (b.parent < 0) fail(where, "parent \"" + parent + "\" is not listed before it");
        }
        b.x = number(j, "x", where, 0.0f);
        b.y = number(j, "y", where, 0.0f);
        b.rotation = number(j, "rotation", where, 0.0f);
        b.scaleX = number(j, "scaleX", where, 1.0f);
        b.scaleY = number(j, "scaleY", where, 1.0f);
        addUnique(d.bones, std::move(b), where);
    });
    eachObject(root, "slots", [&](const json& j, const std::string& where) {
        SlotData s;
        s.name = text(j, "name", where, true);
        std::string bone = text(j, "bone", where, true);
        s.bone = d.findBoneIndex(bone);
        if (s.bone < 0) fail(where, "unknown bone \"" + bone + "\"");
        s.attachment = text(j, "attachment", where, false);
        // Without a colour the slot keeps Color's default; parseColor would refuse the empty
        // string that text() returns for a missing field.
        if (field(j, "color")) s.color = parseColor(text(j, "color", where, false), where);
        addUnique(d.slots, std::move(s), where);
    });
    eachObject(root, "skins",
               [&](const json& j, const std::string& where) { parseSkin(d, j, where); });
    eachObject(root, "events", [&](const json& j, const std::string& where) {
        EventData e;
        e.name = text(j, "name", where, true);
        e.intValue = number(j, "int", where, 0);
        e.floatValue = number(j, "float", where, 0.0f);
        e.stringValue = text(j, "string", where, false);
        addUnique(d.events, std::move(e), where);
    });
    eachObject(root, "animations",
               [&](const json& j, const std::string& where) { parseAnimation(d, j, where); });
}

}  // namespace

// Fills a fresh object that stays private until parsing has succeeded. After an error it is
// dropped, so callers get either complete data or null, never a half-filled skeleton.
SkeletonDataResult SkeletonData::fromJson(std::string_view text, std::string_view sourceName) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(sourceName);
    try {
        // Malformed JSON throws here, before parse() runs. The parsed document is a temporary that
        // ends with this statement, so the data must hold copies and no pointers into it.
        parse(*data, json::parse(text));
        return {std::move(data), {}};
    } catch (const std::exception& e) {
        // json::parse_error and BadData both describe where it went wrong.
        std::string error = e.what();
        Log::error("[SkeletonData] Cannot load skeleton \"" + std::string(sourceName) +
                   "\": " + error);
        return {nullptr, std::move(error)};
    }
}

}  // namespace eng
