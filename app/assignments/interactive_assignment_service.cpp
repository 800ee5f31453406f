#include "assignments/interactive_assignment_service.h"

#include "platform/core/log.h"
#include "platform/core/preferences.h"

const QString InteractiveAssignmentService::cacheKey = QStringLiteral("interactive_assignments_cache_v1");

QCoro::Task<QList<InteractiveAssignmentData>> InteractiveAssignmentService::loadLocalAssignments() {
  const std::optional<QString> stored = Preferences::getString(cacheKey);
  if (!stored || stored->trimmed().isEmpty()) co_return {};
  const std::optional<Json> list = json::parse(*stored);
  if (!list || !list->is_array()) co_return {};
  QList<InteractiveAssignmentData> assignments;
  try {
    for (const Json &item : *list)
      if (item.is_object()) assignments << InteractiveAssignmentData::fromJson(item);
  } catch (const std::exception &error) {
    logging::error(QStringLiteral("InteractiveAssignmentService"), QStringLiteral("loadLocalAssignments"), QString::fromUtf8(error.what()));
    co_return {};
  }
  co_return assignments;
}
