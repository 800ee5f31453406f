#include "shell/usage_counter_cloud.h"

QCoro::Task<> UsageCounterCloud::increment(QString date, QString eventKey, QString detailKey) {
  // The day's document is written once the cloud documents are available in this build.
  Q_UNUSED(date);
  Q_UNUSED(eventKey);
  Q_UNUSED(detailKey);
  co_return;
}
