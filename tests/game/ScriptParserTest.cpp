// Reading screen scripts: what each command becomes, and the clear refusal of anything else, with the
// line it was on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/automation/ScriptParser.h"
#include "tests/ChildProcess.h"

using Kind = ScriptCommand::Kind;

namespace {

TEST(ScriptParser, ReadsEveryCommand) {
    const ScriptParser::Result r = ScriptParser::Parse(
        "# buy and equip\n"
        "\n"
        "tap Character\r\n"
        "  tap\tPopupUI_Purchase/Close  \n"
        "drag 0.5 0.8 0.25 0.8 1.5\n"
        "key Escape\n"
        "wait 60\n"
        "list\n"
        "text TextGold\n"
        "shot out/home ko.png\n"
        "record\n"
        "expect BestScore 최고 점수  120\n");
    ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error;
    // Has to stop the test on failure, because the checks below index c up to 9.
    ASSERT_EQ(r.commands.size(), 10u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].name, "Character");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].name, "PopupUI_Purchase/Close");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].kind, Kind::Drag);
    EXPECT_FLOAT_EQ(c[2].x1, 0.5f);
    EXPECT_FLOAT_EQ(c[2].y1, 0.8f);
    EXPECT_FLOAT_EQ(c[2].x2, 0.25f);
    EXPECT_FLOAT_EQ(c[2].y2, 0.8f);
    EXPECT_FLOAT_EQ(c[2].seconds, 1.5f);
    EXPECT_EQ(c[3].kind, Kind::Key);
    EXPECT_EQ(c[3].key, engine::KeyCode::Escape);
    EXPECT_EQ(c[4].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(c[4].seconds, 60.f);
    EXPECT_EQ(c[5].kind, Kind::List);
    EXPECT_EQ(c[6].kind, Kind::Text);
    EXPECT_EQ(c[6].name, "TextGold");
    EXPECT_EQ(c[7].kind, Kind::Shot);
    EXPECT_EQ(c[7].text, "out/home ko.png") << "a file name may hold spaces";
    EXPECT_EQ(c[8].kind, Kind::Record);
    EXPECT_EQ(c[9].kind, Kind::Expect);
    EXPECT_EQ(c[9].name, "BestScore");
    EXPECT_EQ(c[9].text, "최고 점수  120") << "the text is the rest of the line, inner spaces kept";
    EXPECT_EQ(c[9].source, "expect BestScore 최고 점수  120");
}

// A refused script has an empty command list too, so ok() is what tells "nothing to do" from an
// error.
TEST(ScriptParser, AnEmptyScriptIsAScriptWithNothingToDo) {
    for (const char* s : {"", "\n\n", "# only a comment\n", "   \r\n"}) {
        const ScriptParser::Result r = ScriptParser::Parse(s);
        EXPECT_TRUE(r.ok()) << s;
        EXPECT_TRUE(r.commands.empty());
    }
}

// script is a std::string because one case carries a NUL byte, which would end a plain C string
// early. line counts from 1, like errorLine.
struct Bad {
    std::string script;
    int line;
    const char* why;  // a part of the message
};

class ScriptParserRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(ScriptParserRefuses, NamesTheLineAndTheReason) {
    const Bad& b = GetParam();
    const ScriptParser::Result r = ScriptParser::Parse(b.script);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.commands.empty()) << "nothing of a broken script runs";
    EXPECT_EQ(r.errorLine, b.line);
    EXPECT_NE(r.error.find(b.why), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptParserRefuses,
    ::testing::Values(Bad{"tap Home\nclick Home\n", 2, "unknown command \"click\""},
                      Bad{"tap\n", 1, "tap NAME"}, Bad{"tap Home Shop\n", 1, "tap NAME"},
                      Bad{"text\n", 1, "text NAME"}, Bad{"expect Gold\n", 1, "expect NAME TEXT"},
                      Bad{"list all\n", 1, "\"list\""}, Bad{"record now\n", 1, "\"record\""},
                      Bad{"shot\n", 1, "shot FILE.png"}, Bad{"key\n", 1, "key NAME"},
                      Bad{"key Enter\n", 1, "unknown key \"Enter\""}, Bad{"wait\n", 1, "wait SECONDS"},
                      Bad{"wait -1\n", 1, "seconds from 0"}, Bad{"wait nan\n", 1, "seconds from 0"},
                      Bad{"wait inf\n", 1, "seconds from 0"}, Bad{"wait 1e9\n", 1, "seconds from 0"},
                      Bad{"wait 2s\n", 1, "seconds from 0"}, Bad{"wait 0x10\n", 1, "seconds from 0"},
                      Bad{"drag 0 0 1 1\n", 1, "drag X1 Y1 X2 Y2 SECONDS"},
                      Bad{"drag 0 0 1.5 1 1\n", 1, "screen fractions"},
                      Bad{"drag 0 0 1 1 -2\n", 1, "drag seconds"},
                      Bad{"wait 1\n" + std::string("tap A\0B", 7) + "\n", 2, "NUL"},
                      Bad{"wait 1\nwait 1\ntap " + std::string(5000, 'x') + "\n", 3, "longer than"},
                      Bad{std::string(ScriptParser::kMaxScriptBytes + 1, '#'), 1, "script is longer"},
                      Bad{"until Home\n", 1, "until NAME SECONDS"},
                      Bad{"until Home -1\n", 1, "seconds from 0"}, Bad{"hash now\n", 1, "\"hash\""}));

TEST(ScriptParser, ReadsTheWaitForAButtonAndThePixelHash) {
    const ScriptParser::Result r = ScriptParser::Parse("until ReviveUI/btnFree 90\nhash\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].kind, Kind::Until);
    EXPECT_EQ(r.commands[0].name, "ReviveUI/btnFree");
    EXPECT_FLOAT_EQ(r.commands[0].seconds, 90.f);
    EXPECT_EQ(r.commands[1].kind, Kind::Hash);
}

// Back is a second name for Escape. The lookup minds upper and lower case, so "escape" finds
// nothing; k is not looked at after that failure.
TEST(ScriptParser, KnowsTheKeysByName) {
    engine::KeyCode k = engine::KeyCode::None;
    EXPECT_TRUE(ScriptParser::KeyByName("Back", k));
    EXPECT_EQ(k, engine::KeyCode::Escape);
    EXPECT_TRUE(ScriptParser::KeyByName("Space", k));
    EXPECT_EQ(k, engine::KeyCode::Space);
    EXPECT_FALSE(ScriptParser::KeyByName("escape", k)) << "names are written as listed";
}

// The script's file goes through the engine's reader: a pipe or a folder under the name is refused at
// once (a pipe held the game before its first frame), a file too long is named as such.
TEST(ScriptParser, ReadsTheFileOrSaysWhyNot) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    // Leftovers under the same name are removed first, since mkfifo fails on a path that exists.
    const fs::path dir = fs::temp_directory_path() / ("skorbit_scriptfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "ok.txt") << "wait 1\n";
    std::ofstream(dir / "long.txt") << std::string(ScriptParser::kMaxScriptBytes + 1, '#');
    // Nobody opens this pipe for writing, so a plain blocking open for reading would wait here
    // without end.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ScriptParser::ParseFile((dir / "ok.txt").string()).commands.size(), 1u);
    struct Bad {
        const char* name;
        int line;
        const char* reason;
    };
    for (const Bad& b : {Bad{"pipe", 0, "not a regular file"}, Bad{"folder", 0, "Is a directory"},
                         Bad{"absent", 0, "no such file"}, Bad{"long.txt", 1, "script is longer"}}) {
        SCOPED_TRACE(b.name);
        // The parse runs in a child process, so a read that blocks on the pipe holds the child and
        // not this process. The child answers through its exit code: 1 if the result is accepted,
        // or has the wrong line or reason, and 0 if the lambda returns.
        EXPECT_EQ(skorbittest::ExitOfChild([&] {
                      const ScriptParser::Result r = ScriptParser::ParseFile((dir / b.name).string());
                      if (r.ok() || r.errorLine != b.line || r.error.find(b.reason) == std::string::npos)
                          ::_exit(1);
                  }),
                  0);
    }
    fs::remove_all(dir);
}

}  // namespace
