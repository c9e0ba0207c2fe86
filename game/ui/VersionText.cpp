/*
 * Fills the label once, on creation; without a text component nothing happens.
 */
#include "game/ui/VersionText.h"

#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

void VersionText::Awake() {
    if (auto* label = GetComponent<engine::Text>()) label->setText("Ver." + engine::Application::version());
}
