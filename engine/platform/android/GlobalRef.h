#pragma once
// A global reference that deletes itself, usable from any thread (Chromium's ScopedJavaGlobalRef).
// Copying makes a second global reference to the same object.

#include <jni.h>

namespace engine::jni {

class GlobalRef {
public:
    GlobalRef() = default;
    // A new global reference to obj (a local or global reference, or null); obj itself is left alone.
    GlobalRef(JNIEnv* env, jobject obj);
    ~GlobalRef() { reset(); }
    GlobalRef(const GlobalRef& other);
    GlobalRef& operator=(const GlobalRef& other);
    GlobalRef(GlobalRef&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    GlobalRef& operator=(GlobalRef&& other) noexcept;

    jobject get() const { return ref_; }
    // As a class, for references made from a jclass.
    jclass cls() const { return static_cast<jclass>(ref_); }
    explicit operator bool() const { return ref_ != nullptr; }
    void reset();

private:
    jobject ref_ = nullptr;
};

}  // namespace engine::jni
