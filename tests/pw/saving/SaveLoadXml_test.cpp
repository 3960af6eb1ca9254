/*
 * Drives SaveLoadXml with a small one-text record through writing, reading, damaged files and
 * nested requests. The layer's folder, key and last status are shared static state, so the fixture
 * resets and configures the layer around each test. On writing, the XML is compressed if the
 * definition asks for it, then encrypted if asked; reading undoes these in reverse, and the status
 * names the stage that failed. The helpers run one operation and return the status seen in its
 * callback, while a fresh note shows whether anything was parsed.
 */
#include "pw/saving/SaveLoadXml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "pw/saving/SaveCompression.h"
#include "support/temp_dir.h"

namespace {

using pw::SaveDefinition;
using pw::SaveLoadXml;
using pw::SaveStatus;

// A record with one text that exercises escaping.
struct Note : pw::IXmlSerializer {
    std::string text = "unset";
    std::string xmlNodeName() const override { return "Note"; }
    std::string xmlVersion() const override { return "2"; }
    void xmlWriteData(pw::SimpleXMLBuilder& w) const override { w.writeNode(*this, text, {}); }
    // Replaces the text outright, so an untouched note means that this was not called.
    void xmlParseData(const pugi::xml_node& node) override { text = node.text().get(); }
};

class SaveLoadXmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveLoadXml::resetForTests();
        pw::SaveSettings settings;
        settings.folder = dir.path();
        settings.encryptionKey = "firstkeytext0001";
        SaveLoadXml::configure(settings);
    }
    void TearDown() override { SaveLoadXml::resetForTests(); }

    SaveStatus write(const SaveDefinition& def, const std::string& text) {
        Note n;
        n.text = text;
        return run(&SaveLoadXml::writeAsync, def, n);
    }
    // Reads into a fresh note; its text stays "unset" when nothing was read.
    std::pair<SaveStatus, std::string> read(const SaveDefinition& def) {
        Note n;
        SaveStatus status = run(&SaveLoadXml::readAsync, def, n);
        return {status, n.text};
    }
    // Takes the operation as a function pointer, so reads and writes go through the same checks.
    template <class Op>
    SaveStatus run(Op op, const SaveDefinition& def, Note& n) {
        bool done = false;
        SaveStatus status{};
        op(def, n, [&] {
            done = true;
            // Read inside the callback, while it still belongs to this operation; a later request
            // could change it.
            status = SaveLoadXml::lastStatus();
        });
        // The callback must have run by the time the call returns.
        EXPECT_TRUE(done);
        EXPECT_FALSE(SaveLoadXml::running());
        return status;
    }
    std::string fileText(const SaveDefinition& def) {
        return eng::readFileText(SaveLoadXml::filePath(def)).value_or("<missing>");
    }
    void overwrite(const SaveDefinition& def, const std::string& text) {
        // Binary mode keeps the bytes as given, with no newline translation on Windows.
        std::ofstream(SaveLoadXml::filePath(def), std::ios::binary | std::ios::trunc) << text;
    }

    test::TempDir dir;
    // Holds characters that XML has to escape, plus a newline.
    const std::string sample = "Tom & \"Jerry\" <3\nsecond line";
};

struct Mode {
    const char* name;
    bool compress;
    bool encrypt;
};
// The damage table below picks entries by index, so their order matters.
const Mode kModes[] = {
    {"plain", false, false},
    {"compressed", true, false},
    {"encrypted", false, true},
    {"compressed and encrypted", true, true},
};

TEST_F(SaveLoadXmlTest, EveryModeReadsBackWhatItWrote) {
    for (const Mode& m : kModes) {
        SaveDefinition def(std::string(m.name) + ".xml", m.compress, m.encrypt);
        ASSERT_EQ(write(def, sample), SaveStatus::Ok) << m.name;
        EXPECT_EQ(read(def), std::make_pair(SaveStatus::Ok, sample)) << m.name;
        const std::string stored = fileText(def);
        const bool plain = !m.compress && !m.encrypt;
        EXPECT_EQ(stored.starts_with("<?xml"), plain) << m.name;
        // The word has no characters to escape, so it appears verbatim in a plain file and must be
        // hidden by either transformation.
        EXPECT_EQ(stored.find("Jerry") != std::string::npos, plain) << m.name;
    }
}

TEST_F(SaveLoadXmlTest, PlainFileIsTheDeclarationDataAndTheRecord) {
    SaveDefinition def("note.xml", false, false);
    write(def, "a<b");
    EXPECT_EQ(fileText(def),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n"
              "\t<Note version=\"2\">a&lt;b</Note>\n</data>\n");
}

TEST_F(SaveLoadXmlTest, CompressedFileIsBase64OfGzip) {
    SaveDefinition def("note.gz", true, false);
    write(def, sample);
    std::optional<std::string> gz = pw::base64Decode(fileText(def));
    ASSERT_TRUE(gz && gz->size() > 2);
    // A gzip stream opens with 0x1f 0x8b; the cast is needed because a signed char would make 0x8b
    // negative.
    EXPECT_EQ(static_cast<unsigned char>((*gz)[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>((*gz)[1]), 0x8b);
}

TEST_F(SaveLoadXmlTest, MissingFileCompletesAndLeavesTheRecordAlone) {
    eng::LogCapture log;
    EXPECT_EQ(read(SaveDefinition("nothing.xml", false, false)),
              std::make_pair(SaveStatus::NoFile, std::string("unset")));
    // Unlike the damaged files, a missing one is not reported in the log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SaveLoadXmlTest, WrongKeyIsLoggedAndTheLayerCarriesOn) {
    SaveDefinition def("secret.xml", true, true);
    write(def, sample);
    // The file stays encrypted with the first key, so the read fails at the decrypting stage,
    // before any parsing.
    SaveLoadXml::setEncryption("anotherkeytext02");
    eng::LogCapture log;
    EXPECT_EQ(read(def), std::make_pair(SaveStatus::NotOpened, std::string("unset")));
    EXPECT_TRUE(log.contains("[SaveLoadXml] Could not decrypt \"" +
                             SaveLoadXml::filePath(def).string() +
                             "\": wrong key or damaged file"));
    // Going back to the first key shows that the failed read changed neither the file nor the
    // layer's ability to read it.
    SaveLoadXml::setEncryption("firstkeytext0001");
    EXPECT_EQ(read(def).second, sample);
}

TEST_F(SaveLoadXmlTest, CompressedFileReadAsPlainFailsInTheParse) {
    // The stages come from the definition, not from the file: the second definition names the same
    // file but skips decompression, so base64 text reaches the parser.
    write(SaveDefinition("mixed.xml", true, false), sample);
    eng::LogCapture log;
    EXPECT_EQ(read(SaveDefinition("mixed.xml", false, false)).first, SaveStatus::NotXml);
    EXPECT_TRUE(log.containsPart("[SaveLoadXml] Could not parse \""));
}

// Damaged files of every kind: reported, record untouched, layer idle.
TEST_F(SaveLoadXmlTest, DamagedFilesAreReportedNeverLoaded) {
    // Swaps one character for a different one from the base64 alphabet, so decoding still works
    // and the damage has to be noticed later.
    auto flipMiddle = [](std::string s) {
        s[s.size() / 2] = s[s.size() / 2] == 'A' ? 'B' : 'A';
        return s;
    };
    auto cut = [](std::string s) { return s.substr(0, s.size() / 2); };
    struct Case {
        const char* what;
        Mode mode;
        std::function<std::string(std::string)> damage;
        SaveStatus expected;
        const char* logPart;
    };
    // The expected status shows the order of reading: with both stages on, a cut file fails at
    // decryption, before decompression is tried. An empty file in that mode also stops there.
    const Case cases[] = {
        {"cut xml", kModes[0], cut, SaveStatus::NotXml, "Could not parse"},
        {"no data element", kModes[0],
         [](std::string) { return std::string("<other><Note>x</Note></other>"); },
         SaveStatus::NoRecord, "no record inside a \"data\" element"},
        {"empty data", kModes[0], [](std::string) { return std::string("<data/>"); },
         SaveStatus::NoRecord, "no record inside"},
        {"not base64", kModes[1], [](std::string) { return std::string("@@@@"); },
         SaveStatus::NotInflated, "Could not decompress"},
        {"cut gzip", kModes[1], cut, SaveStatus::NotInflated, "Could not decompress"},
        {"base64 but not gzip", kModes[1],
         [](std::string) { return pw::base64Encode("just some bytes"); }, SaveStatus::NotInflated,
         "Could not decompress"},
        {"flipped cipher text", kModes[2], flipMiddle, SaveStatus::NotOpened,
         "wrong key or damaged file"},
        {"cut cipher text", kModes[3], cut, SaveStatus::NotOpened, "Could not decrypt"},
        {"old 8-byte block layout", kModes[2],
         [](std::string) { return pw::base64Encode(std::string(24, '\x5a')); },
         SaveStatus::NotOpened, "the old encryption, which is not read"},
        {"empty file", kModes[3], [](std::string) { return std::string(); }, SaveStatus::NotOpened,
         "is not an encrypted save"},
    };
    for (const Case& c : cases) {
        SaveDefinition def("damaged.xml", c.mode.compress, c.mode.encrypt);
        // Starts from a good file each time, because the cut and flip damage work on real stored
        // text.
        write(def, sample);
        overwrite(def, c.damage(fileText(def)));
        // Created after the write, so the captured lines come from the read.
        eng::LogCapture log;
        EXPECT_EQ(read(def), std::make_pair(c.expected, std::string("unset"))) << c.what;
        EXPECT_TRUE(log.containsPart(c.logPart)) << c.what;
    }
}

// Nested writes run newest first once the outer one is done; each one's
// callback runs when the writes queued after it have finished, so the
// callbacks unwind oldest first and the outer one comes last.
TEST_F(SaveLoadXmlTest, WritesRequestedDuringAWriteRunAfterItNewestFirst) {
    std::vector<std::string> order;
    struct Logged : Note {
        std::vector<std::string>* order = nullptr;
        std::function<void()> during;
        // Logs first, then lets during() request more, and writes its own node last, so the
        // requests arrive while this record is half done.
        void xmlWriteData(pw::SimpleXMLBuilder& w) const override {
            order->push_back("write " + text);
            // Calling an empty std::function throws, and a and b leave it unset.
            if (during) during();
            Note::xmlWriteData(w);
        }
    };
    Logged a, b, outer;
    for (auto [n, name] : {std::pair{&a, "a"}, {&b, "b"}, {&outer, "outer"}}) {
        n->text = name;
        n->order = &order;
    }
    auto done = [&](std::string name) {
        // The name is captured by value because the parameter is gone once done() returns.
        return [&order, name] { order.push_back("done " + name); };
    };
    outer.during = [&] {
        SaveLoadXml::writeAsync(SaveDefinition("a.xml", false, false), a, done("a"));
        SaveLoadXml::writeAsync(SaveDefinition("b.xml", false, false), b, done("b"));
        EXPECT_TRUE(SaveLoadXml::running());
        EXPECT_EQ(order.size(), 1u);  // both wait
    };
    SaveLoadXml::writeAsync(SaveDefinition("outer.xml", false, false), outer, done("outer"));
    EXPECT_EQ(order, (std::vector<std::string>{"write outer", "write b", "write a", "done a",
                                               "done b", "done outer"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "a.xml"));
}

TEST_F(SaveLoadXmlTest, ReadFromACallbackStartsAtOnce) {
    SaveDefinition def("chain.xml", false, false);
    Note n;
    n.text = "chained";
    Note back;
    bool readDone = false;
    SaveLoadXml::writeAsync(def, n, [&] {
        // The write already counts as finished here, so this read is not queued; it completes
        // before readAsync returns.
        SaveLoadXml::readAsync(def, back, [&] { readDone = true; });
        EXPECT_TRUE(readDone);
    });
    EXPECT_EQ(back.text, "chained");
}

TEST_F(SaveLoadXmlTest, UnconfiguredOrUnwritableFolderFailsCleanly) {
    SaveLoadXml::resetForTests();
    eng::LogCapture log;
    EXPECT_EQ(write(SaveDefinition("x.xml", false, false), "x"), SaveStatus::NoSaveFolder);
    EXPECT_TRUE(log.containsPart("[SaveLoadXml] No save folder set; not writing"));

    // A regular file stands where a parent folder is needed, so creating the save folder fails
    // whatever the user's permissions are.
    std::ofstream(dir / "blocker") << "a file, not a folder";
    pw::SaveSettings settings;
    settings.folder = dir / "blocker" / "saves";
    SaveLoadXml::configure(settings);
    EXPECT_EQ(write(SaveDefinition("x.xml", false, false), "x"), SaveStatus::WriteFailed);
    EXPECT_TRUE(log.containsPart("[SaveLoadXml] Could not write"));
}

TEST_F(SaveLoadXmlTest, EmptyKeyRefusesToEncrypt) {
    SaveLoadXml::setEncryption("");
    eng::LogCapture log;
    SaveDefinition def("nokey.xml", false, true);
    EXPECT_EQ(write(def, "x"), SaveStatus::NoKey);
    // The refusal leaves no file at all, so the text is not stored unencrypted instead.
    EXPECT_FALSE(std::filesystem::exists(SaveLoadXml::filePath(def)));
}

}  // namespace
