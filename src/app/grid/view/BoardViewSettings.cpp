/*
 * Turns the board's JSON settings into a BoardViewSettings by overwriting the defaults field by
 * field, so a file needs only the values it changes. load fetches the text, hands it to fromJson
 * and then attaches the two skeletons, which the JSON does not carry. A FieldReader per section
 * checks the types: a missing key keeps the default silently, a value of the wrong type keeps it
 * with a logged error. The template count is also held to a range.
 */
#include "app/grid/view/BoardViewSettings.h"

#include <algorithm>
#include <string>

#include "engine/assets/asset_package.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {
namespace {

constexpr int kMaxParticleTemplates = 16;

class FieldReader {
public:
    FieldReader(const eng::Json& object, std::string_view source, std::string_view section)
        : object_(object), source_(source), section_(section) {}

    // The result points into the section's JSON and lives only as long as it does; null means the
    // key is absent or the section is no object.
    const eng::Json* find(const char* key) const {
        if (!object_.is_object()) return nullptr;
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    void number(const char* key, float& out) const {
        const eng::Json* v = find(key);
        if (!v) return;
        // bad returns void, so this form logs and leaves before out is touched.
        if (!v->is_number()) return bad(key);
        out = v->get<float>();
    }
    void integer(const char* key, int& out) const {
        const eng::Json* v = find(key);
        if (!v) return;
        // Stricter than number: 3 is accepted, 3.0 is refused.
        if (!v->is_number_integer()) return bad(key);
        out = v->get<int>();
    }
    void vec2(const char* key, eng::Vec2& out) const {
        const eng::Json* v = find(key);
        if (!v) return;
        // The tests run left to right, so the elements are read only once the array is known to
        // hold exactly two. [120, 120] passes; [120] is refused.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            return bad(key);
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
    void curve(const char* key, eng::AnimationCurve& out) const {
        const eng::Json* v = find(key);
        if (!v) return;
        // curveFromJson decides what counts as a curve; an empty result is handled like a wrong
        // type.
        if (auto c = eng::curveFromJson(*v)) {
            out = std::move(*c);
            return;
        }
        bad(key);
    }

private:
    // The section name brings its own trailing dot, so a bad spawnBlock is reported as
    // waits.spawnBlock and a top-level key has no prefix.
    void bad(const char* key) const {
        eng::Log::error("[BoardViewSettings] " + std::string(source_) + ": bad value for " +
                        std::string(section_) + key + ", keeping the default");
    }

    // Held by reference, as the two names below are held as views, so a reader must not outlive
    // what it was built from.
    const eng::Json& object_;
    std::string_view source_;
    std::string_view section_;
};

std::shared_ptr<const eng::SkeletonData> loadSkeleton(eng::AssetPackage& resources,
                                                      std::string_view path) {
    auto text = resources.loadSkeletonText(path);
    if (!text) {
        eng::Log::error("[BoardViewSettings] missing skeleton " + std::string(path));
        return nullptr;
    }
    return eng::SkeletonData::fromJson(*text, path).data;
}

}  // namespace

BoardViewSettings BoardViewSettings::fromJson(std::string_view text, std::string_view source) {
    BoardViewSettings s;
    auto parsed = eng::parseJson(text);
    if (!parsed || !parsed.value->is_object()) {
        eng::Log::error("[BoardViewSettings] " + std::string(source) +
                        " is not a JSON object, using the defaults");
        return s;
    }
    const eng::Json& root = *parsed.value;
    FieldReader top(root, source, "");
    top.vec2("defaultCellSize", s.defaultCellSize);
    top.vec2("cellSpacing", s.cellSpacing);
    top.integer("matchParticleTemplateCount", s.matchParticleTemplateCount);
    // The count decides how many match burst makers BoardPrefabs::Defaults builds. A 0 becomes 1,
    // so that the list has an entry, and a 40 becomes 16.
    if (s.matchParticleTemplateCount < 1 || s.matchParticleTemplateCount > kMaxParticleTemplates) {
        eng::Log::warning("[BoardViewSettings] " + std::string(source) +
                          ": matchParticleTemplateCount out of 1.." +
                          std::to_string(kMaxParticleTemplates) + ", clamped");
        s.matchParticleTemplateCount =
            std::clamp(s.matchParticleTemplateCount, 1, kMaxParticleTemplates);
    }

    // Stands in for an absent section, so the reads below run unchanged and keep the defaults. It
    // has to be a named object because FieldReader stores a reference, and a temporary would be
    // gone after the constructor.
    static const eng::Json kEmpty = eng::Json::object();
    const eng::Json* curves = top.find("gridCurves");
    FieldReader c(curves ? *curves : kEmpty, source, "gridCurves.");
    c.number("cellSwapTweenDuration", s.cellSwapTweenDuration);
    c.curve("tileSwapAnimCurve", s.tileSwapAnimCurve);
    c.curve("tileDropAnimCurve", s.tileDropAnimCurve);
    c.curve("tileMoveToSpecialAnimCurve", s.tileMoveToSpecialAnimCurve);
    c.curve("tileScaleToSpecialAnimCurve", s.tileScaleToSpecialAnimCurve);

    const eng::Json* waits = top.find("waits");
    FieldReader w(waits ? *waits : kEmpty, source, "waits.");
    // Refers into s, so the reads below write straight into the result.
    PlaybackWaits& pw = s.waits;
    w.number("recipeMatch", pw.recipeMatch);
    w.number("convertSpecialRecipeEffect", pw.convertSpecialRecipeEffect);
    w.number("convertSpecialRecipe", pw.convertSpecialRecipe);
    w.number("blockRecipe", pw.blockRecipe);
    w.number("convertTileRecipeEffect", pw.convertTileRecipeEffect);
    w.number("convertTileParticle", pw.convertTileParticle);
    w.number("convertTileLongRecipe", pw.convertTileLongRecipe);
    w.number("convertTileShortRecipe", pw.convertTileShortRecipe);
    w.number("spawnBlock", pw.spawnBlock);
    // With the defaults a flight over three cells takes 0.1 + 3 * 0.1 = 0.4 seconds.
    w.number("toSpecialBase", pw.toSpecialBase);
    w.number("toSpecialPerCell", pw.toSpecialPerCell);
    w.number("particleLifetime", pw.particleLifetime);
    w.number("burstLifetime", pw.burstLifetime);
    w.number("burstDelayPerUnit", pw.burstDelayPerUnit);

    const eng::Json* text_ = top.find("floatingScoreText");
    FieldReader f(text_ ? *text_ : kEmpty, source, "floatingScoreText.");
    f.number("animationDuration", s.floatingText.animationDuration);
    f.number("rise", s.floatingText.rise);
    f.number("comboFontGrowth", s.floatingText.comboFontGrowth);
    return s;
}

BoardViewSettings BoardViewSettings::load(eng::AssetPackage& resources) {
    BoardViewSettings s;
    if (auto text = resources.loadText(kResourcePath))
        s = fromJson(*text, kResourcePath);
    else
        eng::Log::error("[BoardViewSettings] missing " + std::string(kResourcePath) +
                        ", using the defaults");
    // The skeletons come after fromJson because its result replaces the whole of s and would wipe
    // them. They are loaded even when the settings text is missing.
    s.tileSkeleton = loadSkeleton(resources, kTileSkeleton);
    s.blockSkeleton = loadSkeleton(resources, kBlockSkeleton);
    return s;
}

}  // namespace app
