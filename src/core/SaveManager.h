#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/RecordState.h"
#include "core/SaveData.h"
#include "engine/DateTime.h"
#include "engine/FrameLoop.h"
#include "engine/KeyValueStore.h"

namespace Out_Module {

// Loads, repairs, rolls over and stores the one player record of the run.
class SaveManager {
public:
    // The key the record is stored under.
    static constexpr const char* SaveKey = "bingoData";
    // The key the friend data from the game service is stored under, apart from the record: it is large (a
    // list of up to thousands of friends) and changes only when the service sends it, so the record's
    // autosave never serialises it. Older records hold it inside "bingoData"; the first save moves it here.
    static constexpr const char* FriendDataKey = "bingoFriendData";
    // Prefix of the key a damaged stored friend data text is copied to before it is repaired or dropped.
    static constexpr const char* DamagedFriendDataKeyPrefix = "bingoFriendData.damaged.";
    // Prefix of the key a damaged stored text is copied to before it is repaired or replaced.
    static constexpr const char* DamagedKeyPrefix = "bingoData.damaged.";

    // The one record; nullptr until Init has run.
    static inline std::unique_ptr<SaveData>& saveData = recordState().saveData;

    // The store the record lives in; without one, Init falls back to a store in memory.
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore* Store();

    // Loads or creates the record, repairs it, credits cards refilled while closed, rolls the day
    // over and saves it back.
    static void Init();
    // Writes the record under "bingoData" and its friend data, when that changed (looked at, not only marked),
    // under FriendDataKey, in one step; throws engine::StoreError when the store cannot be written.
    static void Save();
    // Writes the record, trying once more when the store refuses; false when both tries failed
    // (LastSaveError says why). `durable` also flushes the store to the disk (pause, focus loss, quit).
    static bool TrySave(bool durable = false);
    // Why the last save failed; empty after a save that worked.
    static const std::string& LastSaveError();

    // Marks the record's friend data as changed, so that the next save writes it too; every writer of
    // SaveData::friendData calls it.
    static void FriendDataChanged();
    // True while the friend data has changes the store does not have yet.
    static bool FriendDataPending();
    // Asks for a save at the end of the current frame (of the next one when called between frames).
    // Any number of requests make one save, and no frame saves twice.
    static void RequestSave();
    // True while a requested save has not been written yet.
    static bool SavePending();
    // Seconds of real time after a save before a changed record is saved again on its own.
    static constexpr double AutoSaveInterval = 10.0;
    // Once the interval has passed, how often (real seconds) the record is checked for changes.
    static constexpr double AutoSaveCheckInterval = 1.0;
    // Runs requested saves and the autosave at the end of every frame of `loop`; one loop at a time.
    static void AttachFrameLoop(engine::FrameLoop& loop);
    static void DetachFrameLoop();
    // Saves written to the store since the record was loaded (tests, benchmarks).
    static std::uint64_t SavesWritten();
    // True when the calendar date of oldDate is before that of now.
    static bool CheckTomorrow(engine::DateTime oldDate, engine::DateTime now);
    // The 9-day prize-fragment period: moves its start forward and clears the fragments when it ran out.
    static void RefreshFragmentPeriod(SaveData& data, engine::DateTime now);
    // The time card refills count to: the local time, or the latest time the game has seen when the clock
    // is behind it (a clock set back refills nothing until it has passed that time again).
    static engine::DateTime RefillNow();
    // A stored date further ahead of the local time than this is a clock fault, not a time zone crossed.
    static constexpr std::int64_t ClockFaultSeconds = 48 * 3600;
    // Undoes what a clock far ahead did to the record: stored dates more than ClockFaultSeconds ahead of
    // `now` come back to `now` (every daily reset and the fragment period then count from now), and a
    // fragment clearing made at such a date is given back. True when it found a fault.
    static bool RepairClockFault(SaveData& data, engine::DateTime now);

    // What the last Init found in the store.
    enum class LoadOutcome {
        Loaded,     // a sound record
        Created,    // nothing stored: a new player
        Repaired,   // some fields were damaged and took a new player's values; the rest was kept
        Restarted,  // the stored text was not a JSON object; a new record replaced it
    };
    static LoadOutcome LastLoadOutcome();
    // The key the stored text was copied to before a repair or a restart; empty when it was not.
    static const std::string& DamagedCopyKey();
    // The whole record as one JSON text, friend data inside (dumps and tools): its fields, then the stored
    // keys this version does not know.
    static std::string SerializeRecord();
    // The text stored under "bingoData": the record with empty friend data in its place (which an older
    // game reads as friend data not received yet, and fetches again).
    static std::string SerializeMainRecord();
    // The text stored under FriendDataKey.
    static std::string SerializeFriendData();

private:
    static SaveData LoadOrCreate(engine::DateTime now);
    // Reads the friend data kept under its own key into `data` (left empty when there is none).
    static void LoadFriendData(SaveData& data, engine::DateTime now);
    static void OnFrameEnd(const engine::FrameClock& clock);
    static bool Write(std::string text, bool durable);
    // Stores the record's text and, when given, the friend data's in one step of the store.
    static void StoreRecord(engine::KeyValueStore& store, const std::string& text, const std::string* friends);
    // Bookkeeping after a save that worked.
    static void NoteWritten(std::string text, std::string friends);
    // Moves the record's latest time seen up to the local time.
    static void NoteTimeSeen();
};

}  // namespace Out_Module
