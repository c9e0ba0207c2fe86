/*
 * Pairs PushLocalFrame with PopLocalFrame over an object's lifetime; after a null environment or a
 * failed push, nothing is popped.
 */
#include "engine/platform/android/LocalFrame.h"

#include "engine/platform/android/JavaError.h"

namespace engine::jni {

LocalFrame::LocalFrame(JNIEnv* env, jint capacity) : env_(env) {
    if (!env_) return;
    pushed_ = env_->PushLocalFrame(capacity) == JNI_OK;
    if (!pushed_) Failed(env_, "PushLocalFrame");
}

LocalFrame::~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace engine::jni
