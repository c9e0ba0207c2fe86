/*
 * Copies the label's text and enabled state to its shadow, writing only differences.
 */
#include "game/scenes/TextShadow.h"

#include "engine/ui/Text.h"

void TextShadow::LateUpdate() {
    if (!source || !shadow) return;
    if (shadow->text() != source->text()) shadow->setText(source->text());
    if (shadow->enabled() != source->enabled()) shadow->setEnabled(source->enabled());
}
