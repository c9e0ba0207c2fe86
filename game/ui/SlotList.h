#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Transform.h"
#include "game/run/GLog.h"

// The entries of a list screen, made lazily from a slot template and kept for reuse: entry k is made
// the first time it is asked for (a copy of the template under the given container, at the container's
// origin and scale 1) and handed out again on every later refresh. An entry whose object was destroyed
// is made again.
template <class Slot>
class SlotList {
public:
    explicit SlotList(std::string templatePath) : templatePath_(std::move(templatePath)) {}

    // Entry k, or nullptr when it was not made yet.
    Slot* Get(std::size_t k) const { return k < slots_.size() ? slots_[k].get() : nullptr; }

    // Entry k, made under `container` when there is none; nullptr (logged) without a template or a
    // slot component on it.
    Slot* Acquire(std::size_t k, engine::Transform& container) {
        if (Slot* slot = Get(k)) return slot;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(templatePath_);
        if (!tmpl) {
            GLog::Log("[SlotList] No slot template at " + templatePath_);
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*tmpl, &container);
        copy->transform().setLocalPosition({0.f, 0.f, 0.f});
        copy->transform().setLocalScale({1.f, 1.f, 1.f});
        Slot* slot = copy->GetComponent<Slot>();
        if (!slot) {
            GLog::Log("[SlotList] The template at " + templatePath_ + " has no slot component");
            engine::Destroy(copy);
            return nullptr;
        }
        if (slots_.size() <= k) slots_.resize(k + 1);
        slots_[k] = slot;
        return slot;
    }

    // Sets entry k's object inactive, if it was made.
    void Hide(std::size_t k) {
        if (Slot* slot = Get(k)) slot->gameObject().SetActive(false);
    }

    std::size_t size() const { return slots_.size(); }

private:
    std::string templatePath_;
    std::vector<engine::ObjectRef<Slot>> slots_;
};
