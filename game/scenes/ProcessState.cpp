/*
 * Clears the game's static state one value at a time, so that a second game in the same process
 * does not inherit the first one's. The singletons' shutdown flags are lowered first, then
 * settings, tables, callbacks and the counters of single screens follow.
 */
#include "game/scenes/ProcessState.h"

#include "game/data/GUtil.h"
#include "game/data/Globals.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/ColorManager.h"
#include "game/run/GameManager.h"
#include "game/run/MemoryPool.h"
#include "game/run/ScoreManager.h"
#include "game/services/AudioManager.h"
#include "game/services/FcmMgr.h"
#include "game/services/GPGSMgr.h"
#include "game/services/StartScene.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/ReviveUI.h"

namespace {

// The fold expression clears the flag for each listed type in turn. It touches only the flag and
// neither creates nor destroys an instance.
template <class... T>
void Unquit() {
    ((Singleton<T>::m_ShuttingDown = false), ...);
}

}  // namespace

void ResetProcessState() {
    // Every Singleton<T> of the game.
    Unquit<TableDataMgr, UserData, Globals, MemoryPool, GameManager, ScoreManager, ColorManager, AudioManager,
           GPGSMgr, FcmMgr>();
    Globals::ResetToDefaults();  // the settings' own statics
    TableDataMgr::_DatText = {};
    TableDataMgr::_DatObject = {};
    TableDataMgr::_DatObjectEnchant = {};
    TableDataMgr::_DatShop = {};
    // Drops handlers left by the previous game, which could refer to objects that are gone.
    GUtil::onShootPower = nullptr;
    GUtil::onShootSpeed = nullptr;
    UserData::lastSaveTime = 0;
    StartScene::isLoadComplete = false;
    GameOverUI::newBestScore = false;
    // A static added to one of these classes has to be reset here too, or its value carries over
    // into the next game.
    GameOverUI::sGameOverCount = 0;
    GameOverUI::sIsUsedGold2x = false;
    GameOverUI::firstad = false;
    ReviveUI::InitRevive();  // mReviveCount, mConsumeGem
    MainUI::sLastWatchingAds = 0;
}
