/*
 * Builds the achievements screen once from the account and progress passed to Open. The list is
 * walked twice: first to count the unlocked entries for the summary, then to make one row for
 * each. Nothing is refreshed afterwards, so a change in progress shows only when the screen is
 * opened again.
 */
#include "game/services/desktop/AchievementsOverlay.h"

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/desktop/OverlayFrame.h"
#include "game/services/desktop/StandInTexts.h"

using namespace engine;
using T = StandInTexts::Id;

namespace {

constexpr Color kLocked{0.55f, 0.58f, 0.75f, 1.f};
constexpr Color kUnlocked{0.55f, 0.95f, 0.62f, 1.f};

}  // namespace

GameObject* AchievementsOverlay::Open(const std::string& account,
                                      const std::map<std::string, double>& progress) {
    const auto list = StandInTexts::AchievementList();
    OverlayFrame f = OverlayFrame::Make("AchievementsOverlay", {980.f, 1640.f},
                                        StandInTexts::Get(T::Achievements), "AchievementsClose", "Close");
    // The component sits on the root, so Close, which destroys its own object, removes the whole
    // overlay.
    auto* self = f.root->AddComponent<AchievementsOverlay>();
    for (const auto& a : list) {
        auto it = progress.find(a.id);
        // An achievement without an entry counts as locked, and so does one at 99.9. Progress
        // under an id that is not in the list is ignored, so the count cannot exceed the list's
        // size.
        if (it != progress.end() && it->second >= 100.0) ++self->unlocked;
    }
    // The format string comes from the text table at run time, so fmt cannot check it when
    // compiling: a translation whose placeholders do not fit the arguments throws here.
    const std::string who = account.empty()
                                ? StandInTexts::Get(T::SignedOut)
                                : fmt::format(fmt::runtime(StandInTexts::Get(T::SignedInAs)), account);
    UiFactory::Label(f.panel, "Account", who, 38, {0.5f, 1.f}, {0.f, -170.f}, {880.f, 56.f},
                     TextAnchor::MiddleCenter, ScenePalette::kSoftText);
    UiFactory::Label(
        f.panel, "Summary",
        fmt::format(fmt::runtime(StandInTexts::Get(T::UnlockedCount)), self->unlocked, list.size()), 44,
        {0.5f, 1.f}, {0.f, -226.f}, {880.f, 60.f}, TextAnchor::MiddleCenter, ScenePalette::kGold);

    GameObject* area =
        UiFactory::Element("List", f.panel, {0.5f, 0.f}, {0.f, 40.f}, {940.f, 1330.f}, {0.5f, 0.f});
    // The cell size matches the 900 by 118 given to each row below; change them together.
    const UiFactory::ScrollGrid grid = UiFactory::MakeScrollGrid(area, {900.f, 118.f}, {0.f, 12.f}, 1, 12.f);
    auto ui = UiFactory::UiAtlas();
    for (const auto& a : list) {
        auto it = progress.find(a.id);
        // The same test as in the count above; if the two differed, the summary would disagree
        // with the rows.
        const bool done = it != progress.end() && it->second >= 100.0;
        // Each row is named after its achievement id, which tells the rows apart in the scene
        // tree.
        GameObject* row = UiFactory::Element(a.id, grid.content, {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 118.f});
        UiFactory::Decor(row, ui, "panel", {1.f, 1.f, 1.f, done ? 0.12f : 0.05f}, 28.f);
        GameObject* icon = UiFactory::Element("Icon", row, {0.f, 0.5f}, {66.f, 0.f}, {86.f, 86.f});
        UiFactory::Decor(icon, ui, done ? "icon_achievement" : "icon_lock",
                         done ? ScenePalette::kGold : kLocked);
        UiFactory::Label(row, "Name", a.name, 42, {0.f, 0.5f}, {400.f, 22.f}, {560.f, 56.f},
                         TextAnchor::MiddleLeft, done ? ScenePalette::kText : kLocked);
        UiFactory::Label(row, "Description", a.description, 32, {0.f, 0.5f}, {400.f, -26.f}, {560.f, 44.f},
                         TextAnchor::MiddleLeft, ScenePalette::kSoftText);
        UiFactory::Label(row, "State", StandInTexts::Get(done ? T::Unlocked : T::Locked), 38, {1.f, 0.5f},
                         {-120.f, 0.f}, {180.f, 60.f}, TextAnchor::MiddleCenter, done ? kUnlocked : kLocked);
    }
    return f.root;
}

void AchievementsOverlay::Close() {
    Destroy(&gameObject());
}
