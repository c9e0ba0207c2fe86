#pragma once

#include "engine/core/Cloneable.h"

class AtlasImage;

// The run's pause popup (shown and hidden by the run controller): the music and sound switches, home,
// resume, and retry, which starts a new run at once. The switches are kept in the preferences with
// their next save; this popup does not save them itself.
class PopupUI_Pause : public engine::Cloneable<PopupUI_Pause> {
public:
    AtlasImage* imgMusic = nullptr;
    AtlasImage* imgSound = nullptr;
    AtlasImage* imgHome = nullptr;
    AtlasImage* imgRetry = nullptr;
    AtlasImage* imgPlay = nullptr;
    bool mIsChange = false;

    void OnEnable() override;

    void OnClick_Music();
    void Onclick_EFSound();
    void OnClick_Home();
    void OnClick_Retry();
    void OnClick_Play();
    void OnClick_Close();

    SK_METHODS(PopupUI_Pause, OnClick_Music, Onclick_EFSound, OnClick_Home, OnClick_Retry, OnClick_Play,
               OnClick_Close)
};
