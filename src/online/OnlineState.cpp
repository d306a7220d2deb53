/*
 * Defines the constructor and destructor where the friend record is a complete type, which the
 * header's vectors of it need.
 */
#include "online/OnlineState.h"

#include "core/AllData_FriendData.h"
#include "core/GameServices.h"

namespace Out_Module {

OnlineState::OnlineState() = default;
OnlineState::~OnlineState() = default;

}  // namespace Out_Module
