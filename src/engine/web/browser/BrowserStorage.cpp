#include "engine/web/browser/BrowserStorage.h"

#include <emscripten.h>

#include <string>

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
        FS.syncfs(true, function(err) {
            if (!err) {
                // Copies written to localStorage when the page last went away, newer than what IndexedDB got.
                try {
                    var prefix = 'vexoria:';
                    for (var i = localStorage.length - 1; i >= 0; i--) {
                        var key = localStorage.key(i);
                        if (!key || key.indexOf(prefix) !== 0) continue;
                        var kept = JSON.parse(localStorage.getItem(key));
                        var path = key.slice(prefix.length);
                        var newer = true;
                        try { newer = FS.stat(path).mtime.getTime() < kept.time; } catch (e) {}
                        if (newer) {
                            try { FS.mkdir(path.slice(0, path.lastIndexOf('/'))); } catch (e) {}
                            FS.writeFile(path, kept.text);
                            FS.utime(path, kept.time, kept.time);
                        }
                    }
                } catch (e) {}
            }
            Module._vx_storage_loaded(err ? 0 : 1);
        });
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

// The same entries IDBFS itself stores (time stamp, mode, contents by path), so its next copy sees no change.
EM_JS(int, vx_storage_put_now, (const char* folder), {
    try {
        var db = IDBFS.dbs['/save'];
        if (!db) return 0;
        var dir = UTF8ToString(folder);
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        var dirStat = FS.stat(dir);
        store.put({ 'timestamp': dirStat.mtime, 'mode': dirStat.mode }, dir);
        FS.readdir(dir).forEach(function(name) {
            if (name === '.' || name === '..') return;
            var path = dir + '/' + name;
            var stat = FS.stat(path);
            if (!FS.isFile(stat.mode)) return;
            var node = FS.lookupPath(path).node;
            store.put({ 'timestamp': stat.mtime, 'mode': stat.mode,
                        'contents': MEMFS.getFileDataAsTypedArray(node) }, path);
        });
        // Committed at once: a page that is unloading may not get back to the event loop.
        if (transaction.commit) transaction.commit();
        // A browser may still drop that transaction with the page; localStorage is written before this returns
        // and is read back at the next start when newer (text files only, the record is JSON).
        try {
            FS.readdir(dir).forEach(function(name) {
                if (name === '.' || name === '..' || name.slice(-4) === '.new') return;
                var path = dir + '/' + name;
                var stat = FS.stat(path);
                if (!FS.isFile(stat.mode) || stat.size > 1048576) return;
                localStorage.setItem('vexoria:' + path, JSON.stringify(
                    { time: stat.mtime.getTime(), text: FS.readFile(path, { encoding: 'utf8' }) }));
            });
        } catch (e) {}
        transaction.onerror = function(e) {
            e.preventDefault();
            var reason = String((transaction.error && (transaction.error.name || transaction.error.message)) || 'error');
            var len = lengthBytesUTF8(reason) + 1;
            var ptr = _malloc(len);
            stringToUTF8(reason, ptr, len);
            Module._vx_storage_synced(2, ptr);
            _free(ptr);
        };
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, vx_storage_tell_page, (const char* reason), {
    if (typeof Module.vxStorageFailed === 'function') {
        try { Module.vxStorageFailed(UTF8ToString(reason)); } catch (e) {}
    }
});
EM_JS(void, vx_storage_forget_unload_copies, (), {
    try {
        for (var i = localStorage.length - 1; i >= 0; i--) {
            var key = localStorage.key(i);
            if (key && key.indexOf('vexoria:') === 0) localStorage.removeItem(key);
        }
    } catch (e) {}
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

void BrowserStorage::WriteNow() {
    if (state != State::Ready) return;
    const std::string folder = std::string(kFolder) + "/record";
    vx_storage_put_now(folder.c_str());
    RequestSync();
}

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

// A copy to IndexedDB finished (1) or failed (0); 2 is a failed direct write, which leaves the full copy in
// flight alone. On failure IndexedDB still holds the previous copy whole (one transaction).
EMSCRIPTEN_KEEPALIVE void vx_storage_synced(int ok, const char* reason) {
    if (ok != 2) engine::syncing = false;
    if (ok == 1 && !engine::pending) engine::vx_storage_forget_unload_copies();
    if (ok != 1) {
        const std::string why = reason ? reason : "unknown";
        engine::Log::Warn("saving to browser storage failed: {}", why);
        engine::vx_storage_tell_page(why.c_str());
        if (engine::failureHook) engine::failureHook(why);
    }
    if (ok != 2 && engine::pending) engine::StartSync();
}

}  // extern "C"
