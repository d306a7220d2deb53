#pragma once

#include <functional>
#include <string>

namespace engine {

// The save folder in the browser: /save kept in IndexedDB (Emscripten's IDBFS). It is read in once before the
// game starts and copied back after every write; copies never overlap (one waits for the one in flight).
class BrowserStorage {
public:
    enum class State { Loading, Ready, Unavailable };

    // The folder the save lives in.
    static constexpr const char* kFolder = "/save";

    // Mounts the folder and starts reading it in, unless the page said storage is unavailable.
    static void Start();
    static State Current();
    // Copies the folder to IndexedDB now, or right after the copy in flight.
    static void RequestSync();
    // Writes the record folder's files to IndexedDB in one transaction started now, without the round trips
    // of a full copy: a page that is being hidden or closed may not get them. Also requests a full copy.
    static void WriteNow();
    // Called when a copy fails (quota full, storage taken away) with the browser's reason; the previous copy
    // stays in IndexedDB. Also tells the page (Module.vxStorageFailed).
    static void SetFailureHook(std::function<void(const std::string&)> hook);
    // Copies requested and not yet finished (tests and the driver's wait for a quiet store).
    static bool Syncing();
};

}  // namespace engine
