#pragma once
// A Java class and its members, looked up once (when a bridge is made, on the frame loop's thread, whose
// class loader sees the app's classes) and kept: the class as a global reference, method and field ids
// as they are (valid while the class is loaded). A lookup that fails (an SDK of another version, a
// class missing from the package) clears the Java error, logs it and marks the class unusable, so the
// bridge answers failures instead of aborting.
//   JavaClass intent(env, "android/content/Intent");
//   jmethodID setType = intent.Method(env, "setType", "(Ljava/lang/String;)Landroid/content/Intent;");
//   if (!intent.ok()) ...

#include <jni.h>

#include <string>

#include "engine/platform/android/GlobalRef.h"

namespace engine::jni {

class JavaClass {
public:
    JavaClass() = default;
    // name in JNI form: "android/content/Intent", "com/applovin/sdk/AppLovinSdk$SdkInitializationListener".
    JavaClass(JNIEnv* env, const char* name);

    jclass get() const { return class_.cls(); }
    const std::string& name() const { return name_; }
    // False once the class or any member asked for was not found.
    bool ok() const { return ok_; }

    jmethodID Method(JNIEnv* env, const char* method, const char* signature);
    jmethodID StaticMethod(JNIEnv* env, const char* method, const char* signature);
    jfieldID StaticField(JNIEnv* env, const char* field, const char* signature);
    // A static constant read once: an object (kept as a global reference) or an int.
    GlobalRef StaticObject(JNIEnv* env, const char* field, const char* signature);
    jint StaticInt(JNIEnv* env, const char* field, jint fallback = 0);

private:
    bool Usable(JNIEnv* env);
    void Missing(JNIEnv* env, const char* kind, const char* member, const char* signature);

    GlobalRef class_;
    std::string name_;
    bool ok_ = false;
};

// Registers the native methods of a class of ours; false (logged) when the class lacks one of them.
bool RegisterNatives(JNIEnv* env, const JavaClass& cls, const JNINativeMethod* methods, int count);

}  // namespace engine::jni
