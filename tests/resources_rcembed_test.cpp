// The embedder run as the build runs it: its assembler file, its depfile and its refusals.
#include <gtest/gtest.h>

#include "resources_testdir.h"
#include "resources_toolrun.h"

namespace {

ToolRun rcembed(const std::vector<std::string>& args) { return runTool(RCEMBED, args); }

}  // namespace

class Rcembed : public TempDirTest {
protected:
    std::string out() const { return (dir / "out.S").string(); }
    std::string dep() const { return (dir / "out.d").string(); }
};

TEST_F(Rcembed, EmbedsEveryFileSortedAndNamesThemInTheDepfile) {
    write(dir / "sub dir" / "f.txt", "text");
    write(dir / "images" / "x.jpg", "jpg");
    write(dir / "a.rc", "// texts\r\nT1 TEXT \"sub dir\\f.txt\"\r\nLOGO JPG images\\x.jpg\r\n");
    write(dir / "other" / "b.rc", "LOGO TEXT \"..\\sub dir/f.txt\"\nB BIN ../images/x.jpg\n");
    ToolRun run = rcembed({out(), dep(), (dir / "a.rc").string(), (dir / "other" / "b.rc").string()});
    ASSERT_EQ(run.status, 0) << run.output;

    const std::string s = read(out());
    const std::string text = ".incbin \"" + dir.string() + "/sub\\040dir/f.txt\"";
    const std::string jpg = ".incbin \"" + dir.string() + "/images/x.jpg\"";
    EXPECT_NE(s.find(text), std::string::npos) << s;
    EXPECT_NE(s.find(jpg), std::string::npos) << s;
    // (BIN, B) < (JPG, LOGO) < (TEXT, LOGO) < (TEXT, T1)
    std::size_t at = 0;
    for (const char* label : {".asciz \"BIN\"", ".asciz \"B\"", ".asciz \"JPG\"", ".asciz \"LOGO\"", ".asciz \"TEXT\"",
                              ".asciz \"LOGO\"", ".asciz \"TEXT\"", ".asciz \"T1\""}) {
        at = s.find(label, at);
        ASSERT_NE(at, std::string::npos) << label << " out of order in\n" << s;
    }
    EXPECT_NE(s.find("velmora_resource_count:\n\tVELMORA_WORD 4\n"), std::string::npos);
    EXPECT_NE(s.find(".section .note.GNU-stack"), std::string::npos);

    const std::string d = read(dep());
    EXPECT_EQ(d.rfind(out() + ":", 0), 0u) << d;
    for (std::string input : {"a.rc", "other/b.rc", "sub\\ dir/f.txt", "images/x.jpg"})
        EXPECT_NE(d.find(" " + dir.string() + "/" + input + " "), std::string::npos) << input << " not in\n" << d;
}

TEST_F(Rcembed, RefusesBadScriptsWithAClearMessageAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> scripts;  // name, content
        std::string message;
    } cases[] = {
        {"duplicate", {{"a.rc", "A TEXT f.txt\nA TEXT f.txt\n"}}, "a.rc:2: duplicate resource TEXT A, first at "},
        {"duplicate across scripts", {{"a.rc", "A TEXT f.txt\n"}, {"b.rc", "\nA TEXT f.txt\n"}},
         "b.rc:2: duplicate resource TEXT A, first at "},
        {"missing file", {{"a.rc", "A TEXT f.txt\nB TEXT nothere.txt\n"}}, "a.rc:2: TEXT B: no such file: "},
        {"folder", {{"a.rc", "A TEXT sub\n"}}, "a.rc:1: TEXT A: no such file: "},
        {"malformed", {{"a.rc", "A TEXT f.txt\nB TEXT\n"}}, "a.rc: line 2: "},
        {"missing script", {{"", ""}}, "nothere.rc: not found"},
    };
    write(dir / "f.txt", "x");
    fs::create_directories(dir / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {out(), dep()};
        for (const auto& [name, content] : c.scripts) {
            if (name.empty()) {
                args.push_back((dir / "nothere.rc").string());
                continue;
            }
            write(dir / name, content);
            args.push_back((dir / name).string());
        }
        ToolRun run = rcembed(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("rcembed: error: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out()));
        EXPECT_FALSE(fs::exists(dep()));
    }
    EXPECT_EQ(rcembed({out(), dep()}).status, 2) << "no script";
}
