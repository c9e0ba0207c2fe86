/*
 * Takes a pending Java exception off the thread and turns it into text. Failed calls Cleared,
 * which calls Describe, and only Failed writes to the log. With nothing pending, both answer
 * false.
 */
#include "engine/platform/android/JavaError.h"

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaStrings.h"

namespace engine::jni {

std::string Describe(JNIEnv* env, jthrowable throwable) {
    if (!throwable) return "(no exception)";
    // Throwable.toString is looked up here, not cached: this runs rarely, and a failure path must not
    // depend on a lookup that happened (or failed) earlier.
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    if (!throwableClass) {
        env->ExceptionClear();
        return "(an exception)";
    }
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    // The method id outlives this local reference, because the system's Throwable class is not
    // unloaded.
    env->DeleteLocalRef(throwableClass);
    if (!toString) {
        env->ExceptionClear();
        return "(an exception)";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(throwable, toString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(an exception whose description failed)";
    }
    std::string out = ToUtf8(env, text);
    env->DeleteLocalRef(text);
    return out;
}

bool Cleared(JNIEnv* env, std::string* description) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable throwable = env->ExceptionOccurred();
    // Must come before Describe, whose class lookup and toString call may not run with an
    // exception pending. The local reference taken above keeps the throwable alive meanwhile.
    env->ExceptionClear();
    if (description) *description = Describe(env, throwable);
    env->DeleteLocalRef(throwable);
    return true;
}

bool Failed(JNIEnv* env, std::string_view what) {
    std::string description;
    if (!Cleared(env, &description)) return false;
    Debug::LogWarning("[jni] " + std::string(what) + ": " + description);
    return true;
}

}  // namespace engine::jni
