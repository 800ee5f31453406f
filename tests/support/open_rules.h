// A rule set that opens every document and stored file, for tests of the cloud layer's own
// mechanics and for seeding data the way the platform's operators write it, outside the
// app's rules.
#pragma once
#include "platform/cloud/cloud_rule_set.h"

inline CloudRuleSet openRulesForTesting() {
  CloudRuleSet rules;
  rules.document(QStringLiteral("{path=**}")).allow(rule_ops::all, rule::always());
  rules.file(QStringLiteral("{path=**}")).allow(rule_ops::all, rule::always());
  return rules;
}
