#pragma once
// Pending Java exceptions turned into failed answers. A JNI call made while an exception is pending is
// undefined (and aborts under -Xcheck:jni), so every call that can throw is followed by Failed(), which
// clears the exception and logs "[jni] <what>: <exception>".
//   env->CallVoidMethod(obj, method);
//   if (Failed(env, "MaxRewardedAd.loadAd")) return answerFailure();

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

// True when an exception was pending (now cleared and logged).
bool Failed(JNIEnv* env, std::string_view what);
// The same, without the log line; the exception's text goes to description when asked for.
bool Cleared(JNIEnv* env, std::string* description = nullptr);
// throwable.toString(), or a placeholder when even that fails.
std::string Describe(JNIEnv* env, jthrowable throwable);

}  // namespace engine::jni
