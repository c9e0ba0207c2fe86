#include "JniFixture.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/MainThreadQueue.h"

using namespace engine::jni;

namespace jnitest {
namespace {

// The VM may print from several of its threads, so gOutput is read and written under this lock.
std::mutex gOutputMutex;
std::string gOutput;

jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
    // A longer message is cut to 4095 characters plus the terminator, while the return value still
    // gives its full length.
    char buffer[4096];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::lock_guard lock(gOutputMutex);
    gOutput += buffer;
    return n;
}

struct Vm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;

    Vm() {
        // The option keeps a bare pointer into this string, so it has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + SKORBIT_JNI_TEST_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},  // the test program keeps its own signal handlers
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the VM does not know makes creation fail instead of being silently skipped, so
        // the tests cannot run without -Xcheck:jni or the output hook.
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "cannot make the Java VM\n");
            std::abort();
        }
        // The app's activity: the stand-in's, as SDL's Java side would hand over its own.
        jclass activityClass = env->FindClass("android/app/Activity");
        // A failed step leaves null and the later steps are skipped, so the single check below
        // covers the three of them and no JNI lookup runs with an exception pending.
        jmethodID ctor = activityClass ? env->GetMethodID(activityClass, "<init>", "()V") : nullptr;
        jobject activity = ctor ? env->NewObject(activityClass, ctor) : nullptr;
        if (!activity || env->ExceptionCheck()) {
            env->ExceptionDescribe();
            std::abort();
        }
        JavaVm::Init(vm, activity);
        // This thread entered Java from native code and has no Java caller to return to, so local
        // references are not released until it deletes them.
        env->DeleteLocalRef(activity);
        env->DeleteLocalRef(activityClass);
    }
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

jclass StandIn(JNIEnv* env) {
    // A class reference kept between calls must be global; the local one is deleted once the
    // global exists.
    static jclass cls = [env] {
        jclass local = env->FindClass("skorbit/standin/StandIn");
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }();
    return cls;
}

}  // namespace

JNIEnv* Env() {
    return TheVm().env;
}

std::string TakeVmOutput() {
    std::lock_guard lock(gOutputMutex);
    std::string out;
    out.swap(gOutput);
    return out;
}

bool Has(const std::vector<std::string>& calls, const std::string& prefix) {
    // rfind with position 0 tries the start of the string only. "consume token-1" matches
    // "consume" but not "token-1"; it would also match a call for token-10.
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) return true;
    return false;
}

void StandIns::Begin() {
    env = Env();
    TakeVmOutput();
}

void StandIns::Finish() {
    // Java must be idle before the queue is drained, or an answer could arrive afterwards and run
    // in the next test. Clear() then drops whatever the drained handlers posted. The output is
    // read last so that the reset is checked too.
    EXPECT_TRUE(AwaitJava());
    MainThreadQueue::Get().Drain();
    MainThreadQueue::Get().Clear();
    jmethodID reset = env->GetStaticMethodID(StandIn(env), "reset", "()V");
    env->CallStaticVoidMethod(StandIn(env), reset);
    EXPECT_FALSE(Failed(env, "StandIn.reset"));
    EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    const std::string said = TakeVmOutput();
    EXPECT_EQ(said, "") << "the VM (-Xcheck:jni) reported:\n" << said;
}

void StandIns::Script(const std::string& key, const char* value) {
    jmethodID script =
        env->GetStaticMethodID(StandIn(env), "script", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring k = NewJavaString(env, key);
    jstring v = value ? NewJavaString(env, value) : nullptr;
    env->CallStaticVoidMethod(StandIn(env), script, k, v);
    ASSERT_FALSE(Failed(env, "StandIn.script"));
    env->DeleteLocalRef(k);
    if (v) env->DeleteLocalRef(v);
}

std::vector<std::string> StandIns::Calls() {
    jmethodID take = env->GetStaticMethodID(StandIn(env), "takeCalls", "()Ljava/lang/String;");
    auto all = static_cast<jstring>(env->CallStaticObjectMethod(StandIn(env), take));
    EXPECT_FALSE(Failed(env, "StandIn.takeCalls"));
    const std::string text = ToUtf8(env, all);
    env->DeleteLocalRef(all);
    std::vector<std::string> calls;
    // For "a\nb" the first pass takes "a" and moves start to 2; the second finds no newline, takes
    // "b" and ends. Empty text gives no calls, and a final newline adds no empty one.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        calls.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

bool StandIns::AwaitJava() {
    jmethodID await = env->GetStaticMethodID(StandIn(env), "awaitIdle", "(J)Z");
    const bool idle = env->CallStaticBooleanMethod(StandIn(env), await, static_cast<jlong>(5000));
    // Failed() comes first because the returned boolean means nothing after an exception, which
    // also has to be cleared.
    return !Failed(env, "StandIn.awaitIdle") && idle;
}

std::size_t StandIns::Deliver() {
    EXPECT_TRUE(AwaitJava()) << "the stand-in UI thread did not finish in time";
    return MainThreadQueue::Get().Drain();
}

void StandIns::Settle() {
    // One plain answer takes two rounds: the first delivers 1, the second delivers 0 with nothing
    // pending and returns. A handler that starts more Java work gets another round, which waits
    // for that work.
    for (int round = 0; round < 16; ++round)
        if (Deliver() == 0 && MainThreadQueue::Get().pending() == 0) return;
    ADD_FAILURE() << "answers kept coming after 16 rounds";
}

void StandIns::ReleaseHeld() {
    jclass task = env->FindClass("skorbit/standin/StandInTask");
    jmethodID release = env->GetStaticMethodID(task, "releaseHeld", "()V");
    env->CallStaticVoidMethod(task, release);
    EXPECT_FALSE(Failed(env, "StandInTask.releaseHeld"));
    env->DeleteLocalRef(task);
}

}  // namespace jnitest
