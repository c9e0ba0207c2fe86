#pragma once

// Effect sounds that buttons play by identifier.
enum class eEffSound : int {
    ButtonClick = 0,
    Token = 1,
    Score = 2,
    Death = 3,
    SkinSwitch = 4,
    NotEnoughtToken = 5,
};
