/*
 * Loads the sound manifest, a JSON object that maps field names to clip names, and checks what
 * ends up in the component's fields and what is logged. Adding the component makes it load from
 * the world's asset store, so the store has to be set as a service first; load can also be called
 * directly with a store's resources. Bad entries are logged and leave a null clip, while the rest
 * still load.
 */
#include "pw/sound/SoundManifest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/log.h"
#include "engine/source_dir.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

using pw::SoundManifest;

class SoundManifestTest : public ::testing::Test {
protected:
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::path file = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A length record alone is enough for a clip to load, so no audio file is needed; 4410 samples
    // at 44100 a second make 0.1 s.
    void clipRecord(const std::string& name) {
        write("Audio/" + name + ".clip.json", R"({"samples": 4410, "rate": 44100})");
    }
    eng::AssetStore store() { return eng::AssetStore(dir.path() / "S", dir.path() / "Resources"); }

    test::TempDir dir;
    eng::World world;
};

TEST_F(SoundManifestTest, ShippedManifestFillsEveryFieldWithAPlayableClip) {
    eng::AssetStore shipped(std::string(eng::SourceDir()) + "/assets/StreamingAssets",
                            std::string(eng::SourceDir()) + "/assets/Resources");
    world.setService<eng::AssetStore>(&shipped);
    // Capture starts before the component is added, since loading logs during that call.
    eng::LogCapture log;
    auto* manifest = world.createObject("SoundManifest")->addComponent<SoundManifest>();
    EXPECT_EQ(SoundManifest::Instance(), manifest);
    // The message after << is evaluated only on failure, when there is a first line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    // The two lists expand to one check per field, so the total below has to change along with
    // them when a field is added or removed.
    int fields = 0;
    auto playable = [](const pw::AudioClipPtr& c) { return c && c->length() > 0; };
#define CHECK_SINGLE(name) \
    ++fields;              \
    EXPECT_TRUE(playable(manifest->name)) << #name;
#define CHECK_LIST(name)                           \
    ++fields;                                      \
    EXPECT_FALSE(manifest->name.empty()) << #name; \
    for (const auto& c : manifest->name)           \
        EXPECT_TRUE(playable(c)) << #name;
    PW_SOUND_MANIFEST_SINGLES(CHECK_SINGLE)
    PW_SOUND_MANIFEST_LISTS(CHECK_LIST)
#undef CHECK_SINGLE
#undef CHECK_LIST
    EXPECT_EQ(fields, 61);
    EXPECT_GE(manifest->sfxBoardImpacts.size(), 6u);       // entries up to 5 are played
    EXPECT_EQ(manifest->sfxRecipeStingTier3.size(), 20u);  // one per recipe id

    // Records name their effects by field; lists by field and index.
    EXPECT_EQ(manifest->clipByField("sfxUIClickOpen"), manifest->sfxUIClickOpen);
    EXPECT_EQ(manifest->clipByField("sfxBoardImpacts", 5), manifest->sfxBoardImpacts[5]);
    // An index outside the list gives null, as does an unknown field.
    EXPECT_EQ(manifest->clipByField("sfxBoardImpacts", 99), nullptr);
    EXPECT_EQ(manifest->clipByField("sfxBoardImpacts", -1), nullptr);
    EXPECT_EQ(manifest->clipByField("sfxNoSuchField"), nullptr);
}

TEST_F(SoundManifestTest, MissingClipsAndBadEntriesAreLoggedAndKeepTheirSlot) {
    clipRecord("pop");
    // One problem of each kind: ghost has no clip record, 7 is not a name, sfxUIBuy takes one clip
    // but gets a list, and sfxNotAField does not exist.
    write("Data/SoundManifest.json",
          R"({"sfxMatchThree": ["pop", "ghost", 7, "pop"], "sfxUIClickOpen": "pop",
              "sfxUIBuy": ["pop"], "sfxNotAField": "pop"})");
    eng::AssetStore s = store();
    world.setService<eng::AssetStore>(&s);
    eng::LogCapture log;
    auto* manifest = world.createObject("SoundManifest")->addComponent<SoundManifest>();

    ASSERT_EQ(manifest->sfxMatchThree.size(), 4u);
    EXPECT_TRUE(manifest->sfxMatchThree[0]);
    EXPECT_FALSE(manifest->sfxMatchThree[1]);
    EXPECT_FALSE(manifest->sfxMatchThree[2]);
    // This compares pointers: the name pop resolves to one clip object, shared between slots and
    // fields.
    EXPECT_EQ(manifest->sfxMatchThree[3], manifest->sfxMatchThree[0]);  // one clip, one identity
    EXPECT_EQ(manifest->sfxUIClickOpen, manifest->sfxMatchThree[0]);
    EXPECT_FALSE(manifest->sfxUIBuy);

    EXPECT_TRUE(log.contains("[SoundManifest] No clip 'ghost' for sfxMatchThree"));
    EXPECT_TRUE(log.contains("[SoundManifest] sfxMatchThree holds an entry that is not a name"));
    EXPECT_TRUE(log.contains("[SoundManifest] sfxUIBuy should name one clip"));
    EXPECT_TRUE(log.contains("[SoundManifest] Unknown field sfxNotAField"));
    // Fields the manifest does not mention are logged as well.
    EXPECT_TRUE(log.contains("[SoundManifest] No clip given for sfxMatchFour"));
}

TEST_F(SoundManifestTest, UnreadableManifestLeavesEveryFieldEmpty) {
    // The text breaks off after the colon, so it does not parse.
    write("Data/SoundManifest.json", "{\"sfxUIClickOpen\": ");
    eng::AssetStore s = store();
    eng::LogCapture log;
    SoundManifest* manifest = world.createObject("M")->addComponent<SoundManifest>();
    EXPECT_FALSE(manifest->load(s.resources()));
    EXPECT_TRUE(log.containsPart("[SoundManifest] The manifest is not a JSON object"));
    EXPECT_FALSE(manifest->sfxUIClickOpen);

    // A root without a manifest file is reported with a message of its own, apart from the one for
    // bad JSON.
    eng::AssetStore empty(dir.path() / "S", dir.path() / "None");
    EXPECT_FALSE(manifest->load(empty.resources()));
    EXPECT_TRUE(
        log.contains("[SoundManifest] No manifest at Data/SoundManifest; every effect is silent"));
}

TEST_F(SoundManifestTest, ASecondManifestIsLoggedAndIgnored) {
    auto* first = world.createObject("A")->addComponent<SoundManifest>();
    // Begins after the first manifest, so that one's own messages stay out of the capture.
    eng::LogCapture log;
    world.createObject("B")->addComponent<SoundManifest>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of SoundManifest when an instance already exists!"));
    EXPECT_EQ(SoundManifest::Instance(), first);
}

}  // namespace
