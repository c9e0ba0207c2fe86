/*
 * Fills the four static tables once, guarded by a per-instance flag.
 */
#include "game/data/TableDataMgr.h"

void TableDataMgr::Load() {
    if (mIsLoaded) return;
    _DatText.Load();
    _DatObject.Load();
    _DatObjectEnchant.Load();
    _DatShop.Load();
    mIsLoaded = true;
}
