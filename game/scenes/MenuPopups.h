#pragma once

#include "engine/core/GameObject.h"

class ShareManager;

// The settings popup of the main menu, the run's pause popup, and the sharing manager with its notice.
// All start hidden.
class MenuPopups {
public:
    engine::GameObject* setting = nullptr;  // "PopupUI_Setting"
    engine::GameObject* pause = nullptr;    // "PopupUI_Pause", the run's paused panel
    ShareManager* share = nullptr;

    // The popups under `popups`; the share notice under `notices`, above everything.
    static MenuPopups Build(engine::GameObject* popups, engine::GameObject* notices);

private:
    static engine::GameObject* BuildSetting(engine::GameObject* parent);
    static engine::GameObject* BuildPause(engine::GameObject* parent);
    static ShareManager* BuildShare(engine::GameObject* notices);
};
