#pragma once
// One frame of local references around a bridge call, as SDL's LocalReferenceHolder and Chromium's
// ScopedJavaLocalFrame do: every local reference made while it lives is freed when it ends, so a call
// made from a thread with no Java frame under it (the frame loop's) never piles references up.
//   LocalFrame frame(env);
//   if (!frame.ok()) return failure;

#include <jni.h>

namespace engine::jni {

class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env, jint capacity = 16);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    // False when the VM could not make room (its OutOfMemoryError is logged and cleared).
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

}  // namespace engine::jni
