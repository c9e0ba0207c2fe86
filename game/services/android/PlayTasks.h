#pragma once

#include <jni.h>

#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/android/GlobalRef.h"

// Completions of Play services tasks (com.google.android.gms.tasks.Task) for the bridges that start
// them: sign-in, saved games, achievements, the leaderboard, the analytics dependency check. Listen
// hangs one of our TaskListeners on a task; when the task completes (on Android's UI thread) its
// outcome is read there and the continuation runs on the frame loop's thread at the next drain of
// jni::MainThreadQueue. Continuations of an owner that has gone (Forget) are dropped unrun.
// Frame loop's thread, after Init.
class PlayTasks {
public:
    struct Outcome {
        bool success = false;
        int statusCode = -1;            // an ApiException's status code; -1 for any other failure
        engine::jni::GlobalRef result;  // the task's result on success (may be null)
        std::string error;              // what the failure says
    };
    using Continuation = std::function<void(Outcome)>;

    // Looks up the task classes and our listener and registers its native method; false (logged) when
    // the package lacks them. Repeating it is harmless.
    static bool Init(JNIEnv* env);
    static bool ready();
    // task: what the call that starts the work returned, or null when that call failed. The continuation
    // runs exactly once, at a later drain, unless its owner is forgotten first or the task never
    // completes: with the task's outcome, or with a failure when there was no task or the listener
    // could not be hung on it. So a caller writes one path for every answer.
    static void Listen(JNIEnv* env, jobject task, const void* owner, Continuation then);
    static void Forget(const void* owner);
    static std::size_t pending(const void* owner);
    // A status code of CommonStatusCodes ("TIMEOUT", "SIGN_IN_REQUIRED", "DEVELOPER_ERROR"), -2 if unknown.
    static int StatusCode(const char* name);
};
