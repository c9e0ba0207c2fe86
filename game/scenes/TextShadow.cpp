/*
 * Copies a label's text, enabled flag and scale onto its shadow and outline labels in each
 * LateUpdate, writing only values that differ; position and colour are not followed, and null
 * copies are skipped.
 */
#include "game/scenes/TextShadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {

void Follow(const engine::Text& source, engine::Text* copy) {
    if (!copy) return;
    if (copy->text() != source.text()) copy->setText(source.text());
    if (copy->enabled() != source.enabled()) copy->setEnabled(source.enabled());
    const engine::Vector3 scale = source.transform().localScale();
    if (copy->transform().localScale() != scale) copy->transform().setLocalScale(scale);
}

}  // namespace

void TextShadow::LateUpdate() {
    if (!source) return;
    Follow(*source, shadow);
    for (engine::Text* copy : outline) Follow(*source, copy);
}
