/*
 * Keeps a Java object reachable through one JNI global reference per holder. Copying asks
 * JavaVm::Env for the calling thread's environment, since a JNIEnv belongs to one thread; moving
 * only hands the pointer over.
 */
#include "engine/platform/android/GlobalRef.h"

#include "engine/platform/android/JavaVm.h"

namespace engine::jni {

GlobalRef::GlobalRef(JNIEnv* env, jobject obj) {
    if (env && obj) ref_ = env->NewGlobalRef(obj);
}

GlobalRef::GlobalRef(const GlobalRef& other) {
    if (other.ref_)
        if (JNIEnv* env = JavaVm::Env()) ref_ = env->NewGlobalRef(other.ref_);
}

GlobalRef& GlobalRef::operator=(const GlobalRef& other) {
    // The temporary takes its own reference, then the move assignment releases the old one and
    // takes that over.
    if (this != &other) *this = GlobalRef(other);
    return *this;
}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        reset();
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

void GlobalRef::reset() {
    if (!ref_) return;
    if (JNIEnv* env = JavaVm::Env()) env->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

}  // namespace engine::jni
