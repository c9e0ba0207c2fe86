/*
 * Applies the equipped character and projectile once at start. It scans the owned objects for the
 * two resource names, loads the atlas, then swaps the sprite and the bullet template. A name that
 * was not found leaves the present look in place and is logged.
 */
#include "game/run/PlayerSkin.h"

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/TableDataMgr.h"
#include "game/data/UserData.h"
#include "game/run/GLog.h"
#include "game/run/Shoot.h"

using namespace engine;

void PlayerSkin::Start() {
    std::string characterIcon;
    std::string projectileIcon;
    if (auto* user = UserData::Instance()) {
        for (const auto& [key, info] : user->dicHasObjectInfo) {
            if (!info.mEquip) continue;
            const TData_Object* record = TableDataMgr::_DatObject.GetData(info.mKey_Object);
            if (!record) continue;
            // If several equipped objects share a type, the last one visited wins.
            if (record->type == 1) projectileIcon = record->icon_resource;
            if (record->type == 2) characterIcon = record->icon_resource;
        }
    }
    // Must come before ChangePlayerSkin, which does nothing without an atlas.
    mAtlas = SpriteAtlas::Load("UI/Atlas/atlas_object");
    if (!characterIcon.empty())
        ChangePlayerSkin(characterIcon);
    else
        GLog::Log("[PlayerSkin] No equipped character");
    if (!projectileIcon.empty())
        ChangeBulletSkin(projectileIcon);
    else
        GLog::Log("[PlayerSkin] No equipped projectile");
}

void PlayerSkin::ChangePlayerSkin(const std::string& sprName) {
    if (!sprPlayerSkin || !mAtlas) return;
    sprPlayerSkin->setSprite(mAtlas->GetSprite(sprName));
}

void PlayerSkin::ChangeBulletSkin(const std::string& prefName) {
    GameObject* tmpl = Resources::LoadTemplate("Object/Bullet/" + prefName);
    if (!tmpl) {
        GLog::Log("[PlayerSkin] No bullet template Object/Bullet/" + prefName);
        return;
    }
    // Shoot passes this template to the pool for each shot, so the change affects later shots, not
    // bullets already in flight.
    if (shoot) shoot->bullet = tmpl;
}
