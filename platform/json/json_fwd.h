// The JSON document type, declared only: for headers that pass documents along without reading them.
// Code that builds or reads a document includes platform/json/json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Platform {

using Json = nlohmann::json;

}  // namespace Platform
