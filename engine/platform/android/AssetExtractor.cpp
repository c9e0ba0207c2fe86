/*
 * Copies the APK's packaged files into a folder of plain files and tells whether that copy still
 * matches the install. Extract finds the app's files directory and passes a folder under it, with
 * the stamp from InstallStamp, to ExtractTo, which returns at once when the stored stamp matches.
 * Otherwise a Copier walks the asset tree into a sibling folder, which takes the target's name
 * once the walk has succeeded. Any Java exception is cleared before the next JNI call that could
 * be upset by it, and becomes a false or empty answer.
 */
#include "engine/platform/android/AssetExtractor.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaError.h"
#include "engine/platform/android/JavaStrings.h"
#include "engine/platform/android/JavaVm.h"
#include "engine/platform/android/LocalFrame.h"

namespace fs = std::filesystem;

namespace engine::jni {
namespace {

// The top folder has depth 0, so folders up to 16 levels below it are copied; one at depth 17
// fails the whole copy instead of being skipped.
constexpr int kMaxDepth = 16;
// Upper limit of one read, in bytes: 65536. A read may return fewer, so the copy loop goes by the
// count it gets back.
constexpr jsize kChunk = 64 * 1024;

// The copy's classes are kept beside the method ids because an id is valid only while its class
// stays loaded.
struct Ids {
    JavaClass context, assets, stream;
    jmethodID getAssets = nullptr, list = nullptr, open = nullptr, read = nullptr, close = nullptr;
    bool ok = false;
};

// No id is checked here: a failed Method call marks its class as not ok, and one on a class that
// was not found returns null. The three ok() flags therefore cover all five ids.
Ids Lookup(JNIEnv* env) {
    Ids i;
    i.context = JavaClass(env, "android/content/Context");
    i.getAssets = i.context.Method(env, "getAssets", "()Landroid/content/res/AssetManager;");
    i.assets = JavaClass(env, "android/content/res/AssetManager");
    i.list = i.assets.Method(env, "list", "(Ljava/lang/String;)[Ljava/lang/String;");
    i.open = i.assets.Method(env, "open", "(Ljava/lang/String;)Ljava/io/InputStream;");
    i.stream = JavaClass(env, "java/io/InputStream");
    i.read = i.stream.Method(env, "read", "([B)I");
    i.close = i.stream.Method(env, "close", "()V");
    i.ok = i.context.ok() && i.assets.ok() && i.stream.ok();
    return i;
}

// A name the asset manager listed: one plain path element, never one that climbs or roots a path.
bool PlainName(const std::string& name) {
    // "a..b.png" passes, while "..", "x/y" and an empty name do not, so target / name stays
    // directly inside target.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Walks the tree depth first and stops at the first failure, leaving what it has written for the
// caller to remove. The ids and the manager reference are borrowed and must outlive it.
class Copier {
public:
    Copier(JNIEnv* env, const Ids& ids, jobject manager) : env_(env), ids_(ids), manager_(manager) {}

    // Copies the folder at path (relative to the assets, "" for the top) into target.
    bool Folder(const std::string& path, const fs::path& target, int depth) {
        if (depth > kMaxDepth) return Fail("folders nested too deep at " + path);
        LocalFrame frame(env_);
        std::vector<std::string> names;
        if (!List(path, names)) return false;
        std::error_code ec;
        fs::create_directories(target, ec);
        if (ec) return Fail("cannot make " + target.string() + ": " + ec.message());
        for (const std::string& name : names) {
            if (!PlainName(name)) {
                Debug::LogWarning("[assets] skipped the odd name \"" + name + "\"");
                continue;
            }
            const std::string child = path.empty() ? name : path + "/" + name;
            std::vector<std::string> inside;
            // Each child is listed to tell a folder from a file, so a subfolder is listed twice:
            // here, and again when Folder enters it.
            if (!List(child, inside)) return false;
            // The asset manager lists a file as a folder with nothing in it.
            const bool ok =
                inside.empty() ? File(child, target / name) : Folder(child, target / name, depth + 1);
            if (!ok) return false;
        }
        return true;
    }

    int files() const { return files_; }

private:
    bool Fail(const std::string& why) {
        Debug::LogWarning("[assets] " + why);
        return false;
    }

    // Appends to names, so callers pass an empty vector. A null array counts as an empty listing,
    // not as a failure.
    bool List(const std::string& path, std::vector<std::string>& names) {
        LocalFrame frame(env_);
        jstring where = NewJavaString(env_, path);
        if (Failed(env_, "asset path")) return false;
        auto array = static_cast<jobjectArray>(env_->CallObjectMethod(manager_, ids_.list, where));
        if (Failed(env_, "AssetManager.list")) return Fail("cannot list \"" + path + "\"");
        const jsize n = array ? env_->GetArrayLength(array) : 0;
        for (jsize k = 0; k < n; ++k) {
            auto name = static_cast<jstring>(env_->GetObjectArrayElement(array, k));
            if (Failed(env_, "AssetManager.list")) return false;
            names.push_back(ToUtf8(env_, name));
            // Dropped on each turn, so a folder with thousands of names does not pile up local
            // references until the frame ends.
            env_->DeleteLocalRef(name);
        }
        return true;
    }

    bool File(const std::string& path, const fs::path& target) {
        LocalFrame frame(env_);
        jstring name = NewJavaString(env_, path);
        if (Failed(env_, "asset path")) return false;
        jobject in = env_->CallObjectMethod(manager_, ids_.open, name);
        std::string why;
        if (Cleared(env_, &why)) {
            // An empty folder cannot be opened: it holds nothing to copy.
            if (why.rfind("java.io.FileNotFoundException", 0) == 0) return true;
            return Fail("cannot open \"" + path + "\": " + why);
        }
        jbyteArray buffer = env_->NewByteArray(kChunk);
        if (Failed(env_, "asset buffer")) return false;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        std::vector<jbyte> bytes(static_cast<size_t>(kChunk));
        // A target that could not be opened skips the loop but still reaches the close of the Java
        // stream below; the write check after it then reports the failure.
        bool ok = static_cast<bool>(out);
        while (ok) {
            const jint n = env_->CallIntMethod(in, ids_.read, buffer);
            if (Cleared(env_, &why)) {
                ok = Fail("cannot read \"" + path + "\": " + why);
                break;
            }
            // InputStream.read gives -1 at the end of the stream. A file of 150000 bytes read in
            // full chunks arrives as 65536, 65536 and 18928, then -1.
            if (n < 0) break;
            env_->GetByteArrayRegion(buffer, 0, n, bytes.data());
            out.write(reinterpret_cast<const char*>(bytes.data()), n);
            ok = static_cast<bool>(out);
        }
        // Reached after a read error too; the exception was cleared in the loop, so this call is
        // allowed. An error from close itself is logged and does not fail the copy.
        env_->CallVoidMethod(in, ids_.close);
        Failed(env_, "InputStream.close");
        out.close();
        // Closing flushes the last buffered bytes, so a full storage may show up only here, after
        // every write seemed to succeed.
        if (!out) return Fail("cannot write " + target.string());
        if (ok) ++files_;
        return ok;
    }

    JNIEnv* env_;
    const Ids& ids_;
    jobject manager_;
    int files_ = 0;
};

// A missing folder or stamp file reads as an empty string.
std::string ReadStamp(const fs::path& folder) {
    std::ifstream in(folder / AssetExtractor::kStampFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool AssetExtractor::ExtractTo(const std::string& folder, const std::string& stamp) {
    const fs::path target(folder);
    // An empty stamp never counts as a match, or a folder without a stamp file would pass for a
    // finished copy. With an empty stamp the copy is made on every call.
    if (!stamp.empty() && ReadStamp(target) == stamp) return true;
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!env || !activity) return false;
    LocalFrame frame(env);
    const Ids ids = Lookup(env);
    if (!ids.ok) return false;
    jobject manager = env->CallObjectMethod(activity, ids.getAssets);
    if (Failed(env, "Context.getAssets") || !manager) return false;

    // A sibling of the target: "/f/assets" is built in "/f/assets.partial", so the rename stays
    // within one parent folder. Leftovers of an earlier run are removed first, so they cannot mix
    // with the new files.
    const fs::path aside = target.string() + ".partial";
    std::error_code ec;
    fs::remove_all(aside, ec);
    Copier copier(env, ids, manager);
    bool ok = copier.Folder("", aside, 0);
    if (ok) {
        // Written after the last file and inside the folder being built, so a stamp never appears
        // beside a half-finished walk.
        std::ofstream(aside / kStampFile) << stamp;
        fs::remove_all(target, ec);
        // A rename cannot replace a folder that still has files in it. If the removal above fell
        // short, the error shows up here, in the ec that is tested next.
        fs::rename(aside, target, ec);
        if (ec) {
            Debug::LogWarning("[assets] cannot put the copy in place: " + ec.message());
            ok = false;
        }
    }
    if (!ok) {
        fs::remove_all(aside, ec);
        return false;
    }
    Debug::Log("[assets] " + std::to_string(copier.files()) + " files copied to " + folder);
    return true;
}

std::string AssetExtractor::InstallStamp() {
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!env || !activity) return {};
    LocalFrame frame(env);
    JavaClass context(env, "android/content/Context");
    jmethodID getManager = context.Method(env, "getPackageManager", "()Landroid/content/pm/PackageManager;");
    jmethodID getName = context.Method(env, "getPackageName", "()Ljava/lang/String;");
    JavaClass manager(env, "android/content/pm/PackageManager");
    jmethodID getInfo =
        manager.Method(env, "getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;");
    JavaClass info(env, "android/content/pm/PackageInfo");
    jfieldID updated = info.ok() ? env->GetFieldID(info.get(), "lastUpdateTime", "J") : nullptr;
    // Failed comes first so that a NoSuchFieldError is cleared before returning. The ok() tests
    // cover the method ids, which must not be null in the calls below.
    if (Failed(env, "PackageInfo.lastUpdateTime") || !updated || !context.ok() || !manager.ok()) return {};
    jobject packages = env->CallObjectMethod(activity, getManager);
    if (Failed(env, "Context.getPackageManager") || !packages) return {};
    jobject name = env->CallObjectMethod(activity, getName);
    if (Failed(env, "Context.getPackageName")) return {};
    jobject package = env->CallObjectMethod(packages, getInfo, name, 0);
    if (Failed(env, "PackageManager.getPackageInfo") || !package) return {};
    const jlong time = env->GetLongField(package, updated);
    // The number is used only as text to compare for equality: any change, even to a smaller
    // value, leads to a new copy.
    return std::to_string(time);
}

std::string AssetExtractor::Extract() {
    JNIEnv* env = JavaVm::Env();
    jobject activity = JavaVm::activity();
    if (!env || !activity) return {};
    LocalFrame frame(env);
    JavaClass context(env, "android/content/Context");
    jmethodID getFilesDir = context.Method(env, "getFilesDir", "()Ljava/io/File;");
    JavaClass file(env, "java/io/File");
    jmethodID absolute = file.Method(env, "getAbsolutePath", "()Ljava/lang/String;");
    if (!context.ok() || !file.ok()) return {};
    jobject dir = env->CallObjectMethod(activity, getFilesDir);
    if (Failed(env, "Context.getFilesDir") || !dir) return {};
    auto path = static_cast<jstring>(env->CallObjectMethod(dir, absolute));
    if (Failed(env, "File.getAbsolutePath")) return {};
    const std::string folder = ToUtf8(env, path) + "/assets";
    // An empty stamp from InstallStamp is not an error here: ExtractTo then copies without
    // comparing.
    if (!ExtractTo(folder, InstallStamp())) {
        Debug::LogError("[assets] the packaged assets could not be copied to " + folder);
        return {};
    }
    return folder;
}

}  // namespace engine::jni
