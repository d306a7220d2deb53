#include "core/SaveManager.h"

#include <algorithm>
#include <cmath>

#include "core/Counters.h"
#include "core/RecordLimits.h"
#include "core/FriendDataRanges.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/FrameLoop.h"
#include "core/PendingClaims.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/EnumNames.h"
#include "engine/JsonDepth.h"
#include "engine/MemoryKeyValueStore.h"
#include "core/GameServices.h"

#include <fmt/format.h>

#include <limits>

namespace Out_Module {
namespace {

// Bookkeeping of the saves of the run: what was last written, when, and what is asked for.
struct SaveState {
    std::string lastWritten;         // the text the store holds, as this run last wrote it
    std::string lastError;           // why the last save failed; empty after one that worked
    bool pending = false;            // a save was requested for the end of the frame
    std::uint64_t lastFrame = 0;     // frame of the last save attempt (0: none in a frame yet)
    double lastTime = 0;             // real time of the last save attempt, in the loop's seconds
    double lastCheck = 0;            // real time the autosave last compared the record
    std::uint64_t written = 0;       // saves written
    engine::FrameLoop* loop = nullptr;
    std::uint64_t listener = 0;
    SaveManager::LoadOutcome loadOutcome = SaveManager::LoadOutcome::Loaded;
    std::string damagedCopyKey;      // where the stored text was copied before a repair or a restart
    engine::Json unknownKeys = engine::Json::object();  // keys of the stored record the game does not know
    engine::Json friendUnknownKeys = engine::Json::object();  // the same for the stored friend data
    bool friendDataDirty = false;    // the friend data changed since it was last written
    std::string lastWrittenFriends;  // the friend data text as this run last wrote it (empty: not yet)
    // The record `lastWritten` was made from (its friend data left empty) and the record object it was read
    // off: while the record equals it field by field, its text is `lastWritten`, and the autosave's check
    // and a requested save need not make the text again.
    std::optional<SaveData> writtenData;
    const SaveData* writtenFor = nullptr;
    engine::KeyValueStore* store = nullptr;  // the store the host opened; none: `fallback`
    std::unique_ptr<engine::MemoryKeyValueStore> fallback;

    SaveState() = default;
    SaveState(const SaveState&) = delete;
    SaveState& operator=(const SaveState&) = delete;
    // A lifetime that ends stops saving at the loop's frame ends.
    ~SaveState() {
        if (loop) loop->RemoveListener(listener);
    }
};

SaveState& State() { return GameStateSlot<SaveState>::Get(); }

// Stamps a save attempt with the frame and the real time it happened at.
void StampAttempt() {
    SaveState& s = State();
    if (!s.loop) return;
    const engine::FrameClock& clock = s.loop->Clock();
    s.lastFrame = s.loop->InFrame() ? clock.FrameCount() : 0;
    s.lastTime = clock.UnscaledTime();
    s.lastCheck = s.lastTime;
}

engine::KeyValueStore& StoreOrFallback() {
    SaveState& s = State();
    if (s.store) return *s.store;
    if (!s.fallback) s.fallback = std::make_unique<engine::MemoryKeyValueStore>();
    return *s.fallback;
}

// Keeps a copy of a stored text before the game changes it, under a key nothing else uses.
std::string KeepDamagedText(engine::KeyValueStore& store, const std::string& text, engine::DateTime now) {
    const std::string base = std::string(SaveManager::DamagedKeyPrefix) + now.ToIsoString();
    std::string key = base;
    for (int n = 2; store.Has(key); ++n) key = base + "." + std::to_string(n);
    store.Set(key, text);
    return key;
}

// Values the record's fields can only hold inside a range; one outside it is clamped into it.
void ClampRanges(SaveData& d, std::vector<std::string>& repairs) {
    const auto clamp = [&repairs](int& field, const char* name, int lo, int hi) {
        if (field >= lo && field <= hi) return;
        const int was = field;
        field = std::clamp(field, lo, hi);
        repairs.push_back(fmt::format("field $.{}: {} is out of range; clamped to {}", name, was, field));
    };
    clamp(d.cardNum, "cardNum", 0, std::numeric_limits<int>::max());
    clamp(d.key, "key", 0, 3);
    clamp(d.cash_moneyBox, "cash_moneyBox", 0, RecordLimits::MoneyBoxCashTargetExchangeNeedNum);
    // A lucky-spin slot can only hold a prize the ring draws; any other kind would draw a blank tile, so the
    // ring is drawn anew (load step 9 deals it when the list is empty).
    std::vector<std::string> friendFields;
    ClampFriendData(d.friendData, &friendFields);
    for (const auto& path : friendFields) repairs.push_back(fmt::format("field {}: out of range; clamped", path));
    for (std::size_t i = 0; i < d.spinItemState.size(); ++i) {
        const auto kind = static_cast<Reward>(d.spinItemState[i].data1);
        const bool drawable = engine::EnumDefined(kind) && (IsPrizeFragment(kind) || kind == Reward::PlayBingoTicket ||
                                                            kind == Reward::CashFragment || kind == Reward::Cash);
        if (drawable) continue;
        repairs.push_back(fmt::format("field $.spinItemState[{}]: {} is not a lucky-spin prize; a new ring is drawn", i,
                                      d.spinItemState[i].data1));
        d.spinItemState.clear();
        break;
    }
    for (std::size_t i = 0; i < d.mini_Dice_Grids.size(); ++i) {
        if (engine::EnumDefined(d.mini_Dice_Grids[i])) continue;
        repairs.push_back(fmt::format("field $.mini_Dice_Grids[{}]: {} is not a dice cell; a new board is drawn", i,
                                      static_cast<int>(d.mini_Dice_Grids[i])));
        d.mini_Dice_Grids.clear();  // load step 12 draws a new board
        break;
    }
    PendingClaims::Repair(d.pendingClaims, repairs);
}

}  // namespace

void SaveManager::SetStore(engine::KeyValueStore* store) { State().store = store; }

engine::KeyValueStore* SaveManager::Store() { return &StoreOrFallback(); }

bool SaveManager::CheckTomorrow(engine::DateTime oldDate, engine::DateTime now) {
    return engine::DateTime::CompareDate(oldDate, now) < 0;
}

SaveData SaveManager::LoadOrCreate(engine::DateTime now) {
    SaveState& state = State();
    state.loadOutcome = LoadOutcome::Loaded;
    state.damagedCopyKey.clear();
    state.unknownKeys = engine::Json::object();
    state.writtenData.reset();
    engine::KeyValueStore& store = StoreOrFallback();
    const std::string text = store.Get(SaveKey).value_or(std::string());
    if (text.empty()) {
        state.loadOutcome = LoadOutcome::Created;
        return SaveData::Created(now);
    }

    // Fields nested too deep to build values from take a new player's values (or, unknown, are dropped)
    // before the rest is read, as any other damaged field.
    std::vector<std::string> repairs;
    engine::Json json;
    if (engine::JsonNestingWithin(text)) {
        json = engine::Json::parse(text, nullptr, false);
    } else if (const auto deep = engine::JsonDeepMembers(text)) {
        std::string patched = text;
        for (auto it = deep->rbegin(); it != deep->rend(); ++it)
            patched.replace(it->valueBegin, it->valueEnd - it->valueBegin, "null");
        json = engine::Json::parse(patched, nullptr, false);
        if (json.is_object()) {
            const engine::Json created = engine::JsonMapper::ToJson(SaveData::Created(now));
            for (const auto& member : *deep) {
                if (const auto known = created.find(member.key); known != created.end()) {
                    json[member.key] = *known;
                    repairs.push_back(fmt::format("field $.{}: nested deeper than {} levels; took a new player's value",
                                                  member.key, engine::kMaxJsonDepth));
                } else {
                    json.erase(member.key);
                    repairs.push_back(fmt::format("field $.{}: nested deeper than {} levels; dropped", member.key,
                                                  engine::kMaxJsonDepth));
                }
            }
        }
    } else {
        json = engine::Json(engine::Json::value_t::discarded);
    }
    if (json.is_discarded() || !json.is_object()) {
        // Nothing in it can be told apart from anything else: the copy keeps it for whoever can.
        state.damagedCopyKey = KeepDamagedText(store, text, now);
        state.loadOutcome = LoadOutcome::Restarted;
        engine::Log::Error("stored player record is not a JSON object; kept it under \"{}\" and started a new one",
                           state.damagedCopyKey);
        return SaveData::Created(now);
    }
    // Field by field: a damaged field takes a new player's value and everything else is kept.
    SaveData loaded;
    engine::JsonMapper::FromJsonRepairing(json, loaded, SaveData::Created(now), repairs);
    ClampRanges(loaded, repairs);
    // Keys of a newer version of the game are written back as they came.
    state.unknownKeys = engine::JsonMapper::UnknownKeys<SaveData>(json);
    state.writtenData.reset();
    // A record written before the friend data had its own key (or by such a game since) holds it: that copy
    // is the newest, and the first save moves it to its own key (with what a newer game added to it).
    const auto friendUnknown = state.unknownKeys.find("friendData");
    if (loaded.friendData != AllData_FriendData{} || friendUnknown != state.unknownKeys.end()) {
        state.friendDataDirty = true;
        if (friendUnknown != state.unknownKeys.end()) state.friendUnknownKeys = *friendUnknown;
        state.unknownKeys.erase("friendData");
    }
    if (!repairs.empty()) {
        state.damagedCopyKey = KeepDamagedText(store, text, now);
        state.loadOutcome = LoadOutcome::Repaired;
        for (const auto& repair : repairs) engine::Log::Error("player record repaired: {}", repair);
        engine::Log::Error("kept the stored player record as it was under \"{}\"", state.damagedCopyKey);
    }
    return loaded;
}

void SaveManager::LoadFriendData(SaveData& data, engine::DateTime now) {
    SaveState& state = State();
    if (state.loadOutcome == LoadOutcome::Created || state.loadOutcome == LoadOutcome::Restarted) {
        // Friend data left from a record that is gone belongs to no one now: the first save empties it.
        state.friendDataDirty = StoreOrFallback().Has(FriendDataKey);
        return;
    }
    if (state.friendDataDirty) return;  // the record held its own, newer copy
    engine::KeyValueStore& store = StoreOrFallback();
    const std::optional<std::string> text = store.Get(FriendDataKey);
    if (!text) return;
    // The service sends the friend data again whenever asked, so a damaged copy is set aside, not mended
    // field by field into something the service never sent.
    engine::Json json = engine::Json(engine::Json::value_t::discarded);
    if (engine::JsonNestingWithin(*text)) json = engine::Json::parse(*text, nullptr, false);
    std::vector<std::string> repairs;
    AllData_FriendData friends;
    if (json.is_object()) engine::JsonMapper::FromJsonRepairing(json, friends, AllData_FriendData{}, repairs);
    if (!json.is_object() || !repairs.empty()) {
        std::string key = std::string(DamagedFriendDataKeyPrefix) + now.ToIsoString();
        for (int n = 2; store.Has(key); ++n) key = std::string(DamagedFriendDataKeyPrefix) + now.ToIsoString() + "." + std::to_string(n);
        store.Set(key, *text);
        for (const auto& repair : repairs) engine::Log::Error("stored friend data damaged: {}", repair);
        engine::Log::Error("stored friend data is damaged; kept it under \"{}\" and asks the service again", key);
        state.friendDataDirty = true;
        return;
    }
    std::vector<std::string> clamped;
    ClampFriendData(friends, &clamped);
    for (const auto& path : clamped) engine::Log::Error("stored friend data repaired: field {}: out of range; clamped", path);
    state.friendUnknownKeys = engine::JsonMapper::UnknownKeys<AllData_FriendData>(json);
    if (clamped.empty()) state.lastWrittenFriends = *text;
    else state.friendDataDirty = true;
    data.friendData = std::move(friends);
}

void SaveManager::FriendDataChanged() { State().friendDataDirty = true; }

bool SaveManager::FriendDataPending() { return State().friendDataDirty; }

SaveManager::LoadOutcome SaveManager::LastLoadOutcome() { return State().loadOutcome; }

const std::string& SaveManager::DamagedCopyKey() { return State().damagedCopyKey; }

std::string SaveManager::SerializeRecord() {
    if (!saveData) return {};
    const SaveState& s = State();
    if (s.unknownKeys.empty() && s.friendUnknownKeys.empty()) return engine::JsonMapper::Serialize(*saveData);
    engine::Json json = engine::JsonMapper::ToJson(*saveData);
    engine::JsonMapper::MergeUnknownKeys(json, s.unknownKeys);
    engine::JsonMapper::MergeUnknownKeys(json["friendData"], s.friendUnknownKeys);
    return json.dump();
}

std::string SaveManager::SerializeMainRecord() {
    if (!saveData) return {};
    // The friend data steps out for the length of the call (a move of its list, not a copy).
    AllData_FriendData friends = std::move(saveData->friendData);
    saveData->friendData = AllData_FriendData{};
    struct PutBack {
        AllData_FriendData& from;
        ~PutBack() { saveData->friendData = std::move(from); }
    } putBack{friends};
    const engine::Json& unknown = State().unknownKeys;
    if (unknown.empty()) return engine::JsonMapper::Serialize(*saveData);
    engine::Json json = engine::JsonMapper::ToJson(*saveData);
    engine::JsonMapper::MergeUnknownKeys(json, unknown);
    return json.dump();
}

std::string SaveManager::SerializeFriendData() {
    if (!saveData) return {};
    const engine::Json& unknown = State().friendUnknownKeys;
    if (unknown.empty()) return engine::JsonMapper::Serialize(saveData->friendData);
    engine::Json json = engine::JsonMapper::ToJson(saveData->friendData);
    engine::JsonMapper::MergeUnknownKeys(json, unknown);
    return json.dump();
}

void SaveManager::RefreshFragmentPeriod(SaveData& data, engine::DateTime now) {
    const double days = engine::DateTime::DaysBetween(data.lastRefreshFragmentTime, now);
    if (days < 9.0) return;
    // Jump close to the current period at once (a record decades old would otherwise loop long),
    // then finish one period at a time.
    const double periods = std::floor(days / 9.0);
    if (periods > 1) data.lastRefreshFragmentTime = data.lastRefreshFragmentTime.AddDays(9.0 * (periods - 1));
    while (engine::DateTime::DaysBetween(data.lastRefreshFragmentTime, now) >= 9.0)
        data.lastRefreshFragmentTime = data.lastRefreshFragmentTime.AddDays(9.0);
    // Kept so that a clearing made under a clock found wrong later can be given back.
    data.fragmentsClearedAt = now;
    data.fragmentsCleared = {data.phoneFragment,        data.macFragment,         data.SonyTV_Fragment,
                             data.LV_BagFragment,       data.iPadFragment,        data.DysonHairDryerFragment,
                             data.SwitchFragment,       data.PhilipsCoffeeMachineFragment,
                             data.GucciPerfumeFragment, data.ChanelLipstickFragment, data.CashFragment};
    data.phoneFragment = 0;
    data.macFragment = 0;
    data.SonyTV_Fragment = 0;
    data.LV_BagFragment = 0;
    data.iPadFragment = 0;
    data.DysonHairDryerFragment = 0;
    data.SwitchFragment = 0;
    data.PhilipsCoffeeMachineFragment = 0;
    data.GucciPerfumeFragment = 0;
    data.ChanelLipstickFragment = 0;
    data.CashFragment = 0;
}

bool SaveManager::RepairClockFault(SaveData& d, engine::DateTime now) {
    const engine::DateTime limit = now.AddSeconds(static_cast<double>(ClockFaultSeconds));
    engine::DateTime* const dates[] = {&d.lastGetCardTime, &d.lastLoginTime, &d.lastRefreshFragmentTime,
                                       &d.installTime, &d.latestTimeSeen};
    engine::DateTime latest = now;
    for (const engine::DateTime* date : dates) latest = std::max(latest, *date);
    if (latest <= limit) return false;
    engine::Log::Error("clock fault: the player record holds dates up to {}, more than {} h ahead of the clock ({}); "
                       "they are brought back to now",
                       latest.ToIsoString(), ClockFaultSeconds / 3600, now.ToIsoString());
    for (engine::DateTime* date : dates) *date = std::min(*date, now);
    // The fragment period starts again from now.
    d.lastRefreshFragmentTime = now;
    if (d.fragmentsClearedAt > limit && d.fragmentsCleared.size() == 11) {
        int* const counters[] = {&d.phoneFragment,  &d.macFragment,          &d.SonyTV_Fragment,
                                 &d.LV_BagFragment, &d.iPadFragment,         &d.DysonHairDryerFragment,
                                 &d.SwitchFragment, &d.PhilipsCoffeeMachineFragment,
                                 &d.GucciPerfumeFragment, &d.ChanelLipstickFragment, &d.CashFragment};
        for (std::size_t i = 0; i < 11; ++i)
            *counters[i] = SaturatingAdd(*counters[i], std::max(0, d.fragmentsCleared[i]));
        engine::Log::Error("clock fault: the prize fragments cleared at {} are given back",
                           d.fragmentsClearedAt.ToIsoString());
    }
    if (d.fragmentsClearedAt > now) {
        d.fragmentsClearedAt = now;
        d.fragmentsCleared.clear();
    }
    return true;
}

engine::DateTime SaveManager::RefillNow() {
    const engine::DateTime now = engine::Clock::Current().Now();
    if (!saveData) return now;
    return std::max(now, saveData->latestTimeSeen);
}

void SaveManager::NoteTimeSeen() {
    if (saveData) saveData->latestTimeSeen = std::max(saveData->latestTimeSeen, engine::Clock::Current().Now());
}

void SaveManager::Init() {
    // Step 1; the record is in place before the repairs so the draws below can read balances.
    saveData = std::make_unique<SaveData>(LoadOrCreate(engine::Clock::Current().Now()));
    LoadFriendData(*saveData, engine::Clock::Current().Now());
    SaveData& d = *saveData;
    const SaveState& state = State();

    if (d.hasFirstGetExtraReward.size() < 3) d.hasFirstGetExtraReward.assign(3, false);

    const engine::DateTime now = engine::Clock::Current().Now();
    RepairClockFault(d, now);
    // Older records have no latest time seen; their last load stands in.
    d.latestTimeSeen = std::max({d.latestTimeSeen, d.lastLoginTime, now});
    // Refills count only time beyond the latest time seen: a clock set back, then forward again, credits
    // the same hour once.
    const engine::DateTime refillNow = d.latestTimeSeen;
    const std::int64_t elapsed = engine::DateTime::SecondsBetween(d.lastGetCardTime, refillNow);
    if (d.cardNum >= RecordLimits::MaxBingoCardNum || elapsed < 0) {
        // A reference in the future (a time zone crossed) credits nothing and takes nothing: the stock stays
        // and the refill counts from now.
        d.lastGetCardTime = refillNow;
    } else {
        const std::int64_t cards = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(d.cardNum) + elapsed / RecordLimits::NextBingoCardNeedSeconds, 0,
            RecordLimits::MaxBingoCardNum);
        d.cardNum = static_cast<int>(cards);
        // The part of an interval already waited carries over.
        d.lastGetCardTime =
            refillNow.AddSeconds(-static_cast<double>(elapsed % RecordLimits::NextBingoCardNeedSeconds));
    }

    const bool newDay = CheckTomorrow(d.lastLoginTime, now);
    if (newDay) d.totdayGetMoreCardsTimes = 0;

    {
        std::vector<Data2Int> progress;
        for (int type : GameManager::hooks.TaskTypes()) {
            int count = 0;
            if (!newDay) {
                auto it = std::find_if(d.taskProgress.begin(), d.taskProgress.end(),
                                       [type](const Data2Int& e) { return e.data1 == type; });
                if (it != d.taskProgress.end()) count = it->data2;
            }
            progress.emplace_back(type, count);
        }
        d.taskProgress = std::move(progress);
    }
    {
        std::vector<Data2Int> states;
        for (int id : GameManager::hooks.TaskIds()) {
            int state = 0;
            if (!newDay) {
                auto it = std::find_if(d.taskState.begin(), d.taskState.end(),
                                       [id](const Data2Int& e) { return e.data1 == id; });
                if (it != d.taskState.end()) state = it->data2;
            }
            states.emplace_back(id, state);
        }
        d.taskState = std::move(states);
    }

    if (d.spinItemState.size() != static_cast<std::size_t>(RecordLimits::LuckySpinItemCount)) {
        d.spinItemState.clear();
        for (Reward kind : GameManager::hooks.DrawLuckySpinSlots()) d.spinItemState.emplace_back(static_cast<int>(kind), 0);
    }
    for (auto& slot : d.spinItemState)
        if (slot.data1 == static_cast<int>(Reward::Cash)) slot.data1 = static_cast<int>(Reward::CashFragment);
    if (d.spinItemAbandonState.size() < static_cast<std::size_t>(RecordLimits::LuckySpinItemCount))
        d.spinItemAbandonState.assign(RecordLimits::LuckySpinItemCount, false);

    if (newDay) {
        d.todayGetMoreBallTimes = 0;
        d.activeDay = SaturatingAdd(d.activeDay, 1);
    }
    if (d.activeDay == 0) d.activeDay = 1;
    if (newDay) {
        d.hasClickCashToday = false;
        d.hasClcikGiftFriendToday = false;
        d.bingoForLuckySpin_Times = 100;
    }

    // The latest date seen: a clock set back and forward again does not make the same day new twice.
    d.lastLoginTime = std::max(d.lastLoginTime, now);
    d.islockTask = false;
    d.islockPig = false;
    d.islockGiveaways = false;

    if (d.rankOrder <= 0) {
        d.rankOrder = 100000;
        d.rankOrderLast = 100000;
    }

    RefreshFragmentPeriod(d, now);

    if (d.mini_Dice_Grids.size() < static_cast<std::size_t>(RecordLimits::Mini_Dice_Grid_Count))
        d.mini_Dice_Grids = GameManager::hooks.DrawDiceBoard();

    if (!d.hasSignInAt30) {
        d.mini_Dice_Energy = RecordLimits::Mini_Dice_Energy_EveryDay;
        d.hasSignInAt30 = true;
    }
    if (newDay) {
        d.mini_Dice_Energy = RecordLimits::Mini_Dice_Energy_EveryDay;
        d.todayHasSpinFreeLucky = false;
    }

    if (state.loadOutcome == LoadOutcome::Created || state.loadOutcome == LoadOutcome::Restarted) {
        // A desktop install has no attribution or store to lift a newcomer out of pack A; the setting gives
        // the same signal they would. It is stored in the record's first save: a first launch that ends
        // while loading must not leave the player in pack A for good.
        if (GameManager::NewPlayerPackIsB() && !d.isPackB) {
            engine::Log::Info("new player: pack B (setting new_player_pack)");
            d.isPackB = true;
            GameManager::NewPlayerPackBEventOwed = true;
        }
    }
    if (d.installVersion.empty()) d.installVersion = engine::build::kVersion;
    if (d.installTime.Year() < 2020) d.installTime = now;

    // A store that cannot be written does not stop the game: the record is in memory, the player is told
    // when the app is paused or loses focus, and quitting reports it.
    TrySave();
}

void SaveManager::Save() {
    if (!saveData) return;
    NoteTimeSeen();
    std::string text = SerializeMainRecord();
    SaveState& s = State();
    // Called by tools and tests that edit the record as they please: the friend data is looked at too.
    if (!s.friendDataDirty && SerializeFriendData() != s.lastWrittenFriends) s.friendDataDirty = true;
    std::string friends = s.friendDataDirty ? SerializeFriendData() : std::string();
    StampAttempt();
    s.pending = false;
    try {
        StoreRecord(StoreOrFallback(), text, s.friendDataDirty ? &friends : nullptr);
    } catch (const engine::StoreError& e) {
        s.lastError = e.what();
        throw;
    }
    NoteWritten(std::move(text), std::move(friends));
}

bool SaveManager::Write(std::string text, bool durable) {
    SaveState& s = State();
    StampAttempt();
    // A request is answered by this save whether it works or not: a failing store is not hammered every
    // frame; the autosave tries again after its interval, and pause, focus loss and quit try again too.
    s.pending = false;
    std::string friends = s.friendDataDirty ? SerializeFriendData() : std::string();
    engine::KeyValueStore& store = StoreOrFallback();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        try {
            StoreRecord(store, text, s.friendDataDirty ? &friends : nullptr);
            if (durable) store.Flush();
            NoteWritten(std::move(text), std::move(friends));
            return true;
        } catch (const engine::StoreError& e) {
            s.lastError = e.what();
            engine::Log::Warn("saving the player record failed (try {} of 2): {}", attempt, s.lastError);
        }
    }
    engine::Log::Error("the player record could not be saved: {}", s.lastError);
    return false;
}

void SaveManager::StoreRecord(engine::KeyValueStore& store, const std::string& text, const std::string* friends) {
    // One step for both keys: a save is never half old and half new.
    const engine::KeyValueStore::Entry both[] = {{FriendDataKey, friends ? *friends : std::string_view()},
                                                 {SaveKey, text}};
    if (friends) store.SetAll(both);
    else store.SetAll(std::span(both).subspan(1));
}

namespace {
// True when the record (its friend data aside) is the one last written, so its text is the one last written.
bool UnchangedSinceWritten(const SaveState& s) {
    SaveData* data = SaveManager::saveData.get();
    if (!data || !s.writtenData || s.writtenFor != data || s.lastWritten.empty()) return false;
    AllData_FriendData friends = std::move(data->friendData);
    data->friendData = AllData_FriendData{};
    const bool same = *data == *s.writtenData;
    data->friendData = std::move(friends);
    return same;
}

// The record's text without the friend data: the one last written when nothing changed since.
std::string MainRecordText(const SaveState& s) {
    return UnchangedSinceWritten(s) ? s.lastWritten : SaveManager::SerializeMainRecord();
}
}  // namespace

void SaveManager::NoteWritten(std::string text, std::string friends) {
    SaveState& s = State();
    if (s.friendDataDirty) s.lastWrittenFriends = std::move(friends);
    s.friendDataDirty = false;
    // The text was made from the record as it is now (nothing runs between); kept to answer later checks.
    if (saveData && !UnchangedSinceWritten(s)) {
        AllData_FriendData friendsData = std::move(saveData->friendData);
        saveData->friendData = AllData_FriendData{};
        s.writtenData = *saveData;
        saveData->friendData = std::move(friendsData);
        s.writtenFor = saveData.get();
    }
    s.lastWritten = std::move(text);
    s.lastError.clear();
    ++s.written;
}

bool SaveManager::TrySave(bool durable) {
    if (!saveData) return true;
    NoteTimeSeen();
    // Moments the player is not playing also catch a change to the friend data that no one marked.
    SaveState& s = State();
    if (durable && !s.friendDataDirty && SerializeFriendData() != s.lastWrittenFriends) s.friendDataDirty = true;
    return Write(MainRecordText(s), durable);
}

const std::string& SaveManager::LastSaveError() { return State().lastError; }

void SaveManager::RequestSave() { State().pending = true; }

bool SaveManager::SavePending() { return State().pending; }

std::uint64_t SaveManager::SavesWritten() { return State().written; }

void SaveManager::AttachFrameLoop(engine::FrameLoop& loop) {
    DetachFrameLoop();
    SaveState& s = State();
    s.loop = &loop;
    s.listener = loop.AddListener(&SaveManager::OnFrameEnd);
    // The interval counts from now: the record was just loaded and saved, or is about to be.
    s.lastTime = s.lastCheck = loop.Clock().UnscaledTime();
}

void SaveManager::DetachFrameLoop() {
    SaveState& s = State();
    if (s.loop) s.loop->RemoveListener(s.listener);
    s.loop = nullptr;
    s.listener = 0;
}

void SaveManager::OnFrameEnd(const engine::FrameClock& clock) {
    SaveState& s = State();
    if (!saveData) return;
    // One save a frame at most: a request made after this frame's save waits for the next frame.
    if (s.lastFrame == clock.FrameCount()) return;
    if (s.pending) {
        TrySave();
        return;
    }
    const double now = clock.UnscaledTime();
    if (now - s.lastTime < AutoSaveInterval || now - s.lastCheck < AutoSaveCheckInterval) return;
    s.lastCheck = now;
    // Whether the record changed is read from the record itself, compared field by field with the one last
    // written (its text only when they differ): every part of the game writes its fields directly, so no
    // flag could see every change. This runs at most once a second. The friend data, large and written in
    // one place only, has its own flag instead.
    if (!s.friendDataDirty && UnchangedSinceWritten(s)) return;
    std::string text = SerializeMainRecord();
    if (text == s.lastWritten && !s.friendDataDirty) return;
    // The time seen moves only with a save, so that an unchanged record is not written for the time alone.
    const engine::DateTime seen = saveData->latestTimeSeen;
    NoteTimeSeen();
    if (saveData->latestTimeSeen != seen) text = SerializeMainRecord();
    Write(std::move(text), false);
}

}  // namespace Out_Module
