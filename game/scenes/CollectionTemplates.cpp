#include "game/scenes/CollectionTemplates.h"

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/ui/AtlasImage.h"
#include "game/ui/CharacterUI_slot.h"
#include "game/ui/CollectionSlot.h"
#include "game/ui/ProjectileUI_slot.h"

using namespace engine;

template <class Slot>
GameObject* CollectionTemplates::MakeSlot(const char* name) {
    auto ui = UiFactory::UiAtlas();
    GameObject* root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0.f, 0.f}, {kSlotWidth, kSlotHeight});
    root->AddComponent<Slot>();

    // The background is the button: tinted by the slot's state, pressed darker.
    GameObject* body = UiFactory::Stretch("btnSlot", root);
    UiFactory::Picture(body, ui, "slot_bg_normal", CollectionSlot::colBGNormal, 48.f);
    UiFactory::ButtonOn(body);

    GameObject* icon = UiFactory::Element("MainIcon", body, {0.5f, 1.f}, {0.f, -138.f}, {200.f, 200.f});
    UiFactory::Decor(icon, UiFactory::ObjectAtlas(), "");

    // The cost (or level) in a dark pill along the bottom; the currency icon and the number stay centred
    // together, and the number alone once the icon hides.
    GameObject* box = UiFactory::Element("CoinBox", body, {0.5f, 0.f}, {0.f, 58.f}, {244.f, 74.f});
    UiFactory::Decor(box, ui, "panel", ScenePalette::kSlotPill, 30.f);
    auto* row = box->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    row->spacing = 8.f;
    row->childControlWidth = true;
    row->childControlHeight = false;
    row->childForceExpandHeight = false;
    GameObject* currency = UiFactory::Element("Currency", box, {0.5f, 0.5f}, {0.f, 0.f}, {54.f, 54.f});
    UiFactory::Decor(currency, ui, "icon_coin");
    auto* currencySize = currency->AddComponent<LayoutElement>();
    currencySize->preferredWidth = 54.f;
    currencySize->preferredHeight = 54.f;
    Text* price = UiFactory::Label(box, "Price", "0", 42, {0.5f, 0.5f}, {0.f, 2.f}, {170.f, 64.f});
    price->horizontalOverflow = Text::HorizontalOverflow::Overflow;

    GameObject* equipped = UiFactory::Element("EquipBadge", body, {0.f, 1.f}, {44.f, -44.f}, {78.f, 78.f});
    UiFactory::Decor(equipped, ui, "icon_check");
    equipped->SetActive(false);

    GameObject* badge = UiFactory::Element("Badge", body, {1.f, 1.f}, {-66.f, -38.f}, {124.f, 54.f});
    AtlasImage* badgeImage = UiFactory::Decor(badge, ui, "badge");
    badgeImage->type = Image::Type::Sliced;
    badgeImage->border = {24.f, 0.f, 24.f, 0.f};
    Text* badgeText = UiFactory::Label(badge, "Text", "", 30, {0.5f, 0.5f}, {0.f, 2.f}, {116.f, 46.f});
    badgeText->resizeTextForBestFit = true;
    badgeText->resizeTextMinSize = 20;
    badge->SetActive(false);

    // The cover of the ad cooldown, over the button rather than in it (a button that is off is drawn
    // dimmed, the countdown should not be); it takes the touches, so a blocked slot cannot be pressed.
    GameObject* block = UiFactory::Stretch("Block", root);
    UiFactory::Picture(block, ui, "panel", ScenePalette::kSlotCover, 30.f);
    GameObject* blockIcon = UiFactory::Element("Icon", block, {0.5f, 0.5f}, {0.f, 44.f}, {104.f, 104.f});
    UiFactory::Decor(blockIcon, ui, "icon_ads");
    UiFactory::Label(block, "Time", "", 50, {0.5f, 0.5f}, {0.f, -54.f}, {260.f, 70.f});
    block->SetActive(false);
    return root;
}

void CollectionTemplates::Register() {
    // Templates live as long as their engine; a new engine (or the first load) builds them again.
    if (!Resources::HasTemplate(kCharacterSlot))
        Resources::RegisterTemplate(kCharacterSlot, MakeSlot<CharacterUI_slot>("UI_Character_slot"));
    if (!Resources::HasTemplate(kProjectileSlot))
        Resources::RegisterTemplate(kProjectileSlot, MakeSlot<ProjectileUI_slot>("UI_Projectile_slot"));
}
