#pragma once

#include <string>
#include <vector>

#include "core/AllData_FriendData.h"

namespace Out_Module {

// The largest count the friend data may hold (friends invited, rewards claimed, reward steps); a service
// answering more is answering nonsense, and sums of such counts must stay far inside int.
inline constexpr int kFriendCountMax = 1'000'000;
// The largest reward amount one invitation step may pay.
inline constexpr int kFriendRewardMax = 10'000'000;
// The largest point balance or contribution (PT) the friend data may hold.
inline constexpr double kFriendPointsMax = 1'000'000'000.0;
// The highest player level shown in a friend row.
inline constexpr int kFriendLevelMax = 9999;

// Clamps every number of the friend data into its field's range (a NaN point value reads 0); the paths of the
// fields it changed are added to `changed` when given ("$.friendData.invite_num").
void ClampFriendData(AllData_FriendData& data, std::vector<std::string>* changed = nullptr);
// An invitation-reward reply's balance and claim count, clamped as the friend data's.
double ClampFriendPoints(double value);
int ClampFriendCount(int value);

}  // namespace Out_Module
