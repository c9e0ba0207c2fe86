/*
 * Turns the completion of a Java task into a call of a C++ continuation. Init must succeed first:
 * it caches the classes and method ids used everywhere else and registers OnComplete as the Java
 * listener's native method. Listen stores the continuation under a token and gives that token to a
 * new listener. OnComplete reads the outcome on the completing thread and posts it to the
 * main-thread queue, where the token finds the continuation again. Java holds just the number, so
 * forgetting an owner leaves no stale pointer there.
 */
#include "game/services/android/PlayTasks.h"

#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/LocalFrame.h"
#include "engine/platform/android/MainThreadQueue.h"
#include "engine/platform/android/PendingAnswers.h"

using namespace engine;
using namespace engine::jni;

namespace {

struct Ids {
    JavaClass task, listener, apiException;
    jmethodID isSuccessful = nullptr, getResult = nullptr, getException = nullptr,
              addOnCompleteListener = nullptr, listenerCtor = nullptr, getStatusCode = nullptr;
    std::map<std::string, int> statusCodes;
    bool ok = false;
};

Ids& ids() {
    static Ids i;
    return i;
}

PendingAnswers<PlayTasks::Outcome>& waiting() {
    static PendingAnswers<PlayTasks::Outcome> w;
    return w;
}

// On the thread the task completed on: read everything now, while the task is at hand.
PlayTasks::Outcome Read(JNIEnv* env, jobject task) {
    const Ids& i = ids();
    PlayTasks::Outcome out;
    LocalFrame frame(env);
    if (!frame.ok() || !task) {
        out.error = "no task";
        return out;
    }
    const bool success = env->CallBooleanMethod(task, i.isSuccessful);
    // JNI forbids most calls while an exception is pending, so each call here is checked before
    // the next. An early return leaves success false and statusCode -1.
    if (Cleared(env, &out.error)) return out;
    if (success) {
        jobject result = env->CallObjectMethod(task, i.getResult);
        if (Cleared(env, &out.error)) return out;
        // A JNI local reference is valid only on this thread, and the outcome travels to another
        // one, so the result needs a global reference.
        out.result = GlobalRef(env, result);
        out.success = true;
        return out;
    }
    jobject exception = env->CallObjectMethod(task, i.getException);
    if (Cleared(env, &out.error)) return out;
    if (!exception) {
        out.error = "the task failed without an exception";
        return out;
    }
    out.error = Describe(env, static_cast<jthrowable>(exception));
    // The cached getStatusCode id belongs to ApiException; calling it on an object of another
    // class is undefined, hence the type check first.
    if (env->IsInstanceOf(exception, i.apiException.get())) {
        const jint code = env->CallIntMethod(exception, i.getStatusCode);
        // If getStatusCode itself throws, its return value means nothing: statusCode stays -1 and
        // the description already in error is kept.
        if (!Cleared(env)) out.statusCode = code;
    }
    return out;
}

void JNICALL OnComplete(JNIEnv* env, jclass, jlong token, jobject task) {
    PlayTasks::Outcome outcome = Read(env, task);
    // Captured by value, because the local outcome is gone by the time the queue runs this.
    MainThreadQueue::Get().Post([token, outcome] {
        if (!waiting().Deliver(token, outcome))
            Debug::Log("[jni] a task completed for a request nobody waits on any more");
    });
}

}  // namespace

bool PlayTasks::Init(JNIEnv* env) {
    Ids& i = ids();
    if (i.ok) return true;
    if (!env) return false;
    LocalFrame frame(env);
    i.task = JavaClass(env, "com/google/android/gms/tasks/Task");
    i.isSuccessful = i.task.Method(env, "isSuccessful", "()Z");
    i.getResult = i.task.Method(env, "getResult", "()Ljava/lang/Object;");
    i.getException = i.task.Method(env, "getException", "()Ljava/lang/Exception;");
    i.addOnCompleteListener = i.task.Method(
        env, "addOnCompleteListener",
        "(Lcom/google/android/gms/tasks/OnCompleteListener;)Lcom/google/android/gms/tasks/Task;");
    i.apiException = JavaClass(env, "com/google/android/gms/common/api/ApiException");
    i.getStatusCode = i.apiException.Method(env, "getStatusCode", "()I");
    JavaClass codes(env, "com/google/android/gms/common/api/CommonStatusCodes");
    for (const char* name : {"TIMEOUT", "SIGN_IN_REQUIRED", "DEVELOPER_ERROR", "NETWORK_ERROR", "CANCELED"})
        i.statusCodes[name] = codes.StaticInt(env, name, -2);
    i.listener = JavaClass(env, "com/skorbit/game/TaskListener");
    i.listenerCtor = i.listener.Method(env, "<init>", "(J)V");
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeOnComplete"), const_cast<char*>("(JLcom/google/android/gms/tasks/Task;)V"),
         reinterpret_cast<void*>(&OnComplete)},
    };
    // The && chain registers the native method only after all four classes were found.
    i.ok = i.task.ok() && i.apiException.ok() && codes.ok() && i.listener.ok() &&
           RegisterNatives(env, i.listener, natives, 1);
    if (!i.ok)
        Debug::LogWarning("[jni] Play services tasks are not available: their bridges answer failures");
    return i.ok;
}

bool PlayTasks::ready() {
    return ids().ok;
}

void PlayTasks::Listen(JNIEnv* env, jobject task, const void* owner, Continuation then) {
    const Ids& i = ids();
    // Added before the listener exists, since its constructor takes the token; the failure path
    // below answers the same entry.
    const jlong token = waiting().Add(owner, std::move(then));
    if (i.ok && env && task) {
        LocalFrame frame(env);
        if (frame.ok()) {
            jobject listener = env->NewObject(i.listener.get(), i.listenerCtor, token);
            if (!Failed(env, "new TaskListener")) {
                env->CallObjectMethod(task, i.addOnCompleteListener, listener);
                // From here OnComplete answers. Falling through would post a second outcome for
                // this token.
                if (!Failed(env, "Task.addOnCompleteListener")) return;
            }
        }
    }
    Outcome failed;
    failed.error = task ? "no listener could be hung on the task" : "the call that starts the task failed";
    MainThreadQueue::Get().Post([token, failed] { waiting().Deliver(token, failed); });
}

void PlayTasks::Forget(const void* owner) {
    waiting().Forget(owner);
}

std::size_t PlayTasks::pending(const void* owner) {
    return waiting().size(owner);
}

int PlayTasks::StatusCode(const char* name) {
    const auto& codes = ids().statusCodes;
    auto it = codes.find(name);
    return it == codes.end() ? -2 : it->second;
}
