#pragma once

#include <cstdint>

// Screen identifiers: 1 to 5 are normal screens (at most one open), 6 and up are popups that toggle.
enum class eUI_Category : int32_t {
    None = 0,
    UI_Character = 1,
    UI_Projectile = 2,
    UI_Shop = 3,
    UI_Revive = 4,
    UI_GameOver = 5,
    PopupUI_Start = 6,
    PopupUI_Setting = 7,
    PopupUI_Purchase = 8,
    PopupUI_Confirm = 9,
    End = 10,
};

inline bool IsNormalUI(eUI_Category id) {
    return static_cast<int32_t>(id) <= 5;
}
