#pragma once

#include "engine/core/Cloneable.h"
#include "game/ui/CollectionSlot.h"

// A slot of the character screen.
class CharacterUI_slot : public engine::Cloneable<CharacterUI_slot, CollectionSlot> {
public:
    SK_METHODS(CharacterUI_slot, OnClick)
};
