// The image resource script: the lines the developer command writes, and the reader the embedder uses.
#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <stdexcept>

#include "imaging/imagescript.h"
#include "resources_testdir.h"

using imaging::imageScriptLines;
using imaging::parseScript;
using imaging::ScriptEntry;
using imaging::writeImageScript;

TEST(ImageScriptLines, NamesAreTakenAsTheyCome) {
    struct Case {
        std::string name;
        std::u16string line;
    } cases[] = {
        {"0058.jpg", u"ICON0058 JPG images\\0058.jpg"},
        {"abc.jpg", u"ICONabc JPG images\\abc.jpg"},
        {"X.JPG", u"ICONX JPG images\\X.JPG"},
        {"a.b.jpg", u"ICONa.b JPG images\\a.b.jpg"},  // only the last extension goes
        {".hidden.jpg", u"ICON.hidden JPG images\\.hidden.jpg"},
        {"noext", u"ICONnoext JPG images\\noext"},
        {"a-b_c(1)+[2]!@$%&=~^.jpg", u"ICONa-b_c(1)+[2]!@$%&=~^ JPG images\\a-b_c(1)+[2]!@$%&=~^.jpg"},
        {"Владимирская.jpg", u"ICONВладимирская JPG images\\Владимирская.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageScriptLines({c.name}), std::vector<std::u16string>{c.line});
    }
}

TEST(ImageScriptLines, NamesThatWouldBreakTheScriptAreSkipped) {
    const char* unsafe[] = {
        "a b.jpg", "a\tb.jpg", "x\r\nICONevil JPG evil.jpg", "a\nb.jpg", "a\"b.jpg", "a\\b.jpg", "a,b.jpg",
        "a;b.jpg", "a#b.jpg", "a'b.jpg", "a{b.jpg", "a}b.jpg", "a*b.jpg", "a?b.jpg", "a<b.jpg", "a|b.jpg",
        "a:b.jpg", "a\x7f.jpg", "a\x01.jpg",
        "a\xC2\x85" "b.jpg",      // NEL
        "a\xC2\xA0" "b.jpg",      // no-break space
        "a\xE2\x80\xA8" "b.jpg",  // line separator
        "a\xE3\x80\x80" "b.jpg",  // ideographic space
        "a\xFF" "b.jpg",          // not UTF-8
        "a\xC0\xAF" "b.jpg",      // overlong '/'
        ".jpg", ".JPG",           // the bare keyword ICON
    };
    for (const char* name : unsafe) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(imageScriptLines({"0001.jpg", name, "0002.jpg"}) ==
                    (std::vector<std::u16string>{u"ICON0001 JPG images\\0001.jpg", u"ICON0002 JPG images\\0002.jpg"}));
    }
}

class WriteImageScript : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::setlocale(LC_ALL, "C.UTF-8");
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        TempDirTest::TearDown();
    }
    fs::path images() const { return dir / "images"; }
    fs::path out() const { return dir / "images.rc"; }
    std::size_t run() { return writeImageScript(images().string(), out().string()); }
};

TEST_F(WriteImageScript, TwoPicturesGiveTwoLinesAndASecondRunReplacesTheFile) {
    write(images() / "0001.jpg", "b");
    write(images() / "0000.jpg", "a");
    write(images() / "notes.txt", "");
    const std::string expected = "ICON0000 JPG images\\0000.jpg\r\nICON0001 JPG images\\0001.jpg\r\n";
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(read(out()), expected);
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(read(out()), expected);
}

TEST_F(WriteImageScript, EveryKindOfMatchingEntryIsListedInAnyLetterCase) {
    write(images() / "b.JPG", "");
    write(images() / ".a.jpg", "");
    fs::create_directories(images() / "x.jpg");
    write(images() / "c.jpeg", "");
    write(images() / "d.jpg.bak", "");
    write(images() / "bad name.jpg", "");
    EXPECT_EQ(run(), 3u);
    EXPECT_EQ(read(out()), "ICON.a JPG images\\.a.jpg\r\nICONb JPG images\\b.JPG\r\nICONx JPG images\\x.jpg\r\n");
}

TEST_F(WriteImageScript, NoPicturesGiveAnEmptyFile) {
    write(out(), "ICON0000 JPG images\\0000.jpg\r\n");
    EXPECT_EQ(run(), 0u);  // the folder is missing
    EXPECT_TRUE(fs::exists(out()));
    EXPECT_EQ(read(out()), "");

    fs::create_directories(images());
    write(out(), "old");
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(read(out()), "");
}

TEST_F(WriteImageScript, AnUnwritableFileIsReportedByNameAndTheOldOneKept) {
    write(images() / "0000.jpg", "a");
    fs::create_directories(dir / "images.rc");  // a folder in the way
    try {
        run();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(out().string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(out()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "a temporary file was left";
}

TEST_F(WriteImageScript, CommittedImageScriptIsWhatTheCommandWrites) {
    const fs::path resources = fs::path(VELMORA_SOURCE_DIR) / "resources";
    writeImageScript((resources / "images").string(), out().string());
    EXPECT_EQ(read(resources / "images.rc"), read(out())) << "run: makerc resources";
    EXPECT_EQ(parseScript(read(out())).size(), 429u);
}

void expectEntries(std::string_view text, const std::vector<ScriptEntry>& expected) {
    std::vector<ScriptEntry> got = parseScript(text);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_EQ(got[i].type, expected[i].type);
        EXPECT_EQ(got[i].path, expected[i].path);
        EXPECT_EQ(got[i].line, expected[i].line);
    }
}

TEST(ParseScript, ReadsLinesCommentsAndQuotedPaths) {
    expectEntries("ICON0000 JPG images\\0000.jpg\r\nICON0001 JPG images\\0001.jpg\r\n",
                  {{"ICON0000", "JPG", "images\\0000.jpg", 1}, {"ICON0001", "JPG", "images\\0001.jpg", 2}});
    expectEntries("\xEF\xBB\xBF// texts\n\n  \t\nBLIST TEXT ..\\catalogue\\blist.txt\n"
                  "\tLOGO\t JPG  \"my pictures\\logo.jpg\"  \r\n  // done\nAPPICON PNG velmora.png",
                  {{"BLIST", "TEXT", "..\\catalogue\\blist.txt", 4},
                   {"LOGO", "JPG", "my pictures\\logo.jpg", 5},
                   {"APPICON", "PNG", "velmora.png", 7}});
    expectEntries("", {});
    expectEntries("\r\n\n// only a comment", {});
    expectEntries("Владимирская JPG путь/файл.jpg\n", {{"Владимирская", "JPG", "путь/файл.jpg", 1}});
}

TEST(ParseScript, MalformedLinesAreErrorsNamingTheLine) {
    using namespace std::string_literals;
    const std::string bad[] = {
        "ICON0001",
        "ICON0001 JPG",
        "ICON0001 JPG   \r",
        "ICON0001 JPG a b",
        "ICON0001 JPG \"a\" b",
        "ICON0001 JPG \"unterminated",
        "ICON0001 JPG \"\"",
        "ICON0001 JPG a\"b",
        "IC\"ON JPG x",
        "\"ICON\" JPG x",
        "ICON J\"PG x",
        "ICON JPG x\x01",
        "ICON JPG \"x\ry\"",
        "ICON JPG x\ry",
        "ICON\0 JPG x"s,
        "ICON JPG x /* comment */",
        "ICON JPG x\x0b",
    };
    for (const std::string& line : bad) {
        std::string text = "// first\r\nOK JPG ok.jpg\r\n" + line + "\r\nOK2 JPG ok.jpg\r\n";
        SCOPED_TRACE(text);
        try {
            parseScript(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind("line 3: ", 0), 0u) << e.what();
        }
    }
}

TEST(ParseScript, ArbitraryInputIsReadOrRefusedButNeverCrashes) {
    const std::string seed = "// c\r\nICON0000 JPG images\\0000.jpg\r\nLOGO JPG \"a b\\logo.jpg\"\n\nX Y z";
    const char alphabet[] = {' ', '\t', '\r', '\n', '"', '/', '\\', 'A', '\0', '\x01', '\xEF', '\xBB', '\xBF', '\xFF'};
    std::mt19937 random(20240601);
    for (int round = 0; round < 20000; ++round) {
        std::string text = seed;
        int edits = 1 + int(random() % 8);
        for (int k = 0; k < edits; ++k) {
            std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            char c = random() % 2 ? alphabet[random() % sizeof alphabet] : char(random());
            switch (random() % 3) {
            case 0: text.insert(text.begin() + at, c); break;
            case 1: if (at < text.size()) text.erase(at, 1); break;
            default: if (at < text.size()) text[at] = c; break;
            }
        }
        try {
            for (const ScriptEntry& e : parseScript(text)) {
                ASSERT_FALSE(e.name.empty() || e.type.empty() || e.path.empty()) << text;
                ASSERT_GE(e.line, 1);
            }
        } catch (const std::runtime_error&) {
        }
    }
}
