#include "engine/web/browser/BrowserStorage.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace engine {
namespace {

BrowserStorage::State state = BrowserStorage::State::Loading;
bool syncing = false;
bool pending = false;
std::function<void(const std::string&)> failureHook;

// clang-format off
EM_JS(int, vx_storage_mount, (), {
    try {
        if (Module.vxStorageState === 'unavailable' || typeof indexedDB === 'undefined') return 0;
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        FS.syncfs(true, function(err) { Module._vx_storage_loaded(err ? 0 : 1); });
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, vx_storage_sync, (), {
    try {
        FS.syncfs(false, function(err) {
            var reason = err ? String((err && (err.name || err.message)) || err) : "";
            var len = lengthBytesUTF8(reason) + 1;
            var ptr = _malloc(len);
            stringToUTF8(reason, ptr, len);
            Module._vx_storage_synced(err ? 0 : 1, ptr);
            _free(ptr);
        });
    } catch (e) {
        var reason = String(e && e.message || e);
        var len = lengthBytesUTF8(reason) + 1;
        var ptr = _malloc(len);
        stringToUTF8(reason, ptr, len);
        Module._vx_storage_synced(0, ptr);
        _free(ptr);
    }
});

EM_JS(void, vx_storage_tell_page, (const char* reason), {
    if (typeof Module.vxStorageFailed === 'function') {
        try { Module.vxStorageFailed(UTF8ToString(reason)); } catch (e) {}
    }
});
// clang-format on

void StartSync() {
    syncing = true;
    pending = false;
    vx_storage_sync();
}

}  // namespace

void BrowserStorage::Start() {
    if (state != State::Loading) return;
    if (!vx_storage_mount()) {
        state = State::Unavailable;
        Log::Warn("browser storage unavailable: progress is kept in memory only");
    }
}

BrowserStorage::State BrowserStorage::Current() { return state; }

void BrowserStorage::RequestSync() {
    if (state != State::Ready) return;
    if (syncing) pending = true;
    else StartSync();
}

void BrowserStorage::SetFailureHook(std::function<void(const std::string&)> hook) { failureHook = std::move(hook); }

bool BrowserStorage::Syncing() { return syncing || pending; }

}  // namespace engine

extern "C" {

// The folder has been read in from IndexedDB (ok = 1) or could not be (0: the game runs in memory).
EMSCRIPTEN_KEEPALIVE void vx_storage_loaded(int ok) {
    using engine::BrowserStorage;
    engine::state = ok ? BrowserStorage::State::Ready : BrowserStorage::State::Unavailable;
    if (!ok) engine::Log::Warn("browser storage could not be read: progress is kept in memory only");
}

// A copy to IndexedDB finished; on failure IndexedDB still holds the previous copy whole (one transaction).
EMSCRIPTEN_KEEPALIVE void vx_storage_synced(int ok, const char* reason) {
    engine::syncing = false;
    if (!ok) {
        const std::string why = reason ? reason : "unknown";
        engine::Log::Warn("saving to browser storage failed: {}", why);
        engine::vx_storage_tell_page(why.c_str());
        if (engine::failureHook) engine::failureHook(why);
    }
    if (engine::pending) engine::StartSync();
}

}  // extern "C"
