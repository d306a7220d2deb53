#pragma once

namespace Out_Module {

// The count of accepted invitations the friends panel hands to the invitation-reward panel (UIManager's
// invite-count operations delegate here; the count is kept in UIManager's member).
class FriendInviteCounter {
public:
    static void Set(int count);
    static int Get();
};

}  // namespace Out_Module
