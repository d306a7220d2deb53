#include "core/SaveManager.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigManager.h"
#include "engine/BuildInfo.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"

namespace Out_Module {
namespace {

engine::KeyValueStore* g_store = nullptr;

engine::KeyValueStore& StoreOrFallback() {
    if (g_store) return *g_store;
    static engine::MemoryKeyValueStore fallback;
    return fallback;
}

// Keeps a copy of text the game cannot read, under a key nothing else uses.
void KeepDamagedText(engine::KeyValueStore& store, const std::string& text, engine::DateTime now) {
    const std::string base = std::string(SaveManager::DamagedKeyPrefix) + now.ToIsoString();
    std::string key = base;
    for (int n = 2; store.Has(key); ++n) key = base + "." + std::to_string(n);
    store.Set(key, text);
    engine::Log::Error("stored player record could not be read; kept it under \"{}\" and started a new one", key);
}

}  // namespace

void SaveManager::SetStore(engine::KeyValueStore* store) { g_store = store; }

engine::KeyValueStore* SaveManager::Store() { return &StoreOrFallback(); }

void SaveManager::Reset() { saveData.reset(); }

bool SaveManager::CheckTomorrow(engine::DateTime oldDate, engine::DateTime now) {
    return engine::DateTime::CompareDate(oldDate, now) < 0;
}

SaveData SaveManager::LoadOrCreate(engine::DateTime now) {
    engine::KeyValueStore& store = StoreOrFallback();
    const std::string text = store.Get(SaveKey).value_or(std::string());
    if (text.empty()) return SaveData::Created(now);

    SaveData loaded;
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KeepDamagedText(store, text, now);
        return SaveData::Created(now);
    }
    try {
        engine::JsonMapper::FromJson(json, loaded);
    } catch (const engine::JsonMapError& e) {
        engine::Log::Error("player record: {}", e.what());
        KeepDamagedText(store, text, now);
        return SaveData::Created(now);
    }
    return loaded;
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

void SaveManager::Init() {
    // Step 1; the record is in place before the repairs so the draws below can read balances.
    saveData = std::make_unique<SaveData>(LoadOrCreate(engine::Clock::Current().Now()));
    SaveData& d = *saveData;

    if (d.hasFirstGetExtraReward.size() < 3) d.hasFirstGetExtraReward.assign(3, false);

    const engine::DateTime now = engine::Clock::Current().Now();
    const std::int64_t elapsed = engine::DateTime::SecondsBetween(d.lastGetCardTime, now);
    if (d.cardNum >= ConfigManager::MaxBingoCardNum) {
        d.lastGetCardTime = now;
    } else {
        const std::int64_t cards = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(d.cardNum) + elapsed / ConfigManager::NextBingoCardNeedSeconds, 0,
            ConfigManager::MaxBingoCardNum);
        d.cardNum = static_cast<int>(cards);
        // The part of an interval already waited carries over (forward when the clock was set back).
        d.lastGetCardTime = now.AddSeconds(-static_cast<double>(elapsed % ConfigManager::NextBingoCardNeedSeconds));
    }

    const bool newDay = CheckTomorrow(d.lastLoginTime, now);
    if (newDay) d.totdayGetMoreCardsTimes = 0;

    {
        std::vector<Data2Int> progress;
        for (int type : ConfigManager::GetTaskTypeData()) {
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
        for (int id : ConfigManager::GetTaskAll_ID()) {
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

    if (d.spinItemState.size() != static_cast<std::size_t>(ConfigManager::LuckySpinItemCount)) {
        d.spinItemState.clear();
        for (Reward kind : ConfigManager::GetDrawPhoneSpinRandomList()) d.spinItemState.emplace_back(static_cast<int>(kind), 0);
    }
    for (auto& slot : d.spinItemState)
        if (slot.data1 == static_cast<int>(Reward::Cash)) slot.data1 = static_cast<int>(Reward::CashFragment);
    if (d.spinItemAbandonState.size() < static_cast<std::size_t>(ConfigManager::LuckySpinItemCount))
        d.spinItemAbandonState.assign(ConfigManager::LuckySpinItemCount, false);

    if (newDay) {
        d.todayGetMoreBallTimes = 0;
        d.activeDay += 1;
    }
    if (d.activeDay == 0) d.activeDay = 1;
    if (newDay) {
        d.hasClickCashToday = false;
        d.hasClcikGiftFriendToday = false;
        d.bingoForLuckySpin_Times = 100;
    }

    d.lastLoginTime = now;
    d.islockTask = false;
    d.islockPig = false;
    d.islockGiveaways = false;

    if (d.rankOrder <= 0) {
        d.rankOrder = 100000;
        d.rankOrderLast = 100000;
    }

    RefreshFragmentPeriod(d, now);

    if (d.mini_Dice_Grids.size() < static_cast<std::size_t>(ConfigManager::Mini_Dice_Grid_Count))
        d.mini_Dice_Grids = ConfigManager::GetRandomMiniDiceGridType();

    if (!d.hasSignInAt30) {
        d.mini_Dice_Energy = ConfigManager::Mini_Dice_Energy_EveryDay;
        d.hasSignInAt30 = true;
    }
    if (newDay) {
        d.mini_Dice_Energy = ConfigManager::Mini_Dice_Energy_EveryDay;
        d.todayHasSpinFreeLucky = false;
    }

    if (d.installVersion.empty()) d.installVersion = engine::build::kVersion;
    if (d.installTime.Year() < 2020) d.installTime = now;

    Save();
}

void SaveManager::Save() {
    if (!saveData) return;
    StoreOrFallback().Set(SaveKey, engine::JsonMapper::Serialize(*saveData));
}

}  // namespace Out_Module
