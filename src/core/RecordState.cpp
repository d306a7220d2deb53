#include "core/RecordState.h"

#include "core/SaveData.h"

namespace Out_Module {

// Out of line: the record's type is only declared in the header.
RecordState::RecordState() = default;
RecordState::~RecordState() = default;

}  // namespace Out_Module
