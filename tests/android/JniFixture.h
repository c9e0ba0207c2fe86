#pragma once
// The bridges' tests run on a desktop JVM made once per test program through the invocation API, with
// -Xcheck:jni, against stand-in classes of the Android system and the SDKs (tests/android/java, with
// the same package names, class names and method signatures as the real ones) and the app's own
// listener classes (android/app/src/main/java). Everything the VM prints goes through a hook into one
// buffer: every test ends by asserting that -Xcheck:jni found nothing to say about it. The stand-ins
// call listeners on a Java thread of their own; AwaitJava() is the bounded join that waits for it.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace jnitest {

// The VM of this test program, made at the first call.
JNIEnv* Env();
// What the VM printed since the last call (the -Xcheck:jni reports land here).
std::string TakeVmOutput();

// The stand-ins' controls, for any fixture: Begin when a test starts, Finish when it ends (which also
// asserts that the VM reported nothing in between).
struct StandIns {
    JNIEnv* env = nullptr;

    void Begin();
    void Finish();
    // The stand-ins' script: value nullptr removes the key.
    void Script(const std::string& key, const char* value);
    // The calls the stand-ins recorded since the last look, in order.
    std::vector<std::string> Calls();
    // Waits (bounded) until the stand-in UI thread has run everything posted to it.
    bool AwaitJava();
    // AwaitJava, then hands the answers that reached the frame loop's queue to their handlers.
    std::size_t Deliver();
    // Deliver until nothing more comes (answers that start further work in Java, whose answers come in
    // turn), a bounded number of rounds.
    void Settle();
    // Completes the stand-in tasks scripted to "hold".
    void ReleaseHeld();
};

class JniTest : public ::testing::Test, protected StandIns {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { Finish(); }

    engine::LogCapture log{true};
};

// True when some call equals or starts with prefix.
bool Has(const std::vector<std::string>& calls, const std::string& prefix);

}  // namespace jnitest
