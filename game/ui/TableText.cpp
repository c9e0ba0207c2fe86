#include "game/ui/TableText.h"

#include "engine/ui/Text.h"
#include "game/data/TableDataMgr.h"

void TableText::Update() {
    // Asked without a lookup (which logs a miss) until the table holds the key.
    if (!TableDataMgr::_DatText.mDicData.count(key)) return;
    if (auto* label = gameObject().GetComponent<engine::Text>())
        label->setText(TableDataMgr::_DatText.GetText(key));
    setEnabled(false);
}
