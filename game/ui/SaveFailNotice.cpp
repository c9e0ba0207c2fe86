#include "game/ui/SaveFailNotice.h"

#include "game/data/UserData.h"
#include "game/run/GLog.h"

void SaveFailNotice::Update() {
    if (!notice) return;
    UserData* user = user_.get();
    if (!user && !Singleton<UserData>::m_ShuttingDown) {
        user = UserData::Instance();
        user_ = engine::ObjectRef<UserData>(user);
    }
    if (!user || !user->TakeSaveFailureNotice()) return;
    GLog::Log("[Save] told the player that progress cannot be saved");
    // Off and on again, so a notice still showing starts its fade afresh.
    notice->SetActive(false);
    notice->SetActive(true);
}
