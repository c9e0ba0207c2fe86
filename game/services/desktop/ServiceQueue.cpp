#include "game/services/desktop/ServiceQueue.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

void ServiceQueue::Post(float delaySeconds, std::function<void()> completion) {
    if (!completion) return;
    items_.push_back(Item{frame_, now_ + std::max(0.f, delaySeconds), nextOrder_++, std::move(completion)});
}

void ServiceQueue::Deliver(Item& item) {
    if (tap_.delivered) tap_.delivered(item.order, NameOf(item.completion));
    item.completion();
}

void ServiceQueue::Pump(std::uint64_t frame, double now) {
    frame_ = frame;
    now_ = now;
    // Take the due ones out first: a completion may post more, or pump nothing at all.
    std::vector<Item> due;
    if (tap_.plan) {
        std::vector<std::uint64_t> orders;
        tap_.plan(frame, orders);
        for (const std::uint64_t order : orders) {
            auto it =
                std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.order == order; });
            if (it == items_.end()) {
                if (tap_.missing) tap_.missing(order);
                continue;
            }
            due.push_back(std::move(*it));
            items_.erase(it);
        }
    } else {
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->afterFrame < frame && it->dueAt <= now + 1e-6) {
                due.push_back(std::move(*it));
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
        std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
            return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
        });
    }
    // Posted during these runs: stamped with this frame, so they wait for the next one.
    for (Item& item : due) Deliver(item);
}

std::string ServiceQueue::NameOf(const std::function<void()>& completion) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(completion.target_type().name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return "?";
    // A lambda's type is named after the function it was written in, "Class::Method(params)::{lambda}"
    // (the parameters and the lambda's own part differ between compilers): keep the function's name.
    std::string name = demangled.get();
    for (const std::string anonymous : {"(anonymous namespace)::", "{anonymous}::"})
        for (size_t at; (at = name.find(anonymous)) != std::string::npos;) name.erase(at, anonymous.size());
    const size_t paren = name.find('(');
    if (paren == std::string::npos || paren == 0) return "?";
    name.resize(paren);
    return name;
}
