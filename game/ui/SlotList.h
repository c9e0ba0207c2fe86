#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "game/run/GLog.h"

// The entries of a list screen, made lazily from a registered slot template and reused: slot i always
// shows the list's i-th entry, a longer list makes the missing slots, a shorter one hides the surplus.
// Slots are never destroyed. A slot class with a `Bind()` gets it called once, right after its copy is
// made, to find its parts (copies of a template still point at the template's parts until then).
template <class Slot>
class SlotList {
public:
    // The slot at `index` (at most size()): the one made before, or a new copy of the template at
    // `templatePath` under `parent`, at local position 0 and scale 1. nullptr, logged, when the template
    // is missing or has no Slot component.
    Slot* At(std::size_t index, std::string_view templatePath, engine::Transform* parent) {
        if (index < slots_.size())
            if (Slot* slot = slots_[index].get()) return slot;
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(templatePath);
        if (!tmpl) {
            GLog::Log("[SlotList] No slot template at " + std::string(templatePath));
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*tmpl, parent, false);
        if (!copy) return nullptr;
        copy->transform().setLocalPosition({0.f, 0.f, 0.f});
        copy->transform().setLocalScale({1.f, 1.f, 1.f});
        Slot* slot = copy->GetComponent<Slot>();
        if (!slot) {
            GLog::Log("[SlotList] The template at " + std::string(templatePath) + " has no slot component");
            engine::Destroy(copy);
            return nullptr;
        }
        if constexpr (requires { slot->Bind(); }) slot->Bind();
        if (index < slots_.size())
            slots_[index] = slot;
        else
            slots_.emplace_back(slot);
        return slot;
    }

    // Sets every slot from `index` on inactive.
    void HideFrom(std::size_t index) {
        for (std::size_t i = index; i < slots_.size(); ++i)
            if (Slot* slot = slots_[i].get()) slot->gameObject().SetActive(false);
    }

    std::size_t size() const { return slots_.size(); }
    // The slot at `index`, or nullptr when there is none (or it was destroyed with its screen).
    Slot* operator[](std::size_t index) const {
        return index < slots_.size() ? slots_[index].get() : nullptr;
    }

private:
    std::vector<engine::ObjectRef<Slot>> slots_;
};
