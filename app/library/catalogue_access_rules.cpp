#include "library/catalogue_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addCatalogueAccessRules(CloudRuleSet &rules) {
  // The catalogue is published outside the app and read by everyone, signed in or not; no
  // account writes it.
  rules.document(QStringLiteral("catalog_meta/{doc}")).allow({RuleRequest::Operation::get}, rule::always());
  rules.document(QStringLiteral("catalog_chunks/{chunk}")).allow({RuleRequest::Operation::get}, rule::always());
}
