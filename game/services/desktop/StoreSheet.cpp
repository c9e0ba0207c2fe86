/*
 * Builds the purchase sheet on a canvas of its own and takes it through a one-way course. Open
 * creates it with two callbacks; Cancel ends it at once, while Buy leaves it on screen, waiting.
 * From then on Cancel is refused, so the code behind onBuy must see that Close is called, or the
 * sheet stays over the game. The processing and closed flags guard these steps, and a file-wide
 * reference lets other code find the sheet.
 */
#include "game/services/desktop/StoreSheet.h"

#include <fmt/format.h>

#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/desktop/OverlayFrame.h"
#include "game/services/desktop/StandInTexts.h"

using namespace engine;
using T = StandInTexts::Id;

namespace {

ObjectRef<StoreSheet> gCurrent;

// The store's own look: a light sheet, unlike the game's night-blue panels.
constexpr Color kSheet{0.96f, 0.96f, 0.99f, 1.f};
constexpr Color kInk{0.12f, 0.13f, 0.22f, 1.f};
constexpr Color kGreyInk{0.40f, 0.42f, 0.52f, 1.f};
constexpr Color kPriceInk{0.05f, 0.47f, 0.30f, 1.f};
constexpr Color kRule{0.82f, 0.83f, 0.90f, 1.f};

}  // namespace

StoreSheet* StoreSheet::Current() {
    return gCurrent.get();
}

StoreSheet* StoreSheet::Open(const Offer& offer, std::function<void()> onBuy,
                             std::function<void()> onCancel) {
    GameObject* root = GameObject::Create("StoreSheet");
    // Keeps the sheet through a scene change, so a purchase under way still has its sheet when the
    // answer comes.
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = OverlayFrame::kSortingOrder + 40;  // under an ad
    root->AddComponent<RectTransform>();
    auto* self = root->AddComponent<StoreSheet>();
    self->productId = offer.productId;
    self->onBuy_ = std::move(onBuy);
    self->onCancel_ = std::move(onCancel);
    gCurrent = ObjectRef<StoreSheet>(self);

    auto ui = UiFactory::UiAtlas();
    GameObject* dim = UiFactory::Stretch("Dim", root);
    UiFactory::Picture(dim, nullptr, "", {0.f, 0.f, 0.04f, 0.6f});  // takes every touch meant for the game
    GameObject* area = UiFactory::SafeArea("Area", root);
    GameObject* sheet =
        UiFactory::Element("Sheet", area, {0.5f, 0.f}, {0.f, 24.f}, {1040.f, 780.f}, {0.5f, 0.f});
    UiFactory::Picture(sheet, ui, "panel", kSheet, 40.f);

    GameObject* mark = UiFactory::Element("Mark", sheet, {0.f, 1.f}, {96.f, -86.f}, {92.f, 92.f});
    UiFactory::Decor(mark, ui, "logo");
    UiFactory::Label(sheet, "Store", StandInTexts::Get(T::StoreName), 46, {0.f, 1.f}, {420.f, -86.f},
                     {520.f, 70.f}, TextAnchor::MiddleLeft, kInk);
    Text* account = UiFactory::Label(sheet, "Account", offer.account, 34, {1.f, 1.f}, {-220.f, -86.f},
                                     {360.f, 60.f}, TextAnchor::MiddleRight, kGreyInk);
    // Account names vary in length, so the text may shrink, down to 22, to fit its box; the title
    // and the note below do the same with their own minimums.
    account->resizeTextForBestFit = true;
    account->resizeTextMinSize = 22;
    GameObject* rule = UiFactory::Element("Rule", sheet, {0.5f, 1.f}, {0.f, -166.f}, {960.f, 4.f});
    UiFactory::Decor(rule, nullptr, "", kRule);

    GameObject* icon = UiFactory::Element("Icon", sheet, {0.f, 1.f}, {150.f, -300.f}, {190.f, 190.f});
    UiFactory::Decor(icon, ui, "panel", {0.20f, 0.22f, 0.48f, 1.f}, 30.f);
    GameObject* goods = UiFactory::Element("Goods", icon, {0.5f, 0.5f}, {0.f, 0.f}, {160.f, 160.f});
    // The product's picture comes from the object atlas, unlike the sheet's other pictures, so
    // offer.icon has to be a sprite name from there.
    UiFactory::Decor(goods, UiFactory::ObjectAtlas(), offer.icon);
    Text* title = UiFactory::Label(sheet, "Title", offer.title, 50, {0.f, 1.f}, {610.f, -262.f},
                                   {620.f, 76.f}, TextAnchor::MiddleLeft, kInk);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 30;
    UiFactory::Label(sheet, "Price", offer.price, 60, {0.f, 1.f}, {610.f, -348.f}, {620.f, 80.f},
                     TextAnchor::MiddleLeft, kPriceInk);
    Text* note = UiFactory::Label(sheet, "Note", StandInTexts::Get(T::StoreStandIn), 32, {0.5f, 1.f},
                                  {0.f, -474.f}, {960.f, 56.f}, TextAnchor::MiddleCenter, kGreyInk);
    note->resizeTextForBestFit = true;
    note->resizeTextMinSize = 22;

    // The button reaches the sheet through root and the method name "Cancel", as the other one
    // does with "Buy". Renaming either method means changing this string and the SK_METHODS list
    // too.
    self->cancel = UiFactory::MakeButton(sheet, "StoreCancel", ui, "button_blue", {0.5f, 0.f},
                                         {-250.f, 130.f}, {440.f, 150.f}, root, "Cancel");
    // The label is a child of the button, so it disappears with it when Buy hides the button.
    UiFactory::Label(&self->cancel->gameObject(), "Label", StandInTexts::Get(T::StoreCancel), 54,
                     {0.5f, 0.5f}, {0.f, 6.f}, {400.f, 100.f});
    self->buy = UiFactory::MakeButton(sheet, "StoreBuy", ui, "button_green", {0.5f, 0.f}, {250.f, 130.f},
                                      {440.f, 150.f}, root, "Buy");
    UiFactory::Label(&self->buy->gameObject(), "Label", StandInTexts::Get(T::StoreBuy), 54, {0.5f, 0.5f},
                     {0.f, 6.f}, {400.f, 100.f});
    // Shares the row of the two buttons, so it starts hidden and Buy swaps it in for them.
    self->processingLabel =
        UiFactory::Label(sheet, "Processing", StandInTexts::Get(T::StoreProcessing), 50, {0.5f, 0.f},
                         {0.f, 136.f}, {900.f, 100.f}, TextAnchor::MiddleCenter, kInk);
    self->processingLabel->gameObject().SetActive(false);
    return self;
}

// Runs the purchase callback at most once, as the processing flag is never reset. The callback
// comes last, after the flag and the labels are set: it may answer immediately and call Close, and
// nothing here uses the sheet after it.
void StoreSheet::Buy() {
    if (processing_ || closed_) return;
    processing_ = true;
    // The buttons give way to the wait: a second tap lands on the sheet and buys nothing more.
    if (buy) buy->gameObject().SetActive(false);
    if (cancel) cancel->gameObject().SetActive(false);
    if (processingLabel) processingLabel->gameObject().SetActive(true);
    if (onBuy_) onBuy_();
}

// Marks the sheet closed and moves the callback out before destroying it, so the callback does not
// depend on the sheet's own member. If it calls Close in turn, that does nothing.
void StoreSheet::Cancel() {
    if (processing_ || closed_) return;  // the payment is under way: the store answers
    closed_ = true;
    auto cancelled = std::move(onCancel_);
    Destroy(&gameObject());
    if (cancelled) cancelled();
}

// Works during the wait too, unlike Cancel, and runs neither callback, since the caller already
// knows the result. A second call has no effect.
void StoreSheet::Close() {
    if (closed_) return;
    closed_ = true;
    Destroy(&gameObject());
}

void StoreSheet::OnDestroy() {
    // If a newer sheet has been opened meanwhile, the reference is the newer one's and must
    // survive this one's end.
    if (gCurrent.get() == this) gCurrent = {};
}
