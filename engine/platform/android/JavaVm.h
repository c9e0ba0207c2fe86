#pragma once
// The process's Java VM and the activity the app runs in, set once at start: on a phone from SDL's
// Java side (its main thread is a Java thread), in tests from the VM the test program made. Every JNI
// call of the bridges goes through Env(), which attaches a thread the VM does not know yet and detaches
// it again when that thread ends, so any thread may call into Java.

#include <jni.h>

#include <string_view>

namespace engine::jni {

class JavaVm {
public:
    // activity may be a local reference: a global one is kept until Shutdown. Call on a thread the VM
    // knows (the one that made it, or a Java thread); it also becomes the frame loop's thread for
    // OnMainThread.
    static void Init(JavaVM* vm, jobject activity);
    // Drops the activity; the VM stays (a VM cannot be made twice in one process).
    static void Shutdown();

    static bool ready();
    static JavaVM* vm();
    // A global reference, valid until Shutdown; nullptr before Init.
    static jobject activity();

    // The calling thread's environment, attaching the thread when needed (as a daemon, so a thread of
    // ours never holds the VM up at exit). nullptr, logged once per thread, when there is no VM or the
    // attach fails.
    static JNIEnv* Env();
    // Whether this is the thread Init was called on.
    static bool OnMainThread();
};

}  // namespace engine::jni
