#include "shell/usage_counter_cloud.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "shell/usage_counter_access_rules.h"

QCoro::Task<> UsageCounterCloud::increment(QString date, QString eventKey, QString detailKey) {
  // A record of its own rather than a shared counter: the rules can then refuse any change to
  // what another copy of the app recorded.
  Json record{{"date", json::toStd(date)},
              {"event", json::toStd(eventKey.left(kUsageKeyMaxChars))},
              {"createdAt", FieldValue::serverTimestamp()}};
  if (!detailKey.isEmpty()) record["detail"] = json::toStd(detailKey.left(kUsageKeyMaxChars));
  co_await Cloud::documents()
      .collection(QStringLiteral("app_telemetry/daily_") + date + QStringLiteral("/events"))
      .add(record);
}
