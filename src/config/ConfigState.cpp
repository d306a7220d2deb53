/*
 * Defines the constructor and destructor where the asset types' headers are included, because
 * deleting through unique_ptr needs complete types.
 */
#include "config/ConfigState.h"

#include "config/ABTestAsset.h"
#include "config/ConfigAsset.h"
#include "config/Mini_ConfigAsset.h"
#include "config/RobotNameList.h"
#include "core/GameServices.h"

namespace Out_Module {

ConfigState::ConfigState() = default;
ConfigState::~ConfigState() = default;

}  // namespace Out_Module
