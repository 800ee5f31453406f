// A content file compiled into the app, read as JSON.
#pragma once
#include <QString>
#include <optional>

#include "platform/core/json.h"

namespace curriculum_content {

// nullopt (and one error line naming the service) when the file is missing or not JSON.
std::optional<Json> readJsonFile(const QString &resourcePath, const QString &service);

}  // namespace curriculum_content
