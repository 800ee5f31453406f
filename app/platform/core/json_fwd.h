// The app's JSON type by name only, for headers that pass it by reference: the full library
// stays in the files that read or build JSON.
#pragma once
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
