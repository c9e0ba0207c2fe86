/*
 * Calls Android's Java API through JNI for sharing, vibration, the package id and the network
 * state. The constructor looks up the classes, method ids and constants in four groups, each with
 * an ok flag, and the methods only read them. Each method first needs its group's flag, a JNIEnv
 * and the activity, then opens a local frame and goes call by call, asking Failed after each step
 * that may throw, because JNI permits hardly any call while an exception is pending. When Java
 * gives no answer, packageId and internetReachability ask inner_, Share returns Unavailable and
 * Vibrate does nothing.
 */
#include "engine/platform/android/AndroidPlatform.h"

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"

namespace engine {

using jni::Failed;
using jni::JavaClass;
using jni::JavaVm;
using jni::LocalFrame;
using jni::NewJavaString;

namespace {
// JNI descriptors are matched as text at run time, so a typing error here compiles and shows up
// only as a failed lookup.
constexpr const char* kString = "Ljava/lang/String;";
constexpr const char* kIntentReturn = "(Ljava/lang/String;)Landroid/content/Intent;";
}  // namespace

// Keeps a reference to inner, which must outlive this object. Without a JNIEnv at this point
// nothing is looked up, and none of the methods below tries the lookup again.
AndroidPlatform::AndroidPlatform(Platform& inner) : inner_(inner) {
    JNIEnv* env = JavaVm::Env();
    if (!env) return;
    LocalFrame frame(env);

    IntentIds& i = intent_;
    i.intent = JavaClass(env, "android/content/Intent");
    // JNI names every constructor <init> and gives it a void return type.
    i.ctor = i.intent.Method(env, "<init>", "()V");
    i.setAction = i.intent.Method(env, "setAction", kIntentReturn);
    i.setType = i.intent.Method(env, "setType", kIntentReturn);
    // putExtra has many overloads; the descriptor picks the one taking a String key and a String
    // value.
    i.putExtra =
        i.intent.Method(env, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;");
    i.createChooser = i.intent.StaticMethod(
        env, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    i.actionSend = i.intent.StaticObject(env, "ACTION_SEND", kString);
    i.extraSubject = i.intent.StaticObject(env, "EXTRA_SUBJECT", kString);
    i.extraTitle = i.intent.StaticObject(env, "EXTRA_TITLE", kString);
    i.extraText = i.intent.StaticObject(env, "EXTRA_TEXT", kString);
    i.activity = JavaClass(env, "android/app/Activity");
    i.startActivity = i.activity.Method(env, "startActivity", "(Landroid/content/Intent;)V");
    // Sharing needs both classes: Intent to build the request, Activity to start it.
    i.ok = i.intent.ok() && i.activity.ok();

    ContextIds& c = context_;
    c.context = JavaClass(env, "android/content/Context");
    c.getSystemService = c.context.Method(env, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    c.getPackageName = c.context.Method(env, "getPackageName", "()Ljava/lang/String;");
    c.vibratorService = c.context.StaticObject(env, "VIBRATOR_SERVICE", kString);
    c.connectivityService = c.context.StaticObject(env, "CONNECTIVITY_SERVICE", kString);
    c.ok = c.context.ok();

    VibratorIds& v = vibrator_;
    v.vibrator = JavaClass(env, "android/os/Vibrator");
    v.hasVibrator = v.vibrator.Method(env, "hasVibrator", "()Z");
    v.vibrate = v.vibrator.Method(env, "vibrate", "(Landroid/os/VibrationEffect;)V");
    v.effect = JavaClass(env, "android/os/VibrationEffect");
    v.createOneShot = v.effect.StaticMethod(env, "createOneShot", "(JI)Landroid/os/VibrationEffect;");
    v.defaultAmplitude = v.effect.StaticInt(env, "DEFAULT_AMPLITUDE", -1);
    // Includes c.ok because the vibrator service is fetched with the context ids, so the context
    // group has to be filled before this one. The network group below depends on it in the same
    // way.
    v.ok = c.ok && v.vibrator.ok() && v.effect.ok();

    NetworkIds& n = network_;
    n.manager = JavaClass(env, "android/net/ConnectivityManager");
    n.getActiveNetwork = n.manager.Method(env, "getActiveNetwork", "()Landroid/net/Network;");
    n.getNetworkCapabilities = n.manager.Method(env, "getNetworkCapabilities",
                                                "(Landroid/net/Network;)Landroid/net/NetworkCapabilities;");
    n.capabilities = JavaClass(env, "android/net/NetworkCapabilities");
    n.hasTransport = n.capabilities.Method(env, "hasTransport", "(I)Z");
    n.transportCellular = n.capabilities.StaticInt(env, "TRANSPORT_CELLULAR");
    n.ok = c.ok && n.manager.ok() && n.capabilities.ok();
}

// Builds a send intent, wraps it in a chooser and starts that from the activity; the first step
// that fails ends the attempt with Unavailable. ChooserOpened means that startActivity threw
// nothing, not that the user picked a target or sent the text.
ShareOutcome AndroidPlatform::Share(const ShareRequest& request) {
    Debug::Log("[share] " + request.text);
    const IntentIds& i = intent_;
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!i.ok || !env || !activity) {
        Debug::LogWarning("[share] the share chooser is not available");
        return ShareOutcome::Unavailable;
    }
    LocalFrame frame(env);
    if (!frame.ok()) return ShareOutcome::Unavailable;
    // Each builder call returns the intent itself; the result is a local reference the frame frees.
    jobject intent = env->NewObject(i.intent.get(), i.ctor);
    if (Failed(env, "new Intent")) return ShareOutcome::Unavailable;
    env->CallObjectMethod(intent, i.setAction, i.actionSend.get());
    if (Failed(env, "Intent.setAction")) return ShareOutcome::Unavailable;
    jstring type = NewJavaString(env, request.mimeType);
    if (Failed(env, "share type")) return ShareOutcome::Unavailable;
    env->CallObjectMethod(intent, i.setType, type);
    if (Failed(env, "Intent.setType")) return ShareOutcome::Unavailable;
    // Pointers spare copying the strings; request outlives the loop. An empty field is still
    // added, as an empty extra.
    const std::pair<jobject, const std::string*> extras[] = {
        {i.extraSubject.get(), &request.subject},
        {i.extraTitle.get(), &request.title},
        {i.extraText.get(), &request.text},
    };
    for (const auto& [key, value] : extras) {
        jstring text = NewJavaString(env, *value);
        if (Failed(env, "share extra")) return ShareOutcome::Unavailable;
        env->CallObjectMethod(intent, i.putExtra, key, text);
        if (Failed(env, "Intent.putExtra")) return ShareOutcome::Unavailable;
        // The intent holds its own reference to the string by now, so the local one can go before
        // the frame ends.
        env->DeleteLocalRef(text);
    }
    jstring chooserTitle = NewJavaString(env, request.chooserTitle);
    if (Failed(env, "chooser title")) return ShareOutcome::Unavailable;
    jobject chooser = env->CallStaticObjectMethod(i.intent.get(), i.createChooser, intent, chooserTitle);
    if (Failed(env, "Intent.createChooser")) return ShareOutcome::Unavailable;
    env->CallVoidMethod(activity, i.startActivity, chooser);
    if (Failed(env, "Activity.startActivity")) return ShareOutcome::Unavailable;
    return ShareOutcome::ChooserOpened;
}

// Durations of zero or less are dropped up front, since createOneShot throws on them.
void AndroidPlatform::Vibrate(int milliseconds) {
    const VibratorIds& v = vibrator_;
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!v.ok || !env || !activity || milliseconds <= 0) return;
    LocalFrame frame(env);
    if (!frame.ok()) return;
    jobject vibrator =
        env->CallObjectMethod(activity, context_.getSystemService, context_.vibratorService.get());
    if (Failed(env, "Context.getSystemService(vibrator)")) return;
    // getSystemService returns a plain Object, so its type is checked before Vibrator methods are
    // called on it. The null test is needed as well: JNI's IsInstanceOf answers true for a null
    // reference.
    if (!vibrator || !env->IsInstanceOf(vibrator, v.vibrator.get())) {
        Debug::Log("[vibrate] no vibrator");
        return;
    }
    // Failed is asked first because the returned value means nothing after an exception.
    const jboolean has = env->CallBooleanMethod(vibrator, v.hasVibrator);
    if (Failed(env, "Vibrator.hasVibrator") || !has) return;
    // The arguments pass through C varargs, which convert nothing to the Java signature: without
    // the cast an int would be read as a 64-bit long.
    jobject effect = env->CallStaticObjectMethod(v.effect.get(), v.createOneShot,
                                                 static_cast<jlong>(milliseconds), v.defaultAmplitude);
    if (Failed(env, "VibrationEffect.createOneShot")) return;
    env->CallVoidMethod(vibrator, v.vibrate, effect);
    // Nothing follows that depends on the outcome, so the answer is dropped, but the exception
    // check is still made.
    Failed(env, "Vibrator.vibrate");
}

// Keeps the name once Java has delivered it. An answer from inner_ is not kept, so a call made
// before the activity exists does not stop a later one from getting the real name.
std::string AndroidPlatform::packageId() const {
    if (packageId_) return *packageId_;
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!context_.ok || !env || !activity) return inner_.packageId();
    LocalFrame frame(env);
    if (!frame.ok()) return inner_.packageId();
    auto name = static_cast<jstring>(env->CallObjectMethod(activity, context_.getPackageName));
    if (Failed(env, "Context.getPackageName") || !name) return inner_.packageId();
    packageId_ = jni::ToUtf8(env, name);
    return *packageId_;
}

// Asks the system anew on every call, as the connection can change. A failed call goes to inner_,
// whereas a null network or null capabilities is a real answer: not reachable.
NetworkReachability AndroidPlatform::internetReachability() const {
    const NetworkIds& n = network_;
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!n.ok || !env || !activity) return inner_.internetReachability();
    LocalFrame frame(env);
    if (!frame.ok()) return inner_.internetReachability();
    jobject manager =
        env->CallObjectMethod(activity, context_.getSystemService, context_.connectivityService.get());
    if (Failed(env, "Context.getSystemService(connectivity)")) return inner_.internetReachability();
    if (!manager || !env->IsInstanceOf(manager, n.manager.get())) return inner_.internetReachability();
    jobject network = env->CallObjectMethod(manager, n.getActiveNetwork);
    if (Failed(env, "ConnectivityManager.getActiveNetwork")) return inner_.internetReachability();
    if (!network) return NetworkReachability::NotReachable;
    jobject capabilities = env->CallObjectMethod(manager, n.getNetworkCapabilities, network);
    if (Failed(env, "ConnectivityManager.getNetworkCapabilities")) return inner_.internetReachability();
    if (!capabilities) return NetworkReachability::NotReachable;
    // Only the cellular transport is tested; a network without it, such as Wi-Fi or Ethernet, is
    // reported as local area. This tells the kind of connection, not whether a server can be
    // reached.
    const jboolean cellular = env->CallBooleanMethod(capabilities, n.hasTransport, n.transportCellular);
    if (Failed(env, "NetworkCapabilities.hasTransport")) return inner_.internetReachability();
    return cellular ? NetworkReachability::ReachableViaCarrierDataNetwork
                    : NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
