// `skorbit --script` through the real executable: the exit status, the line of the first failure, a
// broken script that never starts the game, labels in both languages, and the record line in the save
// tool's form, with the record saved on the way out.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "Executable.h"
#include "ScriptFixture.h"
#include "tests/Emulator.h"

namespace fs = std::filesystem;

namespace {

class ScriptExecutable : public ScriptFixture {
protected:
    // The keys of a JSON text, in the order they come.
    static std::set<std::string> Keys(const std::string& json) {
        // A set drops repeats and sorts the names, so two texts compare equal when they use the
        // same key names, whatever their values or order. The pattern looks at the whole text, so
        // keys of nested objects count too.
        std::set<std::string> keys;
        const std::regex key("\"(\\w+)\":");
        for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator();
             ++it)
            keys.insert((*it)[1]);
        return keys;
    }

    static std::string Dump(const fs::path& file) {
        const std::string cmd =
            skorbittest::RunPrefix() + SKORBIT_BINARY_DIR + "/skorbit-save dump " + file.string();
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        if (!pipe) return out;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
        pclose(pipe);
        return out;
    }
};

TEST_F(ScriptExecutable, EveryLineRanIsStatusZeroAndTheRecordLineHasTheSaveToolsKeys) {
    int status = -1;
    const std::string out = Run("expect Gold 200\nrecord\n", "en", status);
    EXPECT_EQ(status, 0) << out;
    std::string record;
    // Keeps the last line that starts with '{'. If the output has no closing newline, nl is npos:
    // substr then stops at the end of the text, and at is set to the size to end the loop.
    for (size_t at = 0; at < out.size();) {
        const size_t nl = out.find('\n', at);
        const std::string line = out.substr(at, nl - at);
        if (line.rfind("{", 0) == 0) record = line;
        at = nl == std::string::npos ? out.size() : nl + 1;
    }
    ASSERT_FALSE(record.empty()) << out;
    EXPECT_NE(record.find("\"mGold\":200"), std::string::npos) << record;
    ASSERT_TRUE(fs::exists(dir / "data" / "dat.bin")) << "the quit at the end saves the record";
    EXPECT_EQ(Keys(record), Keys(Dump(dir / "data" / "dat.bin")));
}

TEST_F(ScriptExecutable, TheFirstFailureEndsTheScriptWithItsLine) {
    int status = -1;
    const std::string out = Run("wait 0.2\nexpect Gold 999\ntap Character\n", "en", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(LastLine(out), "script line 2: expect Gold 999: the label shows \"200\"");
    EXPECT_TRUE(fs::exists(dir / "data" / "dat.bin"))
        << "a failed script still quits through the saving path";
}

// A shot that was not written fails the script at its line, like a missing folder does.
TEST_F(ScriptExecutable, AShotThatCannotBeWrittenFailsTheScript) {
    int status = -1;
    const std::string out = Run("shot /dev/full\nwait 0.1\n", "en", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(LastLine(out), "script line 1: shot /dev/full: the frame could not be saved") << out;
}

TEST_F(ScriptExecutable, ABrokenScriptNeverStartsTheGame) {
    int status = -1;
    const std::string out = Run("tap Character\ntpa Egg\n", "en", status);
    EXPECT_EQ(status, 1);
    // The first line is valid, so the bad second line has to be found before the first one runs;
    // the absent dat.bin below shows that.
    EXPECT_NE(LastLine(out).find("script line 2: unknown command \"tpa\""), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(dir / "data" / "dat.bin"));
}

TEST_F(ScriptExecutable, LabelsAreTranslatedInBothLanguages) {
    int status = -1;
    Run("expect TapToStart 터치해서 시작\nexpect Bottom/Character/Label 캐릭터\n", "ko", status);
    EXPECT_EQ(status, 0);
    // Clears what the Korean run saved, so the English run starts as a new player.
    fs::remove_all(dir / "data");
    Run("expect TapToStart TAP TO START\nexpect Bottom/Character/Label Heroes\n", "en", status);
    EXPECT_EQ(status, 0);
}

}  // namespace
