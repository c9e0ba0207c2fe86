#pragma once

#include "engine/core/Cloneable.h"
#include "game/data/TableData_Object.h"
#include "game/data/TableData_Object_Enchant.h"
#include "game/data/TableData_Shop.h"
#include "game/data/TableData_Text.h"
#include "game/run/Singleton.h"

// Holds the four content tables for the whole process; the boot loads them once.
class TableDataMgr : public engine::Cloneable<TableDataMgr, Singleton<TableDataMgr>> {
public:
    static inline TableData_Text _DatText;
    static inline TableData_Object _DatObject;
    static inline TableData_Object_Enchant _DatObjectEnchant;
    static inline TableData_Shop _DatShop;

    bool mIsLoaded = false;

    // Text, object, object enchant, shop, in this order; a table that fails does not stop the others.
    // Does nothing once this instance has loaded.
    void Load();
};
