#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The completions of the desktop stand-ins, delivered on the frame loop's thread: never inside the call
// that asked, at the earliest in the next frame, and not before their delay (real seconds, unaffected by
// the game's time scale) has passed. Pump runs them once a frame; completions posted while it runs wait
// for a later frame.
class ServiceQueue {
public:
    // A session recorder or player in between. `delivered` hears of each completion as it runs: its
    // number in the order of posting and the code that posted it (NameOf). A `plan`, when set, chooses
    // the completions each pump runs, in its order, instead of their delays; `missing` hears of those it
    // names that are not waiting (never posted, or run already).
    struct Tap {
        std::function<void(std::uint64_t order, const std::string& name)> delivered;
        std::function<void(std::uint64_t frame, std::vector<std::uint64_t>& orders)> plan;
        std::function<void(std::uint64_t order)> missing;
    };

    void Post(float delaySeconds, std::function<void()> completion);
    // Runs what is due at this frame and this real time.
    void Pump(std::uint64_t frame, double now);
    // The frame and time that Post measures from (the last pump's, until the first pump).
    void SetClock(std::uint64_t frame, double now) {
        frame_ = frame;
        now_ = now;
    }
    std::size_t size() const { return items_.size(); }
    void Clear() { items_.clear(); }
    void SetTap(Tap tap) { tap_ = std::move(tap); }

    // "Class::Method" of the code whose lambda the completion is (the same from every compiler), or "?".
    static std::string NameOf(const std::function<void()>& completion);

private:
    struct Item {
        std::uint64_t afterFrame;
        double dueAt;
        std::uint64_t order;
        std::function<void()> completion;
    };
    void Deliver(Item& item);

    std::vector<Item> items_;
    std::uint64_t frame_ = 0;
    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    Tap tap_;
};
