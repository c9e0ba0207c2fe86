/*
 * Builds the leaderboard screen in one pass from a list of scores that is already sorted. Open
 * makes the shared frame, finds the account's place in the list, then lays out a card with its
 * best score and a row for each of the leading accounts. The screen is a snapshot: nothing here
 * updates it after Open returns. An empty account means signed out, and then no row is marked as
 * the player's own.
 */
#include "game/services/desktop/LeaderboardOverlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/UiFactory.h"
#include "game/services/desktop/OverlayFrame.h"
#include "game/services/desktop/StandInTexts.h"
#include "game/ui/NumberFormat.h"

using namespace engine;
using T = StandInTexts::Id;

GameObject* LeaderboardOverlay::Open(const std::string& account,
                                     const std::vector<std::pair<std::string, std::int64_t>>& scores) {
    // Tall enough for the rows shown.
    const float rows = static_cast<float>(std::min<std::size_t>(scores.size(), kRowsShown));
    // An empty list still gets the height of one row. Three scores give 700 + 3 * 104 = 1012, and
    // eight or more give 1532.
    OverlayFrame f = OverlayFrame::Make("LeaderboardOverlay", {980.f, 700.f + 104.f * std::max(rows, 1.f)},
                                        StandInTexts::Get(T::Leaderboard), "LeaderboardClose", "Close");
    // Added to the root because the close button sends "Close" to the root's behaviours.
    auto* self = f.root->AddComponent<LeaderboardOverlay>();
    std::int64_t best = 0;
    // Searches the whole list, not just the rows shown, so an account in twelfth place still gets
    // rank 12 on its card. Without a match rank stays 0, which the card below reads as no score.
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (!account.empty() && scores[i].first == account) {
            self->rank = static_cast<int>(i) + 1;
            best = scores[i].second;
        }
    auto ui = UiFactory::UiAtlas();
    const std::string who = account.empty()
                                ? StandInTexts::Get(T::SignedOut)
                                : fmt::format(fmt::runtime(StandInTexts::Get(T::SignedInAs)), account);
    UiFactory::Label(f.panel, "Account", who, 38, {0.5f, 1.f}, {0.f, -170.f}, {880.f, 56.f},
                     TextAnchor::MiddleCenter, ScenePalette::kSoftText);

    GameObject* card = UiFactory::Element("Best", f.panel, {0.5f, 1.f}, {0.f, -360.f}, {860.f, 250.f});
    UiFactory::Decor(card, ui, "panel", {1.f, 1.f, 1.f, 0.1f}, 32.f);
    GameObject* trophy = UiFactory::Element("Icon", card, {0.f, 0.5f}, {110.f, 0.f}, {150.f, 150.f});
    UiFactory::Decor(trophy, ui, "icon_leaderboard", ScenePalette::kGold);
    UiFactory::Label(card, "Label", StandInTexts::Get(T::YourBest), 40, {0.f, 0.5f}, {520.f, 70.f},
                     {600.f, 56.f}, TextAnchor::MiddleLeft, ScenePalette::kSoftText);
    // Tests the rank and not the score, so a recorded best of 0 is shown as a number and not as a
    // dash.
    UiFactory::Label(card, "Score", self->rank ? NumberFormat::Grouped(best) : "-", 96, {0.f, 0.5f},
                     {520.f, -4.f}, {600.f, 110.f}, TextAnchor::MiddleLeft, ScenePalette::kGold);
    // The total is the number of accounts in the list, not of rows shown. The text is picked by
    // language at run time, hence fmt::runtime; second of five reads "Rank 2 of 5".
    UiFactory::Label(
        card, "Rank",
        self->rank ? fmt::format(fmt::runtime(StandInTexts::Get(T::Rank)), self->rank, scores.size())
                   : StandInTexts::Get(T::NoScore),
        38, {0.f, 0.5f}, {520.f, -82.f}, {600.f, 50.f}, TextAnchor::MiddleLeft, ScenePalette::kText);

    UiFactory::Label(f.panel, "Heading", StandInTexts::Get(T::LocalAccounts), 42, {0.5f, 1.f}, {0.f, -540.f},
                     {860.f, 60.f}, TextAnchor::MiddleLeft, ScenePalette::kGold);
    const std::size_t shown = std::min<std::size_t>(scores.size(), kRowsShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const bool mine = !account.empty() && scores[i].first == account;
        // Rows are 92 high and 104 apart, which leaves a gap of 12. The first sits at -630 and the
        // eighth at -630 - 7 * 104 = -1358.
        GameObject* row = UiFactory::Element(fmt::format("Row{}", i + 1), f.panel, {0.5f, 1.f},
                                             {0.f, -630.f - 104.f * static_cast<float>(i)}, {860.f, 92.f});
        UiFactory::Decor(row, ui, "panel",
                         mine ? Color{1.f, 0.84f, 0.32f, 0.32f} : Color{1.f, 1.f, 1.f, 0.06f}, 26.f);
        UiFactory::Label(row, "Rank", fmt::format("{}", i + 1), 44, {0.f, 0.5f}, {60.f, 0.f}, {100.f, 70.f},
                         TextAnchor::MiddleCenter, i == 0 ? ScenePalette::kGold : ScenePalette::kText);
        UiFactory::Label(row, "Name", scores[i].first, 40, {0.f, 0.5f}, {350.f, 0.f}, {460.f, 70.f},
                         TextAnchor::MiddleLeft, ScenePalette::kText);
        UiFactory::Label(row, "Score", NumberFormat::Grouped(scores[i].second), 42, {1.f, 0.5f},
                         {-140.f, 0.f}, {240.f, 70.f}, TextAnchor::MiddleRight, ScenePalette::kGold);
    }
    return f.root;
}

// Destroys the frame's root, and the canvas, panel and rows go with it.
void LeaderboardOverlay::Close() {
    Destroy(&gameObject());
}
