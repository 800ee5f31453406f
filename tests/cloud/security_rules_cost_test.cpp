// The measure of the written rules against the online service's limits: documents read per
// request and per commit (one document once, its state after a batch apart), expressions
// evaluated with each function's body at each call, the depth of calls, and what is over.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/security_rules_cost.h"
#include "platform/cloud/security_rules_text.h"

namespace {
using Op = RuleRequest::Operation;

const security_rules::RequestFigure &figureOf(const security_rules::Figures &figures, const QString &pattern, Op op) {
  for (const security_rules::RequestFigure &r : figures.requests)
    if (r.pattern == pattern && r.operation == op) return r;
  ADD_FAILURE() << "no figure for " << pattern.toStdString();
  static const security_rules::RequestFigure none;
  return none;
}

// Eleven different documents, each read twice.
RuleCondition elevenReads() {
  std::vector<RuleCondition> parts;
  for (int i = 0; i < 11; ++i) {
    const QString path = QStringLiteral("marks/m%1").arg(i);
    parts.push_back(rule::documentExists(path, rule::Moment::stored));
    parts.push_back(rule::documentFieldIs(path, QStringLiteral("on"), Json(true), Json(false), rule::Moment::stored));
  }
  return rule::allOf(std::move(parts));
}
}  // namespace

TEST(SecurityRulesCost, CountsEachDocumentOnceAndEachExpressionEvaluated) {
  CloudRuleSet rules;
  const QString admin = QStringLiteral("admins/{request.auth.uid}");
  rules
      .document(QStringLiteral("teachers/{uid}"))
      // (request.auth != null && request.auth.uid == uid): two comparisons, an and, three accesses.
      .allow({Op::get}, rule::uidIs(QStringLiteral("uid")))
      // One document, read by exists and by get: one read.
      .allow({Op::update}, rule::allOf({rule::documentExists(admin, rule::Moment::stored),
                                        rule::documentFieldIs(admin, QStringLiteral("on"), Json(true), Json(false),
                                                              rule::Moment::stored)}))
      // The same document before the batch and after it: two reads.
      .allow({Op::create}, rule::allOf({rule::documentExists(admin, rule::Moment::stored),
                                        rule::documentExists(admin, rule::Moment::afterBatch)}))
      .allow({Op::remove}, elevenReads());
  // Three possible items, each through the one function: its body counts three times.
  rule::ItemLimits limits;
  limits.mostItems = 3;
  limits.texts = {{QStringLiteral("prompt"), 100}};
  rules.document(QStringLiteral("exams/{id}"))
      .allow({Op::create}, rule::itemsFit(QStringLiteral("questions"), rule::ItemsOf::list, limits));
  limits.mostItems = 6;
  rules.document(QStringLiteral("longer/{id}"))
      .allow({Op::create}, rule::itemsFit(QStringLiteral("questions"), rule::ItemsOf::list, limits));
  limits.mostItems = 0;
  rules.document(QStringLiteral("empty/{id}"))
      .allow({Op::create}, rule::itemsFit(QStringLiteral("questions"), rule::ItemsOf::list, limits));
  const security_rules::Figures figures = security_rules::measure(rules);

  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}"), Op::get).cost.expressions, 6);
  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}"), Op::get).cost.reads, 0);
  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}"), Op::update).cost.reads, 1);
  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}"), Op::create).cost.reads, 2);
  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}"), Op::remove).cost.reads, 11);
  const security_rules::Cost three = figureOf(figures, QStringLiteral("exams/{id}"), Op::create).cost;
  const security_rules::Cost six = figureOf(figures, QStringLiteral("longer/{id}"), Op::create).cost;
  const security_rules::Cost none = figureOf(figures, QStringLiteral("empty/{id}"), Op::create).cost;
  // The list's function calls the item's function at each position.
  EXPECT_EQ(three.callDepth, 2);
  EXPECT_EQ(none.callDepth, 1);
  // Each position costs the same: its test and call (five) and the item function's body with it.
  EXPECT_EQ(six.expressions - none.expressions, 2 * (three.expressions - none.expressions))
      << none.expressions << " / " << three.expressions << " / " << six.expressions;
  EXPECT_GT((three.expressions - none.expressions) / 3, 5);

  const QStringList over = security_rules::overLimits(figures);
  ASSERT_EQ(over.size(), 1) << over.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(over.front().contains(QStringLiteral("delete teachers/{uid} reads 11 documents")))
      << over.front().toStdString();
}

TEST(SecurityRulesCost, SumsAMatchingBlockOfEveryPatternAndEveryWriteOfACommit) {
  CloudRuleSet rules;
  const RuleCondition callerMark =
      rule::documentExists(QStringLiteral("admins/{request.auth.uid}"), rule::Moment::stored);
  const RuleCondition parentRecord = rule::documentExists(QStringLiteral("payouts/{uid}"), rule::Moment::afterBatch);
  const RuleCondition ownRecord =
      rule::documentExists(QStringLiteral("payouts/{field:payoutRef}"), rule::Moment::afterBatch);
  rules.document(QStringLiteral("teachers/{uid}/bookings/{ref}"))
      .allow({Op::update}, rule::allOf({callerMark, parentRecord, ownRecord}));
  rules.document(QStringLiteral("teachers/{uid}/bookings/special"))
      .allow({Op::update}, rule::documentExists(QStringLiteral("specials/one"), rule::Moment::stored));
  rules.document(QStringLiteral("teachers/{uid}/payouts/{ref}")).allow({Op::create}, callerMark);
  rules.batch(QStringLiteral("a payout"), {{QStringLiteral("teachers/{uid}/payouts/{ref}"), Op::create, 1},
                                           {QStringLiteral("teachers/{uid}/bookings/{ref}"), Op::update, 6}});
  rules.batch(QStringLiteral("a slip"), {{QStringLiteral("teachers/{uid}/nothing/{ref}"), Op::create, 1}});
  const security_rules::Figures figures = security_rules::measure(rules);

  // A booking's document is matched by both blocks where its id is "special".
  EXPECT_EQ(figureOf(figures, QStringLiteral("teachers/{uid}/bookings/{ref}"), Op::update).cost.reads, 4);
  ASSERT_EQ(figures.commits.size(), 2u);
  // The caller's mark and the special block's one document once for the commit, the parent's
  // record once for the six bookings, each booking's own record six times.
  EXPECT_EQ(figures.commits[0].reads, 1 + 1 + 1 + 6);
  const QStringList over = security_rules::overLimits(figures);
  EXPECT_EQ(over.size(), 1) << over.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(over.join(QLatin1Char('\n')).contains(QStringLiteral("teachers/{uid}/nothing/{ref}")));
}

// A check written once as a function reads, at each call, the document of that call's
// arguments: one per write where they name the write's own id, one per kind of write where
// they name the matched path's. A write the app sets costs what its creation costs where that
// is more.
TEST(SecurityRulesCost, CountsSharedChecksByTheirArgumentsAndSetsAsCreations) {
  CloudRuleSet rules;
  const QString booking = QStringLiteral("teachers/{uid}/bookings/{ref}");
  const RuleCondition ownMark = rule::documentFieldIs(QStringLiteral("marks/{ref}"), QStringLiteral("on"), Json(true),
                                                      Json(false), rule::Moment::afterBatch);
  // The same check on two lines: written once, called with the booking's id.
  rules.document(booking).allow({Op::update}, ownMark).allow({Op::remove}, ownMark);
  // The same check at two patterns, called with each one's own key: two documents.
  const RuleCondition keyOn = rule::documentFieldIs(QStringLiteral("keys/{key}"), QStringLiteral("on"), Json(true),
                                                    Json(false), rule::Moment::stored);
  rules.document(QStringLiteral("left/{key}/items/{id}")).allow({Op::create}, keyOn);
  rules.document(QStringLiteral("right/{key}/items/{id}")).allow({Op::create}, keyOn);
  const RuleCondition extra = rule::documentExists(QStringLiteral("extras/{uid}"), rule::Moment::stored);
  rules.document(QStringLiteral("teachers/{uid}/notes/{id}"))
      .allow({Op::update}, rule::signedIn())
      .allow({Op::create}, rule::allOf({rule::signedIn(), extra}));
  rules.batch(QStringLiteral("six bookings"), {{booking, Op::update, 6}});
  rules.batch(QStringLiteral("both sides"), {{QStringLiteral("left/{key}/items/{id}"), Op::create, 1},
                                             {QStringLiteral("right/{key}/items/{id}"), Op::create, 1}});
  rules.batch(QStringLiteral("a note set"),
              {{QStringLiteral("teachers/{uid}/notes/{id}"), Op::update, 1, true}, {booking, Op::remove, 1}});
  const QString text = security_rules::firestoreRules(rules);
  ASSERT_EQ(text.count(QStringLiteral("getAfter(")), 1) << text.toStdString();
  ASSERT_EQ(text.count(QStringLiteral("get(/databases/$(database)/documents/keys/$(key))")), 1) << text.toStdString();

  const security_rules::Figures figures = security_rules::measure(rules);
  ASSERT_EQ(figures.commits.size(), 3u);
  EXPECT_EQ(figures.commits[0].reads, 6);
  EXPECT_EQ(figures.commits[1].reads, 2);
  // The note as a creation reads its extra; the booking its own mark.
  EXPECT_EQ(figures.commits[2].reads, 2);
  EXPECT_TRUE(security_rules::overLimits(figures).isEmpty())
      << security_rules::overLimits(figures).join(QLatin1Char('\n')).toStdString();
}
