#include "library/catalogue_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

void addCatalogueAccessRules(CloudRuleSet &rules) {
  // The catalogue is published outside the app and read by everyone, signed in or not; no
  // account writes it.
  rules.document(QStringLiteral("catalog_meta/{doc}")).allow({RuleRequest::Operation::get}, rule::always());
  rules.document(QStringLiteral("catalog_chunks/{chunk}")).allow({RuleRequest::Operation::get}, rule::always());
  // A single published file, looked up by a link to it that the loaded catalogue lacks.
  rules.document(QStringLiteral("posts/{id}")).allow({RuleRequest::Operation::get}, rule::always());
  // A pupil without an account may ask for a book too; what was sent is nobody's to read,
  // change or delete from the app, so one sender never sees another's message.
  rules.document(QStringLiteral("book_requests/{id}")).allow({RuleRequest::Operation::create}, rule::always());
  rules.document(QStringLiteral("broken_links/{id}")).allow({RuleRequest::Operation::create}, rule::always());
}
