/*
 * Runs the dependency check on a real worker thread, which can be parked on a condition variable
 * until the test releases it, then hands the configured result to the completion on that thread.
 * Logged events are stored raw and turned into comparable spends on request. Set the result and
 * the hold before starting a check, and join before reading what the worker wrote.
 */
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/services/AnalyticsSdk.h"

// Analytics under a test's control: records every event and switch; the dependency check completes on
// a worker thread of its own (released at once unless the test holds it) with checkResult.
class FakeAnalyticsSdk : public AnalyticsSdk {
public:
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };
    struct Spend {
        std::string itemName;
        std::string currencyName;
        std::int64_t value;
        bool operator==(const Spend&) const = default;
    };

    DependencyStatus checkResult = DependencyStatus::Available;
    bool holdCheck = false;  // the worker waits for Release()
    std::atomic<bool> collectionEnabled{false};
    std::atomic<int> collectionSwitches{0};
    std::vector<Event> events;
    int checks = 0;

    ~FakeAnalyticsSdk() override {
        // Releasing comes first, since joining a held worker would block forever; destroying a
        // still joinable std::thread would terminate the program.
        Release();
        Join();
    }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) override {
        ++checks;
        // Waits out an earlier check before its thread object is reused, so a held one must be
        // released before asking again.
        Join();
        worker = std::thread([this, completion = std::move(completion)] {
            {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait(lock, [this] { return !holdCheck || open; });
            }
            workerId = std::this_thread::get_id();
            // Called after the lock's scope ends, so the completion may itself call Release.
            completion(checkResult);
        });
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        collectionEnabled = enabled;
        ++collectionSwitches;
    }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override {
        events.push_back({name, parameters});
    }

    // Lets a held check complete.
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Stays true from here on, so later checks are not held even with holdCheck set.
            open = true;
        }
        released.notify_all();
    }
    void Join() {
        if (worker.joinable()) worker.join();
    }
    std::thread::id completionThread() const { return workerId; }

    // The currency-spent events, by their three parameters.
    std::vector<Spend> spends() const {
        std::vector<Spend> out;
        for (const Event& e : events) {
            if (e.name != kEventSpendVirtualCurrency) continue;
            // Value-initialised, so a parameter the event lacks reads as an empty string or 0: an
            // event carrying only a value of 5 gives {"", "", 5}.
            Spend s{};
            for (const Parameter& p : e.parameters) {
                if (p.name == kParameterItemName) s.itemName = std::get<std::string>(p.value);
                if (p.name == kParameterVirtualCurrencyName) s.currencyName = std::get<std::string>(p.value);
                if (p.name == kParameterValue) s.value = std::get<std::int64_t>(p.value);
            }
            out.push_back(s);
        }
        return out;
    }

private:
    std::thread worker;
    std::thread::id workerId;
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
};
