/*
 * Answers each request that has a completion with a failure, inside the call itself. A caller must
 * therefore have its state ready before it calls, since the completion runs before the call
 * returns; an empty completion is skipped.
 */
#include "game/services/SignedOutGamesSdk.h"

void SignedOutGamesSdk::Authenticate(std::function<void(bool)> completion) {
    if (completion) completion(false);
}

void SignedOutGamesSdk::OpenWithAutomaticConflictResolution(const std::string& filename, DataSource,
                                                            ConflictStrategy, OpenCompletion completion) {
    // The metadata keeps the requested filename but stays closed with handle 0, so a caller can
    // still tell which game failed.
    if (completion) completion(SavedGameStatus::AuthenticationError, SavedGameMetadata{filename, false, 0});
}

void SignedOutGamesSdk::ReadBinaryData(const SavedGameMetadata&, ReadCompletion completion) {
    if (completion) completion(SavedGameStatus::AuthenticationError, {});
}

void SignedOutGamesSdk::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate&, Bytes,
                                     OpenCompletion completion) {
    // Hands the caller's own metadata back unchanged, as nothing was committed.
    if (completion) completion(SavedGameStatus::AuthenticationError, game);
}

void SignedOutGamesSdk::ReportProgress(const std::string&, double, std::function<void(bool)> completion) {
    if (completion) completion(false);
}

void SignedOutGamesSdk::ReportScore(std::int64_t, const std::string&, std::function<void(bool)> completion) {
    if (completion) completion(false);
}
