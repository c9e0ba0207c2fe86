#pragma once
// Timed routines as C++20 coroutines, owned by the behaviour that starts them:
//   engine::Routine Co_Load() {
//       co_await engine::WaitForSeconds(1);      // scaled game time; frozen at time scale 0
//       co_await engine::NextFrame();            // after the next frame's Update
//       co_await engine::EndOfFrame();           // after this frame's render
//       co_await engine::WaitForSecondsRealtime(2);
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await Co_Other();                     // runs Co_Other to its end first
//   }
//   StartCoroutine(Co_Load());                   // runs to the first wait at once
// A routine stops (its frame is destroyed at its current wait) when it is stopped, when its owner's
// object goes inactive, or when the owner is destroyed. Waits other than EndOfFrame resume in the
// frame's coroutine phase (after Update and due delayed calls), never in the frame they were made in.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Routine };

// Names one started routine; empty when StartCoroutine refused to start it.
struct Coroutine {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
        uint64_t frame = 0;
        uint32_t awaited = 0;  // routine id for WaitKind::Routine
        std::function<bool()> until;
        Behaviour* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine starts it under the awaiting routine's owner and resumes once it has ended.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits until an already started routine has ended (at once if it is not running).
struct WaitForCoroutine {
    Coroutine coroutine;
    explicit WaitForCoroutine(Coroutine c) : coroutine(c) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
