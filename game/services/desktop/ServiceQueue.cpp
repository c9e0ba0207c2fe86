#include "game/services/desktop/ServiceQueue.h"

#include <algorithm>

void ServiceQueue::Post(float delaySeconds, std::function<void()> completion) {
    if (!completion) return;
    items_.push_back(Item{frame_, now_ + std::max(0.f, delaySeconds), nextOrder_++, std::move(completion)});
}

void ServiceQueue::Pump(std::uint64_t frame, double now) {
    frame_ = frame;
    now_ = now;
    // Take the due ones out first: a completion may post more, or pump nothing at all.
    std::vector<Item> due;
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
    // Posted during these runs: stamped with this frame, so they wait for the next one.
    for (Item& item : due) item.completion();
}
