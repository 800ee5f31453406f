#include "library/catalogue_access_rules.h"

#include "platform/cloud/cloud_rule_set.h"

namespace {
using Op = RuleRequest::Operation;

// A message sent once: only the named fields, texts of bounded length, the given status, a
// server time, and the sender's own account id or none.
RuleCondition sentOnce(const QStringList &longTexts, const QStringList &shortTexts, const QString &timeField,
                       const char *status) {
  QStringList keys = longTexts + shortTexts;
  keys << timeField << QStringLiteral("status") << QStringLiteral("senderUid");
  std::vector<RuleCondition> parts{
      rule::keysOnly(keys), rule::fieldEquals(QStringLiteral("status"), Json(status)), rule::storeTimeOrKept(timeField),
      rule::anyOf({rule::fieldIsUid(QStringLiteral("senderUid")), rule::fieldsAbsent({QStringLiteral("senderUid")})})};
  for (const QString &field : longTexts) parts.push_back(rule::textAtMost(field, kFeedbackTextMaxChars));
  for (const QString &field : shortTexts) parts.push_back(rule::textAtMost(field, kFeedbackShortMaxChars));
  return rule::allOf(std::move(parts));
}
}  // namespace

void addCatalogueAccessRules(CloudRuleSet &rules) {
  // The catalogue is published outside the app and read by everyone, signed in or not; no
  // account writes it.
  rules.document(QStringLiteral("catalog_meta/{doc}")).allow({Op::get}, rule::always());
  rules.document(QStringLiteral("catalog_chunks/{chunk}")).allow({Op::get}, rule::always());
  // A single published file, looked up by a link to it that the loaded catalogue lacks.
  rules.document(QStringLiteral("posts/{id}")).allow({Op::get}, rule::always());
  // A pupil without an account may ask for a book too; what was sent is nobody's to read,
  // change or delete from the app, so one sender never sees another's message.
  const QStringList stamp{QStringLiteral("grade"), QStringLiteral("platform"), QStringLiteral("appVersion")};
  rules.document(QStringLiteral("book_requests/{id}"))
      .allow({Op::create}, sentOnce({QStringLiteral("request"), QStringLiteral("bookTitle"), QStringLiteral("title"),
                                     QStringLiteral("notes")},
                                    stamp, QStringLiteral("createdAt"), "new"));
  rules.document(QStringLiteral("broken_links/{id}"))
      .allow({Op::create},
             sentOnce({QStringLiteral("postTitle"), QStringLiteral("articleUrl"), QStringLiteral("fileUrl")},
                      stamp + QStringList{QStringLiteral("postId")}, QStringLiteral("reportedAt"), "pending"));
}
