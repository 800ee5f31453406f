// The coded assignments this device made, as its cache holds them (newest first). Only the
// reading side is here so far: the studio home shows the newest one.
#pragma once
#include <QCoroTask>
#include <QList>

#include "assignments/interactive_assignment_data.h"

class InteractiveAssignmentService {
 public:
  static const QString cacheKey;  // "interactive_assignments_cache_v1"

  // Never fails: a missing, blank or unreadable cache (one bad record spoils the whole list) is
  // an empty list; the stored text is left as it is for its writer.
  static QCoro::Task<QList<InteractiveAssignmentData>> loadLocalAssignments();
};
