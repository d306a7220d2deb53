/*
 * Forces the numbers of a friend-data record into fixed ranges in place and can list which fields
 * had to change. ClampFriendData passes the top-level fields, the reward settings and then each
 * friend row through one Clamper, which compares every field before and after its clamp. The two
 * single-value functions apply the same limits to values that arrive on their own.
 */
#include "core/FriendDataRanges.h"

#include <algorithm>
#include <cmath>

namespace Out_Module {
namespace {

struct Clamper {
    std::vector<std::string>* changed;

    void Int(int& field, const char* path, int lo, int hi) {
        const int was = field;
        field = std::clamp(field, lo, hi);
        if (field != was && changed) changed->push_back(path);
    }
    void Points(double& field, const char* path) {
        const double was = field;
        field = ClampFriendPoints(field);
        // A NaN equals nothing, itself included, so one that was turned into 0 is reported too.
        if (!(field == was) && changed) changed->push_back(path);
    }
};

}  // namespace

double ClampFriendPoints(double value) {
    // The comparisons inside std::clamp cannot order a NaN, so it is answered before getting
    // there.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, kFriendPointsMax);
}

int ClampFriendCount(int value) { return std::clamp(value, 0, kFriendCountMax); }

void ClampFriendData(AllData_FriendData& d, std::vector<std::string>* changed) {
    Clamper c{changed};
    c.Int(d.yestday_team_all, "$.friendData.yestday_team_all", 0, kFriendCountMax);
    c.Int(d.invite_num, "$.friendData.invite_num", 0, kFriendCountMax);
    c.Int(d.invite_reward_num, "$.friendData.invite_reward_num", 0, kFriendCountMax);
    c.Points(d.user_total, "$.friendData.user_total");
    auto& r = d.reward_conf;
    c.Int(r.invite_receive, "$.friendData.reward_conf.invite_receive", 0, kFriendCountMax);
    c.Int(r.invite_flag, "$.friendData.reward_conf.invite_flag", 0, kFriendCountMax);
    c.Int(r.invite_end, "$.friendData.reward_conf.invite_end", 0, kFriendCountMax);
    c.Int(r.lt_flag_num, "$.friendData.reward_conf.lt_flag_num", 0, kFriendRewardMax);
    c.Int(r.gt_flag_num, "$.friendData.reward_conf.gt_flag_num", 0, kFriendRewardMax);
    c.Int(r.end_flag_num, "$.friendData.reward_conf.end_flag_num", 0, kFriendRewardMax);
    // Rows share a path without an index: two rows with a negative user_level add the same text
    // twice.
    for (auto& f : d.two_user_list) {
        c.Int(f.user_level, "$.friendData.two_user_list[].user_level", 0, kFriendLevelMax);
        c.Points(f.yestday_doller, "$.friendData.two_user_list[].yestday_doller");
        c.Points(f.sum_coin, "$.friendData.two_user_list[].sum_coin");
    }
}

}  // namespace Out_Module
