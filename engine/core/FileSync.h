#pragma once
// The durable-write steps shared by the files that must survive a crash mid-save (the preference
// store, the player's save): complete writes despite short writes and signals, and syncing the folder
// so a rename in it reaches the disk.

#include <cstddef>
#include <string>

namespace engine {

class FileSync {
public:
    // Writes all size bytes to fd, going on after short writes and interruptions. False on failure,
    // with errno saying why.
    static bool WriteAll(int fd, const void* data, std::size_t size);

    // The folder holding path ("." for a bare file name).
    static std::string FolderOf(const std::string& path);

    // Flushes the entries of the folder holding path, so renames there are durable. Best effort: a
    // folder that cannot be opened is left as it is.
    static void SyncFolderOf(const std::string& path);

    // Where the files live in memory and a store of the platform's keeps them (a browser's IndexedDB),
    // the platform is told at the two moments that count: `durable` after a folder sync (a replaced
    // file is in place, and the store is to hold it before the game goes on to its next step), not
    // `durable` after an append (the log, the analytics lines), which may wait a moment. Unset
    // everywhere a disk keeps the files itself.
    static inline void (*onStored)(const std::string& path, bool durable) = nullptr;
    static void Appended(const std::string& path) {
        if (onStored) onStored(path, false);
    }
};

}  // namespace engine
