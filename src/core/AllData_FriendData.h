/*
 * Plain records that hold a player's friend data and offer their fields to a visitor one at a
 * time. The outermost record holds the reward rule by value and the friends in a vector, so a copy
 * of it shares nothing with the source. Each type lists its fields by hand for the visitor, while
 * equality is generated from the members. A new field therefore joins comparison by itself but is
 * visited only once it is added to the list.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/JsonFields.h"

namespace Out_Module {

// The invitation reward rule sent by the game service with the friend data.
struct AllData_FriendData_InviteRewardConfig {
    int invite_receive = 0;
    int invite_flag = 0;
    Reward lt_flag_type = Reward::Empty;
    int lt_flag_num = 0;
    Reward gt_flag_type = Reward::Empty;
    int gt_flag_num = 0;
    int invite_end = 0;
    Reward end_flag_type = Reward::Empty;
    int end_flag_num = 0;

    bool operator==(const AllData_FriendData_InviteRewardConfig&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(invite_receive);
        VX_JSON_FIELD(invite_flag);
        VX_JSON_FIELD(lt_flag_type);
        VX_JSON_FIELD(lt_flag_num);
        VX_JSON_FIELD(gt_flag_type);
        VX_JSON_FIELD(gt_flag_num);
        VX_JSON_FIELD(invite_end);
        VX_JSON_FIELD(end_flag_type);
        VX_JSON_FIELD(end_flag_num);
    }
};

// One direct or indirect friend of the player, as the game service reports it.
struct AllData_FriendData_Friend {
    int user_img = 0;
    double yestday_doller = 0;
    int distance = 0;
    std::string user_name;
    int user_level = 0;
    std::string user_time;
    double sum_coin = 0;

    // The doubles are compared exactly, so 0.1 + 0.2 and 0.3 count as different, and a NaN makes a
    // record unequal even to itself.
    bool operator==(const AllData_FriendData_Friend&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(user_img);
        VX_JSON_FIELD(yestday_doller);
        VX_JSON_FIELD(distance);
        VX_JSON_FIELD(user_name);
        VX_JSON_FIELD(user_level);
        VX_JSON_FIELD(user_time);
        VX_JSON_FIELD(sum_coin);
    }
};

// The friend data last received from the game service; kept whole in the player record.
struct AllData_FriendData {
    int yestday_team_all = 0;
    int user_title = 0;
    int invite_num = 0;
    int invite_reward_num = 0;
    bool up_user = false;
    std::string up_user_id;
    double user_total = 0;
    AllData_FriendData_InviteRewardConfig reward_conf;
    std::vector<AllData_FriendData_Friend> two_user_list;
    bool hasGet = false;

    // Compares the nested rule and the friend list as well; the lists must match in length and
    // order, so swapping two differing friends makes the records unequal.
    bool operator==(const AllData_FriendData&) const = default;

    template <class V>
    void VisitFields(V& visitor) {
        VX_JSON_FIELD(yestday_team_all);
        VX_JSON_FIELD(user_title);
        VX_JSON_FIELD(invite_num);
        VX_JSON_FIELD(invite_reward_num);
        VX_JSON_FIELD(up_user);
        VX_JSON_FIELD(up_user_id);
        VX_JSON_FIELD(user_total);
        VX_JSON_FIELD(reward_conf);
        VX_JSON_FIELD(two_user_list);
        VX_JSON_FIELD(hasGet);
    }
};

}  // namespace Out_Module
