#pragma once
// Text and bytes across JNI. Strings go through UTF-16 (NewString / GetStringRegion), not the "modified
// UTF-8" of NewStringUTF, so every character survives, those outside the BMP included; malformed UTF-8
// arrives as U+FFFD. A null reference reads as empty. After a null result from NewJavaString or
// NewByteArray an exception is pending: check with Failed().

#include <jni.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::jni {

jstring NewJavaString(JNIEnv* env, std::string_view utf8);
std::string ToUtf8(JNIEnv* env, jstring text);

jbyteArray NewByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ToBytes(JNIEnv* env, jbyteArray array);

}  // namespace engine::jni
