/*
 * Copies text and bytes between C++ containers and Java objects, in both directions. Text is
 * converted one code point at a time between UTF-8 and UTF-16, with U+FFFD put in place of a value
 * that is no character; byte arrays are copied whole. Nothing is kept between calls: the C++
 * results own their data, and the Java results are local references of the calling thread.
 */
#include "engine/platform/android/JavaStrings.h"

#include <limits>

#include "engine/render/Utf8.h"

namespace engine::jni {

jstring NewJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string units;
    units.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = Utf8::Next(utf8, pos);
        // Checked before encoding: a surrogate let through could join its neighbour into a
        // different character.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp >= 0x10000) {
            // The 20 bits left are split into two tens: U+1F600 leaves 0xF600, which gives 0xD800
            // + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    if (units.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) units.resize(0);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // The reverse of the split in NewJavaString: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600. The low half is then skipped, being used up.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        Utf8::Append(out, cp);
    }
    return out;
}

jbyteArray NewByteArray(JNIEnv* env, const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        // Java arrays stop at 2^31 - 1 elements: the VM refuses the size, and the caller sees its exception.
        env->NewByteArray(-1);
        return nullptr;
    }
    const auto size = static_cast<jsize>(bytes.size());
    jbyteArray array = env->NewByteArray(size);
    if (!array) return nullptr;
    // An empty vector may have a null data(), so a copy of no bytes is not asked for.
    if (size > 0) env->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

std::vector<std::uint8_t> ToBytes(JNIEnv* env, jbyteArray array) {
    if (!array) return {};
    const jsize length = env->GetArrayLength(array);
    std::vector<std::uint8_t> out(static_cast<size_t>(length));
    if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(out.data()));
    return out;
}

}  // namespace engine::jni
