#pragma once
// Requests waiting for a Java listener's answer, by the number the listener was made with. The answer
// runs (once) when the listener's call reaches the frame loop; one whose owner has gone (Forget: the
// bridge was destroyed) or that was answered already is dropped, so a late or repeated call from Java
// can never reach freed state. A request whose answer never comes stays until Forget. Frame loop's
// thread only.

#include <jni.h>

#include <cstddef>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace engine::jni {

template <class... Args>
class PendingAnswers {
public:
    using Answer = std::function<void(Args...)>;

    jlong Add(const void* owner, Answer answer) {
        const jlong token = ++next_;
        waiting_.emplace(token, Entry{owner, std::move(answer)});
        return token;
    }
    // False when nobody waits on token.
    bool Deliver(jlong token, Args... args) {
        auto it = waiting_.find(token);
        if (it == waiting_.end()) return false;
        Answer answer = std::move(it->second.answer);
        waiting_.erase(it);
        if (answer) answer(std::forward<Args>(args)...);
        return true;
    }
    // Drops one request whose answer will not come (its listener could not be handed over).
    void Drop(jlong token) { waiting_.erase(token); }
    void Forget(const void* owner) {
        for (auto it = waiting_.begin(); it != waiting_.end();)
            it = it->second.owner == owner ? waiting_.erase(it) : std::next(it);
    }
    std::size_t size(const void* owner) const {
        std::size_t n = 0;
        for (const auto& [token, entry] : waiting_) n += entry.owner == owner;
        return n;
    }

private:
    struct Entry {
        const void* owner;
        Answer answer;
    };
    std::unordered_map<jlong, Entry> waiting_;
    jlong next_ = 0;
};

}  // namespace engine::jni
