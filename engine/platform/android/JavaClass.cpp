/*
 * Looks up Java classes, members and constants, turning each failed lookup into a null or fallback
 * value and a log line. The constructor finds the class, and the member lookups go through Usable
 * before and Missing after. Failures are remembered in ok_, so a caller can do a run of lookups
 * and test once at the end.
 */
#include "engine/platform/android/JavaClass.h"

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"

namespace engine::jni {

JavaClass::JavaClass(JNIEnv* env, const char* name) : name_(name) {
    if (!env) return;
    jclass local = env->FindClass(name);
    std::string why;
    const bool thrown = Cleared(env, &why);  // NoClassDefFoundError, always cleared
    if (!local || thrown) {
        Debug::LogWarning("[jni] no class " + name_ + (why.empty() ? "" : ": " + why));
        return;
    }
    class_ = GlobalRef(env, local);
    env->DeleteLocalRef(local);
    ok_ = static_cast<bool>(class_);
}

bool JavaClass::Usable(JNIEnv* env) {
    if (class_ && env) return true;
    ok_ = false;
    return false;
}

// Clears the error the lookup threw, so the next JNI call is allowed. Nothing sets ok_ back to
// true: if the first of two methods is missing and the second is found, ok() stays false. The
// class reference is kept, so later lookups still run and each missing member gets its own log
// line.
void JavaClass::Missing(JNIEnv* env, const char* kind, const char* member, const char* signature) {
    Cleared(env);
    ok_ = false;
    Debug::LogWarning("[jni] no " + std::string(kind) + " " + name_ + "." + member + " " + signature);
}

jmethodID JavaClass::Method(JNIEnv* env, const char* method, const char* signature) {
    if (!Usable(env)) return nullptr;
    jmethodID id = env->GetMethodID(class_.cls(), method, signature);
    if (!id || env->ExceptionCheck()) Missing(env, "method", method, signature);
    return id;
}

jmethodID JavaClass::StaticMethod(JNIEnv* env, const char* method, const char* signature) {
    if (!Usable(env)) return nullptr;
    jmethodID id = env->GetStaticMethodID(class_.cls(), method, signature);
    if (!id || env->ExceptionCheck()) Missing(env, "static method", method, signature);
    return id;
}

jfieldID JavaClass::StaticField(JNIEnv* env, const char* field, const char* signature) {
    if (!Usable(env)) return nullptr;
    jfieldID id = env->GetStaticFieldID(class_.cls(), field, signature);
    if (!id || env->ExceptionCheck()) Missing(env, "static field", field, signature);
    return id;
}

GlobalRef JavaClass::StaticObject(JNIEnv* env, const char* field, const char* signature) {
    jfieldID id = StaticField(env, field, signature);
    if (!id) return {};
    jobject local = env->GetStaticObjectField(class_.cls(), id);
    if (Failed(env, name_ + "." + field)) {
        ok_ = false;
        return {};
    }
    // A constant whose value is null gives an empty reference and leaves ok_ as it was.
    GlobalRef kept(env, local);
    env->DeleteLocalRef(local);
    return kept;
}

// The fallback is returned both when the field is missing and when reading it throws; ok() tells
// that apart from a real value equal to the fallback.
jint JavaClass::StaticInt(JNIEnv* env, const char* field, jint fallback) {
    jfieldID id = StaticField(env, field, "I");
    if (!id) return fallback;
    const jint value = env->GetStaticIntField(class_.cls(), id);
    if (Failed(env, name_ + "." + field)) {
        ok_ = false;
        return fallback;
    }
    return value;
}

bool RegisterNatives(JNIEnv* env, const JavaClass& cls, const JNINativeMethod* methods, int count) {
    if (!env || !cls.get()) return false;
    if (env->RegisterNatives(cls.get(), methods, count) != JNI_OK) {
        // Clears and logs the exception that the failed registration left pending.
        Failed(env, "RegisterNatives on " + cls.name());
        return false;
    }
    return true;
}

}  // namespace engine::jni
