#pragma once

#include <string>
#include <vector>

#include "game/automation/SessionFormat.h"

// The data folder around a recorded session: what of it a recording keeps as the session's start, the
// folder a replay starts from, and the recordings of the last sessions kept in it.
namespace session {

inline constexpr std::size_t kMaxDataFileBytes = 2u << 20;
inline constexpr std::size_t kMaxDataBytes = 8u << 20;
inline constexpr int kKeptSessions = 3;
// A kept recording stops growing here (some hours of play in a window).
inline constexpr std::size_t kMaxKeptBytes = 16u << 20;

// The files the game reads when it starts (the record, the preferences, the stand-ins' cloud folder,
// each with its backup): every regular file under the folder except what the game only writes to (its
// log, the analytics lines, the recordings, temporary and broken-aside files). Files too large or with
// names a recording cannot carry are left out and named in `skipped`.
std::vector<DataFile> SnapshotDataFolder(const std::string& folder, std::vector<std::string>& skipped);
// Writes the files into the folder (made if missing); false with the reason.
bool RestoreDataFolder(const std::string& folder, const std::vector<DataFile>& files, std::string& error);

// The path for this session's recording, "<data folder>/sessions/session.rec", after the older ones
// moved up a place ("session.1.rec", "session.2.rec"; the oldest beyond kKeptSessions is removed). Empty,
// with the reason, when the folder cannot hold them.
std::string RotateKeptSessions(const std::string& dataFolder, std::string& error);

}  // namespace session
