#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive lock on a save folder, held for as long as the object lives: one copy of the game per save.
// It is an advisory lock on a file in the folder, so the system lets go of it when the process ends in any
// way, a kill included; nothing stale is ever left behind.
class DataFolderLock {
public:
    // The lock file's name inside the folder.
    static constexpr const char* FileName = "player.lock";

    // What TryAcquire found.
    enum class Outcome {
        Acquired,       // this process holds the folder
        HeldElsewhere,  // another process holds it
        Unavailable,    // the lock file could not be made or opened (a read-only folder); nothing is held
    };

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Creates the folder when it is missing and takes the lock without waiting. `why` says what went wrong
    // for Unavailable.
    Outcome TryAcquire(const std::filesystem::path& folder, std::string& why);
    // True while this object holds a folder.
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
