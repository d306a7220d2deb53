#pragma once

// Inside a record's VisitFields: maps the field to a JSON key of the same name. A record header needs only
// this; the mapping itself (engine/JsonMapper.h, nlohmann) is included where records are read or written.
#define VX_JSON_FIELD(name) visitor(#name, name)
