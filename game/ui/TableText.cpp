#include "game/ui/TableText.h"

#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"

void TableText::Update() {
    // Looked up only once the table is there, so the wait logs nothing.
    if (!TableDataMgr::_DatText.GetData(key)) return;
    if (auto* label = gameObject().GetComponent<engine::Text>())
        label->setText(TableDataMgr::_DatText.GetText(key));
    setEnabled(false);
}
