/*
 * Supplies the id strings that the games services expect for 17 achievements and one leaderboard.
 * The ids share a long prefix and differ only in their last two characters, so a mix-up is easy to
 * miss and still compiles.
 */
#pragma once

// Identifiers of the games-services project's achievements and leaderboard.
struct GPGSIds {
    static constexpr const char* achievement_score_100 = "CgkIsk0rb1t0EAIQAQ";
    static constexpr const char* achievement_score_500 = "CgkIsk0rb1t0EAIQAg";
    static constexpr const char* achievement_score_1000 = "CgkIsk0rb1t0EAIQAw";
    static constexpr const char* achievement_score_3000 = "CgkIsk0rb1t0EAIQBA";
    static constexpr const char* achievement_score_5000 = "CgkIsk0rb1t0EAIQBQ";
    static constexpr const char* achievement_character_collection_1 = "CgkIsk0rb1t0EAIQBg";
    static constexpr const char* achievement_character_collection_2 = "CgkIsk0rb1t0EAIQBw";
    static constexpr const char* achievement_character_collection_3 = "CgkIsk0rb1t0EAIQCA";
    static constexpr const char* achievement_projectile_collection_1 = "CgkIsk0rb1t0EAIQCQ";
    static constexpr const char* achievement_projectile_collection_2 = "CgkIsk0rb1t0EAIQCg";
    static constexpr const char* achievement_projectile_collection_3 = "CgkIsk0rb1t0EAIQCw";
    static constexpr const char* achievement_character_upgrade_1 = "CgkIsk0rb1t0EAIQDA";
    static constexpr const char* achievement_character_upgrade_2 = "CgkIsk0rb1t0EAIQDQ";
    static constexpr const char* achievement_character_upgrade_3 = "CgkIsk0rb1t0EAIQDg";
    static constexpr const char* achievement_projectile_upgrade_1 = "CgkIsk0rb1t0EAIQDw";
    static constexpr const char* achievement_projectile_upgrade_2 = "CgkIsk0rb1t0EAIQEA";
    static constexpr const char* achievement_projectile_upgrade_3 = "CgkIsk0rb1t0EAIQEQ";
    // Belongs in the board argument of GPGSMgr::PostingLeaderboard, not in Achievement; both take
    // plain strings, so the compiler cannot tell them apart. GPGSMgr::ShowLeaderboard ignores the
    // id it is given, so there it makes no difference.
    static constexpr const char* leaderboard_scorerank = "CgkIsk0rb1t0EAIQEg";
};
