#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"

class UserData;

// Tells the player that progress cannot be saved, once each time saving starts to fail (the record keeps
// trying at every save point): shows `notice`, which fades away by itself, when the record has a
// failure it has not told yet.
class SaveFailNotice : public engine::Cloneable<SaveFailNotice> {
public:
    engine::GameObject* notice = nullptr;

    void Update() override;

private:
    engine::ObjectRef<UserData> user_;
};
