#pragma once

#include "engine/core/Cloneable.h"
#include "engine/core/Routine.h"
#include "engine/platform/ShareRequest.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Recommends the game: the share buttons hand "Skorbit!!" and the link to the game's store page to the
// device's share sheet. The share runs at the end of the frame of the press and learns nothing of what
// the player then does. A desktop, which has no share sheet, copies the text to the clipboard; `notice`
// then says so for a moment.
class ShareManager : public engine::Cloneable<ShareManager> {
public:
    // The latest ShareManager created; each new one replaces an earlier one.
    static ShareManager* Instance();

    engine::GameObject* notice = nullptr;  // a short message over the screens
    engine::Text* noticeText = nullptr;
    float noticeSeconds = 2.5f;  // unscaled, so it also goes away over a paused run

    void Awake() override;
    void OnDestroy() override;

    // Starts the share and returns at once; two presses in one frame share twice.
    void OnShareSimpleText();

    // The content: subject and title "Skorbit!!", the store link of this app, chooser "Share Via".
    static engine::ShareRequest SimpleText();

    SK_METHODS(ShareManager, OnShareSimpleText)

private:
    engine::Routine Co_ShareSimpleText();
    engine::Routine Co_Notice();
    void ShowNotice(engine::ShareOutcome outcome);

    static ShareManager* instance;
    engine::Coroutine noticeRoutine_;
};
