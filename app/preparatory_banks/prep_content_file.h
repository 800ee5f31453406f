// Reads one content file of the preparatory banks and expands its authoring marks, so the
// data files never carry hand-counted runs of dots.
//
// Marks inside any string:  "{.N}" becomes N full stops, "{…N}" N horizontal ellipses (U+2026).
// A "text" value written as a list of strings becomes those lines joined by single line feeds.
#pragma once
#include <QString>

#include "platform/core/json.h"

namespace prep_content {

// The parsed, expanded file; null (after one error line) when it is missing or not JSON.
Json read(const QString &resourcePath);

// The expansion alone, for a value already in memory.
Json expand(const Json &value);

}  // namespace prep_content
