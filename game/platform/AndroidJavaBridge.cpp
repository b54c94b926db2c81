/*
 * Carries calls to SDL's activity over JNI and collects what Java sends back. CallActivity runs on
 * the caller's thread and returns a failure as text. In the other direction the exported native
 * function converts its three strings, Post queues them and TakeMessages empties the queue. The
 * mutex and the inbox are static because the native function has no bridge object to reach.
 */
#ifdef __ANDROID__
#include "game/platform/AndroidJavaBridge.h"

#include <utility>

#include <SDL.h>
#include <jni.h>

namespace sky {

std::mutex AndroidJavaBridge::mutex_;
std::vector<JavaMessage> AndroidJavaBridge::inbox_;

namespace {

// Takes a pending Java exception off the thread so the next JNI call works.
bool ClearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string ToString(JNIEnv* env, jstring s) {
    // A null Java string becomes an empty one, so the message is still queued.
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    // The copy must come before the release, after which chars is no longer valid.
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace

AndroidJavaBridge::AndroidJavaBridge() = default;
AndroidJavaBridge::~AndroidJavaBridge() = default;

std::string AndroidJavaBridge::CallActivity(const std::string& method, const std::string& argument) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return "no JNI environment on this thread";
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return "no current activity";
    std::string error;
    jclass cls = env->GetObjectClass(activity);
    jmethodID id = env->GetMethodID(cls, method.c_str(), "(Ljava/lang/String;)V");
    if (!id || ClearException(env)) {
        error = "the activity has no method void " + method + "(String)";
    } else {
        jstring arg = env->NewStringUTF(argument.c_str());
        if (!arg || ClearException(env)) {
            error = "the argument could not be made a Java string";
        } else {
            env->CallVoidMethod(activity, id, arg);
            if (ClearException(env)) error = "the Java method " + method + " threw";
            env->DeleteLocalRef(arg);
        }
    }
    // SDL hands out the activity as a new local reference, and a thread that does not return to
    // Java frees none by itself, so both references are deleted on success and failure alike.
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity);
    return error;
}

std::vector<JavaMessage> AndroidJavaBridge::TakeMessages() {
    std::lock_guard lock(mutex_);
    // Swapping the inbox out keeps the order of arrival and holds the lock only briefly, so
    // handlers run without blocking Java threads that post.
    return std::exchange(inbox_, {});
}

void AndroidJavaBridge::Post(JavaMessage message) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(message));
}

}  // namespace sky

// JNI finds this function by its symbol name, which spells out the Java package, class and method:
// renaming any of them means renaming it here.
extern "C" JNIEXPORT void JNICALL Java_com_skyhook_game_SkyhookActivity_nativeSendMessage(
    JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    sky::AndroidJavaBridge::Post({sky::ToString(env, object), sky::ToString(env, method), sky::ToString(env, text)});
}
#endif
