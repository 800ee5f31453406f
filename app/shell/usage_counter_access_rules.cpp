#include "shell/usage_counter_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addUsageCounterAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // Every copy of the app records its events, signed in or not; only the platform's operators
  // read them, outside the app. A record is created once under its own day, holds only its
  // named fields of bounded size, and is never changed or removed: no copy can rewrite the
  // figures of another.
  rules.document(QStringLiteral("app_telemetry/{day}/events/{id}"))
      .allow({Op::create}, rule::allOf({rule::idIsJoined(QStringLiteral("day"),
                                                         {QStringLiteral("daily_"), QStringLiteral("{field:date}")}),
                                        rule::keysOnly({QStringLiteral("date"), QStringLiteral("event"),
                                                        QStringLiteral("detail"), QStringLiteral("createdAt")}),
                                        rule::textAtMost(QStringLiteral("date"), 10),
                                        rule::textAtMost(QStringLiteral("event"), kUsageKeyMaxChars),
                                        rule::textAtMost(QStringLiteral("detail"), kUsageKeyMaxChars),
                                        rule::storeTimeOrKept(QStringLiteral("createdAt"))}));
}
