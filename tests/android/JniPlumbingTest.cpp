// The plumbing every bridge shares: strings both ways, pending exceptions, lookups, thread attachment
// and the queue that hands Java threads' answers to the frame loop.
#include <thread>

#include "JniFixture.h"
#include "engine/platform/android/GlobalRef.h"
#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "engine/platform/android/PendingAnswers.h"

using namespace engine::jni;

namespace jnitest {
namespace {

class JniPlumbingTest : public JniTest {
protected:
    std::string Echo(const std::string& text) {
        // The frame releases the local references made here when the function returns. The Java
        // text has been copied into a std::string by then, so nothing returned depends on them.
        LocalFrame frame(env);
        JavaClass plumbing(env, "skorbit/standin/Plumbing");
        jmethodID echo = plumbing.StaticMethod(env, "echo", "(Ljava/lang/String;)Ljava/lang/String;");
        auto back =
            static_cast<jstring>(env->CallStaticObjectMethod(plumbing.get(), echo, NewJavaString(env, text)));
        // The exception check comes before the result is read, since a string returned by a call
        // that threw is not usable.
        EXPECT_FALSE(Failed(env, "echo"));
        return ToUtf8(env, back);
    }
    // Gives the length as Java sees it, in UTF-16 units, which reveals how the text was encoded
    // where Echo shows only that it came back.
    int JavaLength(const std::string& text) {
        LocalFrame frame(env);
        JavaClass plumbing(env, "skorbit/standin/Plumbing");
        jmethodID length = plumbing.StaticMethod(env, "length", "(Ljava/lang/String;)I");
        const jint n = env->CallStaticIntMethod(plumbing.get(), length, NewJavaString(env, text));
        EXPECT_FALSE(Failed(env, "length"));
        return n;
    }
};

TEST_F(JniPlumbingTest, TextSurvivesTheTripThroughJava) {
    // Korean, and a character outside the BMP, which NewStringUTF's modified UTF-8 would mangle.
    const std::string texts[] = {"", "Skorbit!!", "스코빗 최고 점수", "go \xF0\x9F\x9A\x80 up",
                                 std::string("a\0b", 3)};
    // The last text is built with length 3 around a zero byte, so a conversion that stopped at the
    // first zero would bring back just "a".
    for (const std::string& text : texts) {
        EXPECT_EQ(Echo(text), text);
    }
    // The four UTF-8 bytes encode U+1F680, which lies above U+FFFF and becomes the two units D83D
    // DE80.
    EXPECT_EQ(JavaLength("\xF0\x9F\x9A\x80"), 2);  // one surrogate pair
    // Bytes that are not UTF-8 arrive as replacement characters, never as a broken Java string.
    EXPECT_EQ(Echo("bad \xFF\xFE end"), "bad \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST_F(JniPlumbingTest, BytesSurviveTheTrip) {
    LocalFrame frame(env);
    // Java's bytes are signed, so 128 and 255 travel as -128 and -1 and must come back as unsigned
    // values.
    const std::vector<std::uint8_t> bytes = {0, 1, 127, 128, 255};
    EXPECT_EQ(ToBytes(env, NewByteArray(env, bytes)), bytes);
    EXPECT_TRUE(ToBytes(env, NewByteArray(env, {})).empty());
    // A null array reads as empty, so a caller cannot tell it from an array of length zero.
    EXPECT_TRUE(ToBytes(env, nullptr).empty());
}

TEST_F(JniPlumbingTest, APendingExceptionBecomesALoggedFailureAndIsCleared) {
    LocalFrame frame(env);
    JavaClass plumbing(env, "skorbit/standin/Plumbing");
    jmethodID refuse = plumbing.StaticMethod(env, "refuse", "(Ljava/lang/String;)V");
    env->CallStaticVoidMethod(plumbing.get(), refuse, NewJavaString(env, "no cloud today"));
    EXPECT_TRUE(Failed(env, "Plumbing.refuse"));
    // Failed() must clear the exception as well as report it, because JNI forbids most calls while
    // one is pending.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.Contains("[jni] Plumbing.refuse: java.lang.IllegalArgumentException: no cloud today"));
    // Nothing pending: the next call is fine (-Xcheck:jni would report it otherwise).
    EXPECT_EQ(Echo("after"), "after");
    EXPECT_FALSE(Failed(env, "nothing"));
}

TEST_F(JniPlumbingTest, AMissingClassOrMemberMarksTheLookupUnusable) {
    JavaClass missing(env, "com/example/NoSuchSdk");
    EXPECT_FALSE(missing.ok());
    // A lookup on a class that was not found gives null and leaves no exception behind, so a
    // caller may go through its lookups and ask ok() afterwards.
    EXPECT_EQ(missing.Method(env, "anything", "()V"), nullptr);
    EXPECT_TRUE(log.Contains("[jni] no class com/example/NoSuchSdk"));

    JavaClass intent(env, "android/content/Intent");
    EXPECT_TRUE(intent.ok());
    EXPECT_NE(intent.Method(env, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"), nullptr);
    EXPECT_EQ(intent.Method(env, "setType", "(I)Landroid/content/Intent;"), nullptr);  // another SDK version
    // One missing method turns ok() false for the whole class, even though an earlier lookup
    // succeeded.
    EXPECT_FALSE(intent.ok());
    // A missing constant yields the fallback passed in, here 7.
    EXPECT_EQ(intent.StaticInt(env, "NO_SUCH_CONSTANT", 7), 7);
    EXPECT_TRUE(log.Contains("[jni] no method android/content/Intent.setType (I)Landroid/content/Intent;"));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniPlumbingTest, AThreadOfOursIsAttachedForItsCallsAndDetachedWhenItEnds) {
    LocalFrame frame(env);
    JavaClass standIn(env, "skorbit/standin/StandIn");
    jmethodID count = standIn.StaticMethod(env, "threadCount", "()I");
    // The environment is a parameter because a JNIEnv is valid only on its own thread. The class
    // reference is used from both threads, which a local reference would not permit.
    auto threads = [&](JNIEnv* e) {
        const jint n = e->CallStaticIntMethod(standIn.get(), count);
        EXPECT_FALSE(Failed(e, "threadCount"));
        return n;
    };
    // The VM runs threads of its own, so the test compares with this starting count and not with a
    // fixed number.
    const jint before = threads(env);
    jint during = 0;
    std::string name;
    std::thread worker([&] {
        JNIEnv* mine = JavaVm::Env();
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(mine, env);
        EXPECT_EQ(JavaVm::Env(), mine);  // attached once
        EXPECT_FALSE(JavaVm::OnMainThread());
        during = threads(mine);
        // The outer frame belongs to the test's thread; the worker needs one for the references it
        // makes.
        LocalFrame frame(mine);
        JavaClass plumbing(mine, "skorbit/standin/Plumbing");
        jmethodID threadName = plumbing.StaticMethod(mine, "threadName", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(mine->CallStaticObjectMethod(plumbing.get(), threadName));
        if (!Failed(mine, "threadName")) name = ToUtf8(mine, text);
    });
    // The join makes during and name readable without a lock. It also ends the thread, and the
    // count checked below must then be back at its start without the worker having asked to be
    // detached.
    worker.join();
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(name, "skorbit-native");
    EXPECT_EQ(threads(env), before);
    EXPECT_TRUE(JavaVm::OnMainThread());
}

TEST_F(JniPlumbingTest, GlobalReferencesCopyAndLetGo) {
    LocalFrame frame(env);
    jstring local = NewJavaString(env, "kept");
    GlobalRef a(env, local);
    GlobalRef b = a;
    // A copy is a second global reference to the same object, so the two can be released
    // independently.
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(env->IsSameObject(a.get(), b.get()));
    GlobalRef c = std::move(a);
    // Moving hands the reference over and leaves the source empty, so it is not released twice.
    EXPECT_FALSE(a);
    EXPECT_EQ(ToUtf8(env, static_cast<jstring>(c.get())), "kept");
    c.reset();
    EXPECT_FALSE(c);
}

TEST_F(JniPlumbingTest, TheQueueRunsWhatCameBeforeTheDrainAndDropsWhatIsForgotten) {
    MainThreadQueue& queue = MainThreadQueue::Get();
    std::vector<int> ran;
    int owner = 0;
    // This answer posts and forgets while Drain() is running it, so both calls have to work from
    // inside a handler.
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(3); });  // waits for the next drain
        queue.Forget(&owner);                   // drops the one behind it in this drain
    });
    queue.Post(&owner, [&] { ran.push_back(99); });
    std::thread poster([&] { queue.Post([&] { ran.push_back(2); }); });
    // Joining before the drain makes sure that the other thread's answer is already queued and
    // belongs to this batch.
    poster.join();
    // Three were queued, but Drain() counts those it ran: the forgotten one is left out, and the
    // one posted meanwhile waits.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(JniPlumbingTest, AnAnswerRunsOnceAndNotAfterItsOwnerLeft) {
    PendingAnswers<int> pending;
    int owner = 0, other = 0;
    std::vector<int> got;
    const jlong first = pending.Add(&owner, [&](int v) { got.push_back(v); });
    // The second handler stores the negated value, so an answer handed to the wrong one would show
    // as -5 instead of 5.
    const jlong second = pending.Add(&other, [&](int v) { got.push_back(-v); });
    EXPECT_TRUE(pending.Deliver(first, 5));
    EXPECT_FALSE(pending.Deliver(first, 6));  // answered already
    pending.Forget(&other);
    // Its owner has left, so the id finds no handler. Had it run, got would also hold -7.
    EXPECT_FALSE(pending.Deliver(second, 7));
    EXPECT_EQ(got, (std::vector<int>{5}));
    // A delivered answer is removed along with its handler, so nothing is left waiting for this
    // owner.
    EXPECT_EQ(pending.size(&owner), 0u);
}

}  // namespace
}  // namespace jnitest
