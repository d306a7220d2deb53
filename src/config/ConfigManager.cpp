#include "config/ConfigManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/BuildInfo.h"
#include "engine/JsonMapper.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace Out_Module {
namespace {

// The cache is filled only after a complete parse, so a failed load is tried, and logged, again on
// the next call. The returned pointer is owned by the cache and stays valid until ClearCache.
template <class Asset>
Asset* LoadAsset(std::unique_ptr<Asset>& cache, const char* path) {
    if (cache) return cache.get();
    const std::string text = engine::Resources::LoadText(path);
    // Empty text counts as a missing asset, so it is reported here and not passed on to the JSON
    // parser.
    if (text.empty()) {
        engine::Log::Error("configuration asset {} not found", path);
        return nullptr;
    }
    // Parsing into a local object keeps a half-filled asset out of the cache when Deserialize
    // throws partway through.
    auto asset = std::make_unique<Asset>();
    try {
        engine::JsonMapper::Deserialize(text, *asset);
    } catch (const engine::JsonMapError& e) {
        engine::Log::Error("configuration asset {}: {}", path, e.what());
        return nullptr;
    }
    cache = std::move(asset);
    return cache.get();
}

// Turns the nullptr of a failed load into an exception, which lets queries use the asset without a
// check of their own. The path serves only the message.
template <class Asset>
Asset& Require(Asset* asset, const char* path) {
    if (!asset) throw ConfigError(std::string("configuration asset ") + path + " is not available");
    return *asset;
}

// Callers rely on b being excluded: they pass a container's size and use the result directly as an
// index.
int RandomRange(int a, int b) { return engine::Random::Shared().Range(a, b); }

// Pool for the two uniform fragment draws below. Adding or removing an entry changes the odds of
// all the others, which are now one in ten each. CashFragment is deliberately outside this pool.
constexpr std::array<Reward, 10> kPrizeKinds{Reward::Macbook,         Reward::SamsungPhone,
                                             Reward::SonyTV,          Reward::LV_Bag,
                                             Reward::iPad,            Reward::DysonHairDryer,
                                             Reward::Switch,          Reward::PhilipsCoffeeMachine,
                                             Reward::GucciPerfume,    Reward::ChanelLipstick};

// Used both to replace sectors in pack A and to skip sectors while giveaways are locked, so a
// change here affects what is shown as well as what is drawn.
bool IsWheelPrize(Reward r) { return IsPrizeFragment(r) || r == Reward::CashFragment; }

// A list reused from draw to draw, so that a draw allocates nothing once the tables have been drawn from.
std::vector<int>& Scratch(int which) {
    // Index 0 belongs to PickPair, 1 and 2 to the wheel draw. Asking for an index again empties
    // the list an earlier caller may still hold, so lists in use together need different indexes.
    // They are static and unsynchronised, so two threads must not draw at once.
    static std::array<std::vector<int>, 3> lists;
    std::vector<int>& list = lists[static_cast<std::size_t>(which)];
    list.clear();
    return list;
}

// Picks an x by the y weights of (x, y) pairs; nullptr when nothing is taken.
const Vector2Int* PickPair(const std::vector<Vector2Int>& pairs) {
    std::vector<int>& weights = Scratch(0);
    for (const auto& p : pairs) weights.push_back(p.y);
    const int i = ConfigManager::WeightedPick(weights);
    // The result points into the caller's table, so it must not be kept once that table changes or
    // the asset cache is cleared.
    return i < 0 ? nullptr : &pairs[static_cast<std::size_t>(i)];
}

}  // namespace

// These accessors return nullptr when loading fails, while Config() and the other queries wrap
// them in Require and throw.
Out_Module::ConfigAsset* ConfigManager::ConfigAsset() { return LoadAsset(configAsset_, "Out_Module/Config"); }
Out_Module::RobotNameList* ConfigManager::RobotNameList() {
    return LoadAsset(robotNameList_, "Out_Module/RobotNameList");
}
Out_Module::Mini_ConfigAsset* ConfigManager::MiniConfigAsset() {
    return LoadAsset(miniConfigAsset_, "Out_Module/Mini_Config");
}
Out_Module::ABTestAsset* ConfigManager::ABTestAsset() { return LoadAsset(abTestAsset_, "Out_Module/ABTestConfig"); }

// Invalidates any pointer or reference obtained from the assets earlier. The next access parses
// the JSON again, which also brings back wheel sectors that pack A had overwritten with gold.
void ConfigManager::ClearCache() {
    configAsset_.reset();
    robotNameList_.reset();
    miniConfigAsset_.reset();
    abTestAsset_.reset();
}

Out_Module::ConfigAsset& ConfigManager::Config() { return Require(ConfigAsset(), "Out_Module/Config"); }

// Returns an index with a chance proportional to its weight. For {30, 0, 70} the total is 100: r
// from 0 to 29 gives index 0, and r from 30 to 99 gives index 2. A zero weight cannot be picked,
// because the running sum does not grow there.
int ConfigManager::WeightedPick(const std::vector<int>& weights) {
    long long total = 0;
    for (int w : weights) total += w;
    // An empty list or one with only zero weights ends here, and callers treat -1 as nothing to
    // draw.
    if (total <= 0) return -1;
    // The sum is kept in 64 bits so that large weights cannot overflow it, and is capped only
    // because the random range takes int.
    const int r = RandomRange(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    long long running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running > r) return static_cast<int>(i);
    }
    return -1;
}

// Empty means no limit. The limit itself is excluded: with limitMax 950000, a balance of 949999
// qualifies and 950000 does not.
bool ConfigManager::IsEligible(Reward limitType, int limitMax) {
    return limitType == Reward::Empty || GameManager::GetRewardValue(limitType) < limitMax;
}

// --- Card cells ---

int ConfigManager::GetCardRandomRewradNum(Reward reward) {
    // The amount comes from the first row whose maximum is at least the balance, so rows must be
    // in ascending order. With maxima 100 and 500, a balance of 100 uses the first row, 101 the
    // second, and 501 matches none and gives 0. No random number is involved.
    const auto& rows = Config().config_CardRandomRewards;
    const auto& d = GameManager::SaveData();
    if (reward == Reward::Cash || reward == Reward::ManyCash) {
        for (const auto& row : rows)
            if (row.cash_max >= d.cash) return row.cash_rewardNum;
        return 0;
    }
    if (reward == Reward::Gold || reward == Reward::ManyGold) {
        for (const auto& row : rows)
            if (row.gold_max >= d.gold) return row.gold_rewardNum;
        return 0;
    }
    // Keys do not depend on any balance, so no row is consulted for the amount.
    if (reward == Reward::Key) return 1;
    return 0;
}

// Selects the row as GetCardRandomRewradNum does, but returns how many cards carry the reward.
// Only plain Cash and Gold have a card count; other kinds give 0.
int ConfigManager::GetCardRandomRewardCardNum(Reward reward) {
    const auto& rows = Config().config_CardRandomRewards;
    const auto& d = GameManager::SaveData();
    if (reward == Reward::Cash) {
        for (const auto& row : rows)
            if (row.cash_max >= d.cash) return row.cash_cardNum;
    } else if (reward == Reward::Gold) {
        for (const auto& row : rows)
            if (row.gold_max >= d.gold) return row.gold_cardNum;
    }
    return 0;
}

// Returns a copy, so a caller may shuffle or edit the list without touching the cached table.
std::vector<Config_CardExtraReward> ConfigManager::GetRandomExtraReward() { return Config().config_CardExtraRewards; }

// --- Wheel ---

std::vector<Vector2Int> ConfigManager::GetWheelRewardAllocation() {
    // Taken by non-const reference because the rewrite below has to reach the cached asset:
    // GetRandomWheelReward reads the same sectors later, and its draw must match what was shown.
    auto& sectors = Config().config_WheelRewards;
    const bool packB = GameManager::SaveData().isPackBThisTime;
    std::vector<Vector2Int> out;
    out.reserve(sectors.size());
    for (auto& sector : sectors) {
        if (!packB && (sector.rewardType == Reward::AmazonCard || IsWheelPrize(sector.rewardType))) {
            // Pack A shows no prizes: the sector becomes gold for the rest of the run.
            Config_WheelReward gold;
            gold.rewardType = Reward::Gold;
            gold.rewardNum = 100;
            gold.weight = 100;
            gold.appearLimitType = Reward::Gold;
            // Applies the same exclusive limit as other rows, so this sector drops out of the draw
            // once the player holds 950000 gold.
            gold.appearLimitMax = 950000;
            // Pairs of multiple and weight. The weights add up to 100, so they read as
            // percentages: 1x comes up 30% of the time and 5x 10%. The mean multiple is 2.6, or
            // 260 gold on the base 100.
            gold.randomMultipleAndWeight = {{1, 30}, {2, 20}, {3, 20}, {4, 20}, {5, 10}};
            sector = std::move(gold);
        }
        // One pair per sector in table order, x being the kind and y the amount, so the index
        // returned by GetRandomWheelReward also addresses this list.
        out.push_back({static_cast<int>(sector.rewardType), sector.rewardNum});
    }
    return out;
}

// Returns the index of a sector, not its reward. The multiple is drawn separately afterwards, from
// the table of the chosen sector.
int ConfigManager::GetRandomWheelReward(int& multiple, bool& needRandomMultiple) {
    const auto& sectors = Config().config_WheelRewards;
    const auto& d = GameManager::SaveData();
    std::vector<int>& candidates = Scratch(1);
    std::vector<int>& weights = Scratch(2);
    int chosen = -1;
    for (std::size_t i = 0; i < sectors.size() && chosen < 0; ++i) {
        const auto& s = sectors[i];
        if (!IsEligible(s.appearLimitType, s.appearLimitMax)) continue;
        if (d.islockGiveaways && IsWheelPrize(s.rewardType)) continue;
        candidates.push_back(static_cast<int>(i));
        weights.push_back(s.weight);
        // A sector that lists the current playWheelTimes in blackBox is forced and ends the
        // search. Eligibility and the giveaway lock were tested first, so they still outrank it,
        // and the earliest such sector in the table wins.
        if (std::find(s.blackBox.begin(), s.blackBox.end(), d.playWheelTimes) != s.blackBox.end())
            chosen = static_cast<int>(i);
    }
    if (chosen < 0) {
        const int pick = WeightedPick(weights);
        if (pick < 0) throw ConfigError("wheel reward is error");
        // Skipped sectors leave gaps, so the pick is a position among the candidates. If sector 1
        // of four was skipped, candidates is {0, 2, 3} and a pick of 1 means sector 2.
        chosen = candidates[static_cast<std::size_t>(pick)];
    }
    const auto& table = sectors[static_cast<std::size_t>(chosen)].randomMultipleAndWeight;
    if (table.empty()) {
        multiple = 1;
    } else {
        const Vector2Int* pair = PickPair(table);
        // A multiple below one would wipe out or negate the reward, so such a table entry is
        // treated as a configuration error and not rounded up.
        if (!pair || pair->x <= 0) throw ConfigError("wheel reward multiple not be less than one");
        multiple = pair->x;
    }
    // True only if there was more than one multiple to choose from. A table with one entry sets a
    // fixed multiple and leaves this false.
    needRandomMultiple = table.size() > 1;
    return chosen;
}

// --- Lucky spin and prize fragments ---

std::vector<Reward> ConfigManager::GetDrawPhoneSpinRandomList() {
    const auto& rows = Config().config_LuckySpins;
    std::vector<Reward> slots(LuckySpinItemCount, Reward::Empty);
    const int a = RandomRange(0, LuckySpinItemCount);
    // Finds a second slot different from a without retrying: it draws from one slot fewer and
    // moves results at or above a up by one. If there are six slots and a is 2, draws 0 to 4
    // become 0, 1, 3, 4 and 5, all equally likely.
    int b = RandomRange(0, LuckySpinItemCount - 1);
    if (b >= a) ++b;
    slots[static_cast<std::size_t>(a)] = Reward::PlayBingoTicket;
    slots[static_cast<std::size_t>(b)] = Reward::CashFragment;

    // Holds row indexes, and each one is removed when drawn. A row can therefore fill one slot at
    // most, although two rows of the same kind could both appear.
    std::vector<std::size_t> pool(rows.size());
    for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = i;
    for (int slot = 0; slot < LuckySpinItemCount; ++slot) {
        if (slot == a || slot == b) continue;
        bool filled = false;
        while (!pool.empty() && !filled) {
            const auto at = static_cast<std::size_t>(RandomRange(0, static_cast<int>(pool.size())));
            const Reward kind = rows[pool[at]].rewardType;
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
            // These kinds already have their slots. The row was erased before this test, so the
            // pool shrinks on each pass and the loop ends.
            if (kind == Reward::CashFragment || kind == Reward::PlayBingoTicket) continue;
            slots[static_cast<std::size_t>(slot)] = kind;
            filled = true;
        }
        // The slot keeps its initial value Empty when the pool has run out.
        if (!filled) engine::Log::Error("lucky spin table has fewer than six rows of other kinds");
    }
    return slots;
}

Reward ConfigManager::GetRandomLuckySpinReward(int& rewardNum, const std::vector<Reward>& rewardArray) {
    const auto& rows = Config().config_LuckySpins;
    // Both lists run parallel to rewardArray. A kind without a row, or one at its limit, keeps
    // weight 0 and so cannot be picked, which leaves positions intact and needs no mapping back.
    std::vector<int> weights(rewardArray.size(), 0);
    std::vector<int> amounts(rewardArray.size(), 0);
    for (std::size_t j = 0; j < rewardArray.size(); ++j) {
        const Config_LuckySpin* row = nullptr;
        for (const auto& r : rows)
            if (r.rewardType == rewardArray[j]) row = &r;  // a later row of the kind wins
        if (!row) continue;
        if (row->appearLimitType != Reward::Empty &&
            GameManager::GetRewardValue(row->appearLimitType) >= row->appearLimitMax)
            continue;
        weights[j] = row->weight;
        // Cash takes its amount from the player's balance bracket instead of the row; the row
        // still supplies the weight.
        amounts[j] = rewardArray[j] == Reward::Cash ? GetCardRandomRewradNum(Reward::Cash) : row->rewardNum;
    }
    const int pick = WeightedPick(weights);
    if (pick < 0) {
        engine::Log::Error("error lucky spin reward");
        rewardNum = 0;
        return Reward::Empty;
    }
    rewardNum = amounts[static_cast<std::size_t>(pick)];
    return rewardArray[static_cast<std::size_t>(pick)];
}

// Gives the amount for one kind without drawing. The first row of that kind decides.
int ConfigManager::GetDrawPhoneSpinItemReawrdNum(Reward reward) {
    if (reward == Reward::Cash) return GetCardRandomRewradNum(Reward::Cash);
    for (const auto& row : Config().config_LuckySpins) {
        if (row.rewardType != reward) continue;
        // The first-time amount applies while the player holds none of this reward, and only if
        // the table sets a positive one.
        if (GameManager::GetRewardValue(reward) == 0 && row.firstGetRewardNum > 0) return row.firstGetRewardNum;
        return row.rewardNum;
    }
    return 0;
}

// The spin count is used as an index. With four entries, counts 0 to 3 take their own entry, while
// 4 and above keep the last. A negative count also gets the last entry. The table must not be
// empty, since back() needs an element.
int ConfigManager::GetCurrentSpinNeedBingoTime() {
    const int times = GameManager::SaveData().luckySpinTimes;
    if (times >= 0 && static_cast<std::size_t>(times) < spinNeedBingoTime.size())
        return spinNeedBingoTime[static_cast<std::size_t>(times)];
    return spinNeedBingoTime.back();
}

Reward ConfigManager::GetRandomGiftFragment() {
    return kPrizeKinds[static_cast<std::size_t>(RandomRange(0, static_cast<int>(kPrizeKinds.size())))];
}

// Draws evenly from the kinds not listed: with three distinct prize kinds excluded, each of the
// other seven has a chance of one in seven. Excluding all ten gives Empty.
Reward ConfigManager::GetRandomFragmentExceptReward(const std::vector<Reward>& rewardArrary) {
    std::vector<Reward> left;
    for (Reward r : kPrizeKinds)
        if (std::find(rewardArrary.begin(), rewardArrary.end(), r) == rewardArrary.end()) left.push_back(r);
    if (left.empty()) {
        engine::Log::Error("no fragment left to draw");
        return Reward::Empty;
    }
    return left[static_cast<std::size_t>(RandomRange(0, static_cast<int>(left.size())))];
}

std::vector<Config_Gift> ConfigManager::GetGiftConfig() { return Config().config_Gifts; }

// A kind without a gift row gives -1, which callers have to tell apart from a real count.
int ConfigManager::GetFragmentMax(Reward reward) {
    for (const auto& gift : Config().config_Gifts)
        if (gift.giftType == reward) return gift.redeemNeedNum;
    engine::Log::Error("no this fragment");
    return -1;
}

// One gift below its limit is enough. The dice board uses this to decide whether fragment squares
// may appear.
bool ConfigManager::CheckAnyFragmentInLimit() {
    for (const auto& gift : Config().config_Gifts)
        if (IsEligible(gift.limitType, gift.limitMax)) return true;
    return false;
}

std::string ConfigManager::GetRewardDescription(Reward reward) {
    // Left without a value on purpose: each case below either assigns it or returns, so it is set
    // by the time the text is looked up.
    LanguageAreaEnum key;
    switch (reward) {
        case Reward::AmazonCard: key = LanguageAreaEnum::AmazonCard; break;
        case Reward::Macbook: key = LanguageAreaEnum::Macbook; break;
        case Reward::SamsungPhone: key = LanguageAreaEnum::SamsungPhone; break;
        case Reward::SonyTV: key = LanguageAreaEnum::SonyTV; break;
        case Reward::LV_Bag: key = LanguageAreaEnum::LV_Bag; break;
        case Reward::iPad: key = LanguageAreaEnum::iPad; break;
        case Reward::DysonHairDryer: key = LanguageAreaEnum::DysonHairDryer; break;
        case Reward::Switch: key = LanguageAreaEnum::Switch; break;
        case Reward::PhilipsCoffeeMachine: key = LanguageAreaEnum::PhilipsCoffeeMachine; break;
        case Reward::GucciPerfume: key = LanguageAreaEnum::GucciPerfume; break;
        case Reward::ChanelLipstick: key = LanguageAreaEnum::ChanelLipstick; break;
        case Reward::Key: key = LanguageAreaEnum::Key; break;
        case Reward::CashFragment: key = LanguageAreaEnum::CashFragment; break;
        case Reward::PlayBingoTicket:
            engine::Log::Error("can not use this function to get playbingo ticket description");
            return {};
        default: engine::Log::Error("can not use this function to get other description"); return {};
    }
    return GameManager::hooks.Text(key);
}

// --- Extra balls ---

int ConfigManager::GetRandomMoreBallNum() {
    const auto& rows = Config().config_MoreBalls;
    // Number of the coming offer, counted from 1. With no extra balls taken yet it is 1, so a row
    // whose blackBox is 1 decides the very first offer and no weights are used.
    const int offer = GameManager::SaveData().totalGetMoreBallTimes + 1;
    for (const auto& row : rows)
        if (row.blackBox == offer) return row.ballCount;
    std::vector<int> weights;
    weights.reserve(rows.size());
    for (const auto& row : rows) weights.push_back(row.weight);
    // No row was filtered out, so the pick indexes the table directly. Rows with a blackBox number
    // also take part by weight.
    const int pick = WeightedPick(weights);
    if (pick < 0) {
        engine::Log::Error("can not find more ball data");
        return 0;
    }
    return rows[static_cast<std::size_t>(pick)].ballCount;
}

// Looks up by the count that GetRandomMoreBallNum returned. If two rows share a ball count, the
// first supplies the useful count.
int ConfigManager::GetMoreBallUsefulCount(int ballCount) {
    for (const auto& row : Config().config_MoreBalls)
        if (row.ballCount == ballCount) return row.usefulCount;
    engine::Log::Error("error ball count");
    return 0;
}

// --- Gift balloon ---

bool ConfigManager::CheckWetherCanFlyGiftBallon() {
    // Applies the same limit test as the draw below, so true means that draw will have a candidate
    // row. Its weight must still be positive for it to be picked.
    for (const auto& row : Config().config_GiftBallons)
        if (IsEligible(row.appearLimitType, row.appearLimitMax)) return true;
    return false;
}

Reward ConfigManager::GetRandomGiftBallonReward(int& rewardNum) {
    // Pointers into the cached table, kept parallel to the weights and used only within this call.
    std::vector<const Config_GiftBallon*> candidates;
    std::vector<int> weights;
    for (const auto& row : Config().config_GiftBallons) {
        if (!IsEligible(row.appearLimitType, row.appearLimitMax)) continue;
        candidates.push_back(&row);
        weights.push_back(row.weight);
    }
    const int pick = WeightedPick(weights);
    if (pick < 0) {
        engine::Log::Error("gift ballon reward error");
        rewardNum = 0;
        return Reward::Empty;
    }
    rewardNum = candidates[static_cast<std::size_t>(pick)]->rewardNum;
    return candidates[static_cast<std::size_t>(pick)]->rewardType;
}

// --- Key boxes ---

Reward ConfigManager::GetRandomdDrawBoxReward(int& rewardNum, int openBoxTimeThisPanel, bool isGold) {
    const auto& d = GameManager::SaveData();
    std::vector<const Config_DrawBox*> candidates;
    std::vector<int> weights;
    for (const auto& row : Config().config_DrawBoxes) {
        bool qualifies;
        if (d.isPackBThisTime) {
            // In pack B, the gold box draws only gold rows and the other box only the rest. Prize
            // fragments are left out while giveaways are locked.
            qualifies = (!d.islockGiveaways || !IsPrizeFragment(row.rewardType)) &&
                        ((row.rewardType == Reward::Gold) == isGold);
        } else {
            // Outside pack B, isGold plays no part: both kinds of box draw from gold and tickets.
            qualifies = row.rewardType == Reward::Gold || row.rewardType == Reward::PlayBingoTicket;
        }
        if (!qualifies || !IsEligible(row.appearLimitType, row.appearLimitMax)) continue;
        // openBoxTimeThisPanel counts the boxes opened before this one. After two boxes, a
        // qualifying row that lists 3 is returned at once and the weights are not used.
        if (std::find(row.blackBox.begin(), row.blackBox.end(), openBoxTimeThisPanel + 1) != row.blackBox.end()) {
            rewardNum = row.rewardNum;
            return row.rewardType;
        }
        candidates.push_back(&row);
        weights.push_back(row.weight);
    }
    const int pick = WeightedPick(weights);
    if (pick < 0) {
        // Opening a box yields something even when no row can be drawn: one bingo ticket.
        engine::Log::Warn("random box reward error");
        rewardNum = 1;
        return Reward::PlayBingoTicket;
    }
    rewardNum = candidates[static_cast<std::size_t>(pick)]->rewardNum;
    return candidates[static_cast<std::size_t>(pick)]->rewardType;
}

// --- Piggy bank ---

int ConfigManager::GetRandomPigCash(int totalOffset) {
    // Widened to 64 bits before adding, so a large saved total plus the offset cannot overflow.
    const long long total = static_cast<long long>(GameManager::SaveData().total_pigCash) + totalOffset;
    // Takes the first row whose maximum covers the total, so rows must ascend. The amount follows
    // from the total alone, and a total above the last maximum gives 0.
    for (const auto& row : Config().config_Pigs)
        if (row.maxTotalPigCash >= total) return row.rewardPigCashNum;
    return 0;
}

bool ConfigManager::CheckCanShowPig() {
    const auto& rows = Config().config_Pigs;
    if (rows.empty()) {
        engine::Log::Error("piggy bank table is empty");
        return false;
    }
    // With rows ascending, the last one holds the highest maximum. Reaching it exactly still shows
    // the piggy bank; exceeding it hides it, which is also where GetRandomPigCash starts to return
    // 0 for an offset of 0.
    return rows.back().maxTotalPigCash >= GameManager::SaveData().total_pigCash;
}

std::string ConfigManager::GetRandomName() {
    const auto& names = Require(RobotNameList(), "Out_Module/RobotNameList").nameList;
    if (names.empty()) {
        engine::Log::Error("robot name list is empty");
        return {};
    }
    return names[static_cast<std::size_t>(RandomRange(0, static_cast<int>(names.size())))];
}

// --- Dice board ---

bool ConfigManager::IsDiceKindAvailable(Mini_Dice_GridType type, int limit, bool boardDraw) {
    const auto& d = GameManager::SaveData();
    // A negative limit means unlimited. For cash, gold and the card balance, the limit is the
    // first value that no longer qualifies.
    switch (type) {
        case Mini_Dice_GridType::Cash: return limit < 0 || d.cash < limit;
        case Mini_Dice_GridType::Gold: return limit < 0 || d.gold < limit;
        case Mini_Dice_GridType::Amazon: return limit < 0 || d.amazonCard < limit;
        // The limit is not compared with a balance here: zero or more means that at least one gift
        // must still be below its own limit.
        case Mini_Dice_GridType::Fragment: return limit < 0 || CheckAnyFragmentInLimit();
        case Mini_Dice_GridType::Slots:
        case Mini_Dice_GridType::Scratch:
        case Mini_Dice_GridType::Lottery: return true;
        // Placing empty squares on a new board requires a negative limit, while a roll may land on
        // one regardless of the limit.
        case Mini_Dice_GridType::Empty: return boardDraw ? limit < 0 : true;
        default: return limit < 0;
    }
}

std::vector<Mini_Dice_GridType> ConfigManager::GetRandomMiniDiceGridType() {
    const auto& entries = Require(MiniConfigAsset(), "Out_Module/Mini_Config").mini_Config_DiceGrids;
    // Each position is overwritten below, either by a drawn kind or by Empty, so a new board
    // contains no used cell unless the table itself lists Old.
    std::vector<Mini_Dice_GridType> board(Mini_Dice_Grid_Count, Mini_Dice_GridType::Old);
    std::vector<int> free(Mini_Dice_Grid_Count);
    for (int i = 0; i < Mini_Dice_Grid_Count; ++i) free[static_cast<std::size_t>(i)] = i;

    std::vector<std::pair<Mini_Dice_GridType, int>> counts;  // in the order the kinds were recorded
    for (const auto& e : entries) {
        // A kind may have several entries, and the last one decides: an available entry replaces
        // the earlier count, and an unavailable one removes the kind altogether.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == e.gridType; });
        if (IsDiceKindAvailable(e.gridType, e.limit, true)) {
            // Both ends are included, so min 2 and max 4 can give 2, 3 or 4 squares.
            const int count = engine::Random::Shared().RangeInclusive(e.min, e.max);
            if (it != counts.end()) it->second = count;
            else counts.emplace_back(e.gridType, count);
        } else if (it != counts.end()) {
            counts.erase(it);
        }
    }
    for (const auto& [type, count] : counts) {
        // Kinds are placed in recorded order, each on a random free cell. If the counts add up to
        // more than the board holds, later kinds get fewer squares or none.
        for (int n = 0; n < count && !free.empty(); ++n) {
            const auto at = static_cast<std::size_t>(RandomRange(0, static_cast<int>(free.size())));
            board[static_cast<std::size_t>(free[at])] = type;
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }
    for (int pos : free) board[static_cast<std::size_t>(pos)] = Mini_Dice_GridType::Empty;
    return board;
}

// Returns 0 for a kind that is absent from the table or over its limit, which takes it out of the
// dice roll.
int ConfigManager::GetDiceGridWeight(Mini_Dice_GridType gridType) {
    const auto& entries = Require(MiniConfigAsset(), "Out_Module/Mini_Config").mini_Config_DiceGrids;
    for (const auto& e : entries)
        if (e.gridType == gridType) return IsDiceKindAvailable(gridType, e.limit, false) ? e.weight : 0;
    return 0;
}

// Rolls in two stages: first a kind by weight, then one of its cells in reach with equal chance.
// Several cells of one kind therefore share its weight instead of adding to it. Returns the number
// of steps, or 0 on failure.
int ConfigManager::GetRandomMiniDiceStep() {
    // Fixed-size scratch space: a roll runs on every press and must not allocate.
    struct Group {
        Mini_Dice_GridType kind;
        int weight;
        int count;
        // Room for six cells on the board plus the finish, in case they all fall into one group.
        std::array<int, 7> cells;
    };
    constexpr int kReach = 6;
    // One more than the reach: up to six different kinds, plus an Empty group that may be added
    // for the finish.
    std::array<Group, kReach + 1> groups{};
    int groupCount = 0;
    const auto groupOf = [&](Mini_Dice_GridType kind) -> Group* {
        for (int g = 0; g < groupCount; ++g)
            if (groups[static_cast<std::size_t>(g)].kind == kind) return &groups[static_cast<std::size_t>(g)];
        return nullptr;
    };

    const auto& grids = GameManager::SaveData().mini_Dice_Grids;
    const int cells = std::min(static_cast<int>(grids.size()), Mini_Dice_Grid_Count);
    // The token stands on the highest used cell. On a fresh board it stays -1, so cell 0 is one
    // step away.
    int last = -1;
    for (int i = 0; i < cells; ++i)
        if (grids[static_cast<std::size_t>(i)] == Mini_Dice_GridType::Old) last = i;

    // Only cells past the token are in reach: on a sound board these are the first unused ones, and a
    // damaged one (used cells that are not a prefix) can then never move the token backwards.
    int seen = 0;
    // Remembers kinds that turned out to have no weight, so a repeated kind does not go through
    // the table and limit checks again.
    std::array<Mini_Dice_GridType, kReach> refused{};
    int refusedCount = 0;
    for (int i = last + 1; i < cells && seen < kReach; ++i) {
        const Mini_Dice_GridType kind = grids[static_cast<std::size_t>(i)];
        if (kind == Mini_Dice_GridType::Old) continue;
        // Counted before the weight is known: a cell that cannot be rolled still takes up one of
        // the six places in reach.
        ++seen;
        if (Group* g = groupOf(kind)) {
            g->cells[static_cast<std::size_t>(g->count++)] = i;
            continue;
        }
        if (std::find(refused.begin(), refused.begin() + refusedCount, kind) != refused.begin() + refusedCount)
            continue;
        const int weight = GetDiceGridWeight(kind);
        if (weight <= 0) {
            refused[static_cast<std::size_t>(refusedCount++)] = kind;
            continue;
        }
        groups[static_cast<std::size_t>(groupCount++)] = Group{kind, weight, 1, {i}};
    }
    // The finish lies just past the last cell. On a board of 30 cells, position 24 can reach it
    // with a six, but 23 cannot. It joins the Empty group and so shares that kind's weight with
    // any empty cells in reach.
    if (last + kReach >= Mini_Dice_Grid_Count) {
        Group* empty = groupOf(Mini_Dice_GridType::Empty);
        if (!empty) {
            empty = &groups[static_cast<std::size_t>(groupCount++)];
            *empty = Group{Mini_Dice_GridType::Empty, GetDiceGridWeight(Mini_Dice_GridType::Empty), 0, {}};
        }
        empty->cells[static_cast<std::size_t>(empty->count++)] = Mini_Dice_Grid_Count;
    }

    long long total = 0;
    // Negative weights count as zero here and in the walk below. Both sums must use the same rule,
    // or the walk would not match the range of r.
    for (int g = 0; g < groupCount; ++g) total += std::max(groups[static_cast<std::size_t>(g)].weight, 0);
    if (total <= 0) {
        engine::Log::Error("error dice step");
        return 0;
    }
    // Example: the token is on 4, cells 5 and 7 are gold with weight 30, and cell 6 is cash with
    // weight 10, so the total is 40. An r of 12 selects gold and then a step of 1 or 3 at even
    // odds; an r of 35 selects cash and a step of 2.
    const int r = RandomRange(0, static_cast<int>(std::min<long long>(total, 0x7fffffff)));
    long long running = 0;
    for (int g = 0; g < groupCount; ++g) {
        const Group& group = groups[static_cast<std::size_t>(g)];
        running += std::max(group.weight, 0);
        if (running <= r) continue;
        const int target = group.cells[static_cast<std::size_t>(RandomRange(0, group.count))];
        return target - last;
    }
    engine::Log::Error("error dice step");
    return 0;
}

Reward ConfigManager::GetDiceGridRewardAndMultiple(Mini_Dice_GridType gridType, int& num, int& multiple) {
    // Defaults for the paths that grant nothing, so callers can read both outputs whatever is
    // returned.
    num = 0;
    multiple = 1;
    switch (gridType) {
        case Mini_Dice_GridType::Cash:
        case Mini_Dice_GridType::Gold: {
            const auto& tiers = Require(MiniConfigAsset(), "Out_Module/Mini_Config").mini_Config_DiceGridGoldCashRewards;
            // The cash balance selects the tier for gold squares as well.
            const int cash = GameManager::SaveData().cash;
            const Mini_Config_DiceGridGoldCashReward* tier = nullptr;
            for (const auto& t : tiers)
                if (t.minCashLimit <= cash) tier = &t;  // the last tier that applies wins
            if (!tier) return Reward::Empty;
            const Vector2Int* pair = PickPair(tier->randomMultipleAndWeight);
            if (pair) {
                // Taking the last match expects tiers in ascending order: with minimums 0, 1000
                // and 5000, a balance of 1200 uses the second.
                multiple = pair->x;
            } else {
                engine::Log::Error("error multiple");
                // Marks that no multiple could be drawn. The amount is still drawn and the kind
                // still returned, so callers have to check for -1.
                multiple = -1;
            }
            const bool isCash = gridType == Mini_Dice_GridType::Cash;
            num = (isCash ? tier->cashRange : tier->goldRange).ToRange().RandomIncludeMax();
            return isCash ? Reward::Cash : Reward::Gold;
        }
        case Mini_Dice_GridType::Fragment: {
            static const std::vector<Reward> kDiceFragmentKinds{
                Reward::Macbook,  Reward::PlayBingoTicket, Reward::SamsungPhone,         Reward::SonyTV,
                Reward::LV_Bag,   Reward::iPad,            Reward::DysonHairDryer,       Reward::Switch,
                Reward::PhilipsCoffeeMachine, Reward::GucciPerfume, Reward::ChanelLipstick};
            // Uses the weights, limits and amounts of the lucky spin table, so a fragment square
            // may also give a bingo ticket, or Empty when nothing qualifies. The multiple stays 1.
            return GetRandomLuckySpinReward(num, kDiceFragmentKinds);
        }
        case Mini_Dice_GridType::Amazon:
            engine::Log::Error("can not use this method to get amazon reward");
            return Reward::Empty;
        default:
            return Reward::Empty;
    }
}

// --- Tasks ---

std::vector<int> ConfigManager::GetTaskTypeData() {
    // Collects each type once, in the order of its first appearance in the table.
    std::vector<int> types;
    for (const auto& task : Config().config_Tasks) {
        const int t = static_cast<int>(task.taskType);
        if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    }
    return types;
}

std::vector<int> ConfigManager::GetTaskAll_ID() {
    std::vector<int> ids;
    for (const auto& task : Config().config_Tasks) {
        // Ids are the key under which task state is saved, so a repeated one is logged and listed
        // only once.
        if (std::find(ids.begin(), ids.end(), task.id) != ids.end()) {
            engine::Log::Error("has the same task id");
            continue;
        }
        ids.push_back(task.id);
    }
    return ids;
}

// Counts how many thresholds are met in a row from the front and returns that as an index into the
// reward lists. With gold thresholds 1000 and 5000, 999 gold gives tier 0, 1000 gives 1 and 5000
// gives 2. If there are only two rewards, tier 2 becomes -1 and the task is no longer offered.
int ConfigManager::TaskTier(const Config_Task& task, int gold, int cash) {
    int tier = 0;
    for (std::size_t k = 0; k < task.appearLimitTypes.size(); ++k) {
        const Reward kind = task.appearLimitTypes[k];
        if (kind == Reward::Empty) break;
        int value;
        if (kind == Reward::Gold) value = gold;
        else if (kind == Reward::Cash) value = cash;
        else {
            engine::Log::Error("undefine this limit type {}", engine::EnumName(kind));
            break;
        }
        // A missing threshold counts as unreachable.
        if (k >= task.appearLimitMaxes.size() || value < task.appearLimitMaxes[k]) break;
        ++tier;
    }
    // Checked against both lists, so callers can index rewardTypes and rewardNums once the result
    // is not negative.
    if (tier >= static_cast<int>(task.rewardTypes.size()) || tier >= static_cast<int>(task.rewardNums.size())) return -1;
    return tier;
}

namespace {

// A missing key and a stored 0 both give 0; HasEntry tells the two apart.
int FirstCount(const std::vector<Data2Int>& list, int key) {
    for (const auto& e : list)
        if (e.data1 == key) return e.data2;
    return 0;
}

bool HasEntry(const std::vector<Data2Int>& list, int key) {
    return std::any_of(list.begin(), list.end(), [key](const Data2Int& e) { return e.data1 == key; });
}

std::string FormatNeedTimes(std::string text, int needTimes) {
    const std::string value = std::to_string(needTimes);
    // The search resumes behind the inserted number, so replaced text is not scanned again. With
    // 5, "Play {0} games" becomes "Play 5 games".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

// Entry i of the returned texts belongs to entry i of out, since each offered task adds one to
// both. Multiples are drawn anew on each call, so a caller that shows one and pays it later must
// keep this result.
std::vector<std::string> ConfigManager::GetTaskShowContent(std::vector<Data7Int>& out) {
    const auto& d = GameManager::SaveData();
    const int gold = d.gold;
    const int cash = d.cash;
    std::vector<std::string> texts;
    out.clear();
    for (const auto& task : Config().config_Tasks) {
        const int tier = TaskTier(task, gold, cash);
        if (tier < 0) continue;
        switch (task.taskType) {
            case TaskType::PlayGame:
                texts.push_back(FormatNeedTimes(GameManager::hooks.Text(LanguageAreaEnum::Task_Des_PlayGame), task.needTimes));
                break;
            case TaskType::PlayWheel:
                texts.push_back(FormatNeedTimes(GameManager::hooks.Text(LanguageAreaEnum::Task_Des_PlayWheel), task.needTimes));
                break;
            case TaskType::PlayLuckySpin:
                texts.push_back(FormatNeedTimes(GameManager::hooks.Text(LanguageAreaEnum::Task_Des_PlayLuckySpin), task.needTimes));
                break;
            default: texts.push_back(task.name); break;
        }
        const Reward kind = task.rewardTypes[static_cast<std::size_t>(tier)];
        const int amount = task.rewardNums[static_cast<std::size_t>(tier)];
        // Progress is stored by task type but state by task id, so tasks of the same type advance
        // together and are claimed separately.
        const int current = FirstCount(d.taskProgress, static_cast<int>(task.taskType));
        const int state = FirstCount(d.taskState, task.id);
        int multiple = 1;
        // State 1 means claimed, as CheckTaskHasFinish also reads it. No multiple is drawn then,
        // and 0 is reported.
        if (state == 1) {
            multiple = 0;
        } else {
            // The reward kinds and their multiple tables are parallel lists. A kind that is not
            // listed, or has no table at its position, keeps a multiple of 1.
            auto it = std::find(task.randomMultipleRewardTypes.begin(), task.randomMultipleRewardTypes.end(), kind);
            const auto i = static_cast<std::size_t>(it - task.randomMultipleRewardTypes.begin());
            if (it != task.randomMultipleRewardTypes.end() && i < task.randomMultipleAndWeights.size()) {
                const Vector2Int* pair = PickPair(task.randomMultipleAndWeights[i].multipleWeights);
                multiple = pair ? pair->x : 1;
            }
        }
        out.push_back({task.id, static_cast<int>(kind), amount, multiple, current, task.needTimes, state});
    }
    return texts;
}

bool ConfigManager::CheckTaskHasFinish() {
    const auto& d = GameManager::SaveData();
    const int gold = d.gold;
    const int cash = d.cash;
    for (const auto& task : Config().config_Tasks) {
        if (TaskTier(task, gold, cash) < 0) continue;
        const int type = static_cast<int>(task.taskType);
        // The entry must exist as well: a task with needTimes 0 would otherwise count as done
        // before any progress was recorded.
        const bool done = HasEntry(d.taskProgress, type) && FirstCount(d.taskProgress, type) >= task.needTimes;
        const bool claimed = FirstCount(d.taskState, task.id) == 1;
        if (done && !claimed) return true;
    }
    return false;
}

// --- A/B tests ---

const ABTestConfig* ConfigManager::FindArea(ABTestArea area) {
    // The first entry for an area wins, and the result points into the cached asset.
    for (const auto& config : Require(ABTestAsset(), "Out_Module/ABTestConfig").ABTestConfigs)
        if (config.testArea == area) return &config;
    return nullptr;
}

const ABTestModeData* ConfigManager::LookUpMode(const ABTestConfig& config) {
    const auto& d = GameManager::SaveData();
    // Players who installed an earlier version keep the "A" behaviour.
    const std::string effective =
        (d.installVersion != engine::build::kVersion && !d.mode.empty()) ? std::string("A") : d.mode;
    // An empty saved mode is not turned into "A" above. Unless the table has an entry with an
    // empty mode, it goes on to the fallback below.
    for (const auto& entry : config.testModeDatas)
        if (entry.mode == effective) return &entry;
    for (const auto& entry : config.testModeDatas) {
        if (entry.mode == "A") {
            // Falling back also hands "A" to GameManager as the new mode, so this lookup can
            // change state and not merely read it.
            GameManager::ChangeABTestMode("A", true);
            return &entry;
        }
    }
    // With neither the player's mode nor "A" in the table, the callers use their own defaults.
    return nullptr;
}

bool ConfigManager::CheckCanShowRankPanel_AtABTest() {
    const ABTestConfig* config = FindArea(ABTestArea::HideRankUntilStage);
    if (!config) {
        engine::Log::Error("not get abTest config: HideRankUntilStage");
        return true;
    }
    const ABTestModeData* entry = LookUpMode(*config);
    // The panel appears once the play count reaches the value in the table: with 5, it is hidden
    // at 4 plays and shown at 5. Without a usable entry it is shown.
    return entry ? GameManager::SaveData().totalPlayTimes >= entry->data : true;
}

int ConfigManager::GetGameOverPanelStyle_AtABTest() {
    const ABTestConfig* config = FindArea(ABTestArea::GameOverPanelStyle);
    if (!config) {
        engine::Log::Error("not get abTest config: GameOverPanelStyle");
        return 1;
    }
    const ABTestModeData* entry = LookUpMode(*config);
    // Style 1 is the default both when the area is missing and when no mode entry matches.
    return entry ? entry->data : 1;
}

}  // namespace Out_Module
