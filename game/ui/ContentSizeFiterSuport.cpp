/*
 * Adds 0.1 to the element's x on every enable; the shifts add up, as nothing here undoes them.
 */
#include "game/ui/ContentSizeFiterSuport.h"

#include "engine/core/Transform.h"

void ContentSizeFiterSuport::OnEnable() {
    engine::Vector3 p = transform().position();
    p.x += 0.1f;
    transform().setPosition(p);
}
