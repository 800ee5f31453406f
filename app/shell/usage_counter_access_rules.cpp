#include "shell/usage_counter_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addUsageCounterAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  // Every copy of the app counts, signed in or not; only the platform's operators read the
  // counters, outside the app, so no account reads or removes them.
  rules.document(QStringLiteral("app_telemetry/{day}")).allow({Op::create, Op::update}, rule::always());
}
