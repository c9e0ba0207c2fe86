// The log file is written in bursts: a frame's lines reach the file by the end of the frame, an error
// at once (with everything before it, in order).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

class Chatty : public Cloneable<Chatty> {
public:
    int n = 0;
    void Update() override { Debug::Log("update line " + std::to_string(++n)); }
};

class LogFileTest : public EngineFixture {
protected:
    std::string OnDisk() const {
        std::ifstream in(Debug::logFile());
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

TEST_F(LogFileTest, AFramesLinesAreOnDiskByItsEndAndAnErrorAtOnce) {
    LogCapture quiet(true);
    ASSERT_FALSE(Debug::logFile().empty());
    GameObject::Create("chatty")->AddComponent<Chatty>();
    Frames(3);
    const std::string afterFrames = OnDisk();
    EXPECT_NE(afterFrames.find("update line 3"), std::string::npos);
    EXPECT_LT(afterFrames.find("update line 1"), afterFrames.find("update line 3"));

    Debug::Log("between frames");
    Debug::LogError("something broke");
    const std::string afterError = OnDisk();
    EXPECT_NE(afterError.find("[Error] something broke"), std::string::npos);
    EXPECT_LT(afterError.find("between frames"), afterError.find("something broke"));
}

}  // namespace
