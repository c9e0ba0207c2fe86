/*
 * Holds the process-wide VM pointer, a global reference to the activity and the id of the thread
 * that set them, and finds a JNIEnv for whichever thread asks. Env first asks the VM whether it
 * knows the thread and attaches it only if not; a thread_local record then undoes that attachment
 * when the thread ends. Init has to come before the rest is of use, since Env gives null while no
 * VM is stored.
 */
#include "engine/platform/android/JavaVm.h"

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Debug.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> gVm{nullptr};
jobject gActivity = nullptr;
std::thread::id gMainThread;

// Detaches, when its thread ends, a thread that Env attached; threads the VM made itself, or that were
// attached by someone else, are left alone.
struct Attachment {
    // Null unless Env attached this thread, so the destructor has nothing to undo for other
    // threads.
    JavaVM* vm = nullptr;
    // Shared by the three failures in Env: after one is logged, this thread logs none of the
    // others.
    bool warned = false;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment tAttachment;

// The NDK's jni.h takes a JNIEnv** where the JDK's takes a void**: use whichever this one declares.
template <class Vm, class R, class Out, class Args>
Out EnvOutOf(R (Vm::*)(Out, Args));
using EnvOut = decltype(EnvOutOf(&JavaVM::AttachCurrentThreadAsDaemon));

}  // namespace

void JavaVm::Init(JavaVM* vm, jobject activity) {
    gVm.store(vm);
    gMainThread = std::this_thread::get_id();
    // Env reads gVm, so the VM has to be stored before this call.
    JNIEnv* env = Env();
    if (!env) return;
    if (gActivity) env->DeleteGlobalRef(gActivity);
    gActivity = activity ? env->NewGlobalRef(activity) : nullptr;
}

void JavaVm::Shutdown() {
    if (gActivity) {
        if (JNIEnv* env = Env()) env->DeleteGlobalRef(gActivity);
        gActivity = nullptr;
    }
}

bool JavaVm::ready() {
    return gVm.load() != nullptr;
}

JavaVM* JavaVm::vm() {
    return gVm.load();
}

jobject JavaVm::activity() {
    return gActivity;
}

bool JavaVm::OnMainThread() {
    return std::this_thread::get_id() == gMainThread;
}

JNIEnv* JavaVm::Env() {
    JavaVM* vm = gVm.load();
    if (!vm) {
        if (!tAttachment.warned) Debug::LogWarning("[jni] no Java VM: the call goes nowhere");
        tAttachment.warned = true;
        return nullptr;
    }
    void* env = nullptr;
    const jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching helps only a detached thread; another code, such as an unsupported JNI version, is
    // a failure.
    if (got != JNI_EDETACHED) {
        if (!tAttachment.warned) Debug::LogWarning("[jni] GetEnv failed: " + std::to_string(got));
        tAttachment.warned = true;
        return nullptr;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("skorbit-native"), nullptr};
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<EnvOut>(&attached), &args) != JNI_OK) {
        if (!tAttachment.warned) Debug::LogWarning("[jni] cannot attach a thread to the Java VM");
        tAttachment.warned = true;
        return nullptr;
    }
    // Recorded only once the attach has succeeded. Later calls on this thread return early through
    // GetEnv, so this is set once per attachment.
    tAttachment.vm = vm;
    return attached;
}

}  // namespace engine::jni
