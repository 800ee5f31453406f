#include "shell/usage_counter_cloud.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"

QCoro::Task<> UsageCounterCloud::increment(QString date, QString eventKey, QString detailKey) {
  // In a set, the keys are whole field names: "events.tab_teacher_studio" is one top-level
  // field, not a path into a map.
  Json fields{{"date", json::toStd(date)}, {"updatedAt", FieldValue::serverTimestamp()}};
  fields[json::toStd(QStringLiteral("events.") + eventKey)] = FieldValue::increment(1);
  if (!detailKey.isEmpty()) fields[json::toStd(QStringLiteral("details.") + detailKey)] = FieldValue::increment(1);
  co_await Cloud::documents().doc(QStringLiteral("app_telemetry/daily_") + date).set(fields, SetOptions::withMerge());
}
