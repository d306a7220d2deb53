/*
 * Stores one number in UIManager; each Set replaces the count, adding nothing.
 */
#include "ui/FriendInviteCounter.h"

#include "ui/UIManager.h"

namespace Out_Module {

void FriendInviteCounter::Set(int count) { UIManager::inviteOkCount = count; }

int FriendInviteCounter::Get() { return UIManager::inviteOkCount; }

}  // namespace Out_Module
