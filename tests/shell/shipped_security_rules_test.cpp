// The security-rules files in the repository are what the app's access rules write out: a
// deployment that ships them enforces what the embedded backend enforces on one machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/security_rules_cost.h"
#include "platform/cloud/security_rules_text.h"
#include "shell/app_access_rules.h"

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file; the caller treats
// both as missing.
QString shipped(const char *name) {
  QFile file(QStringLiteral(TARNAVELO_SOURCE_ROOT "/") + QString::fromLatin1(name));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The patterns a rules text matches, without the service's own outer blocks.
QSet<QString> matchedPatterns(const QString &text) {
  QSet<QString> patterns;
  // The multiline option lets ^ match at the start of each line. From "  match /teachers/{uid} {"
  // the capture is "teachers/{uid}": it runs to the space before the opening brace, so braces
  // inside the pattern are kept.
  static const QRegularExpression match(QStringLiteral("^\\s*match /(\\S+) \\{"), QRegularExpression::MultilineOption);
  for (auto it = match.globalMatch(text); it.hasNext();) {
    const QString pattern = it.next().captured(1);
    if (pattern != QLatin1String("databases/{database}/documents") && pattern != QLatin1String("b/{bucket}/o"))
      patterns.insert(pattern);
  }
  return patterns;
}

// Keeps one kind of resource, since documents and files are written to separate rules texts.
// Several rules on one pattern collapse into one entry, as they do on the file's side.
QSet<QString> rulePatterns(const CloudRuleSet &rules, RuleRequest::Resource resource) {
  QSet<QString> patterns;
  for (const CloudAccessRule &rule : rules.rules()) {
    if (rule.resource() == resource) patterns.insert(rule.pattern());
  }
  return patterns;
}

// Sorted because a QSet has no fixed order, so a failure message reads the same on each run. An
// empty set gives an empty text, which compares equal to QString().
QString listed(const QSet<QString> &set) {
  QStringList items(set.begin(), set.end());
  items.sort();
  return items.join(QStringLiteral(", "));
}

}  // namespace

TEST(ShippedSecurityRules, NameTheCollectionsOfTheAccessRulesAndSayTheSame) {
  const CloudRuleSet rules = appAccessRules();
  struct Case {
    const char *file;
    RuleRequest::Resource resource;
    QString written;
  };
  const std::vector<Case> cases = {
      {"firestore.rules", RuleRequest::Resource::document, security_rules::firestoreRules(rules)},
      {"storage.rules", RuleRequest::Resource::file, security_rules::storageRules(rules)},
  };
  // The comparison of patterns in both directions comes before that of the whole text, so that a
  // failure can name the collections that differ.
  for (const Case &c : cases) {
    const QString text = shipped(c.file);
    ASSERT_FALSE(text.isEmpty()) << c.file << " is missing from the repository";
    const QSet<QString> inRules = rulePatterns(rules, c.resource);
    const QSet<QString> inFile = matchedPatterns(text);
    // Guards the comparisons below: with no rules of this kind and no patterns in the file, both
    // differences would be empty and prove nothing.
    EXPECT_FALSE(inRules.isEmpty());
    EXPECT_EQ(listed(inFile - inRules), QString())
        << c.file << " names what no access rule names; run: ninja -C build security_rules";
    EXPECT_EQ(listed(inRules - inFile), QString())
        << c.file << " lacks collections of the access rules; run: ninja -C build security_rules";
    // Compared inside EXPECT_TRUE so that a failure prints the message and not both whole files.
    EXPECT_TRUE(text == c.written) << c.file
                                   << " is out of date with the access rules; run: ninja -C build security_rules";
  }
}

TEST(ShippedSecurityRules, ConditionsReadAsTheServiceExpects) {
  // A small rule set of its own, apart from the app's rules, so that the expected lines change
  // only when the writer of the rules does. Each pattern brings in conditions whose text is looked
  // up below.
  CloudRuleSet rules;
  using Op = RuleRequest::Operation;
  // A read grant is written as two lines, one for get and one for list. The uid check tests for a
  // signed-in user before it reads the uid.
  rules.document(QStringLiteral("teachers/{uid}"))
      .allow(rule_ops::read, rule::always())
      .allow({Op::update},
             rule::allOf({rule::uidIs(QStringLiteral("uid")), rule::fieldsUnchanged({QStringLiteral("isVerified")})}));
  // The step is limited in both directions and a missing field counts as 0: from 5, a write of 6
  // or 4 passes, while 7 or 3 differs by 2 and is refused.
  rules.document(QStringLiteral("stats/{key}")).allow({Op::update}, rule::fieldStepAtMost(QStringLiteral("likes"), 1));
  // The owner is read from the exam above the result, not from the result itself, and only after a
  // check that the exam exists.
  rules.document(QStringLiteral("exams/{examId}/results/{id}"))
      .allow({Op::remove},
             rule::storedDocumentFieldIsUid(QStringLiteral("exams/{examId}"), QStringLiteral("ownerUid")));
  // The id has to repeat a field of the incoming document: with device "a1" the only id accepted
  // is "dev_a1". The field is first checked to be a string, as it is joined to one.
  rules.document(QStringLiteral("notes/{id}"))
      .allow({Op::create}, rule::allOf({rule::signedOut(),
                                        rule::idIsJoined(QStringLiteral("id"),
                                                         {QStringLiteral("dev_"), QStringLiteral("{field:device}")})}));
  // For files, size and content type are read from request.resource itself and not from its data.
  // Although an absent size is allowed here, the expected line carries no guard for it.
  rules.file(QStringLiteral("pending/{name}"))
      .allow({Op::create}, rule::fieldEquals(QStringLiteral("contentType"), Json("application/pdf")))
      .allow({Op::update}, rule::numberInRange(QStringLiteral("size"), 1, 1000, rule::Absent::allowed));
  // Three limits on one update: no keys other than text and at, a text of up to 40 characters, and
  // a time that is either left alone or set to the request's own. A missing text counts as empty
  // and passes, and (?s) lets the length pattern run across line breaks. The remove pattern
  // accepts an id such as "k_0123abcd".
  rules.document(QStringLiteral("records/{id}"))
      .allow({Op::update},
             rule::allOf({rule::keysOnly({QStringLiteral("text"), QStringLiteral("at")}),
                          rule::textAtMost(QStringLiteral("text"), 40), rule::storeTimeOrKept(QStringLiteral("at"))}))
      .allow({Op::remove}, rule::bindingMatches(QStringLiteral("id"), QStringLiteral("k_[0-9a-f]{8}")));
  // Both fields must be present and be numbers before they are compared. A score equal to the
  // total passes.
  rules.document(QStringLiteral("scores/{id}"))
      .allow({Op::create}, rule::numberAtMostField(QStringLiteral("score"), QStringLiteral("total")));
  // The path takes its last part from the incoming document's mark field. Looking at the state
  // after the batch lets the mark and the key be written in one commit: key "k1" with mark "m1"
  // needs marks/m1 to hold the keyId "k1" once the commit is done.
  rules.document(QStringLiteral("keys/{id}"))
      .allow({Op::create}, rule::documentFieldIsBinding(QStringLiteral("marks/{field:mark}"), QStringLiteral("keyId"),
                                                        QStringLiteral("id"), rule::Moment::afterBatch));
  // Two checks of one map a write may leave out: one guard around both.
  rules.document(QStringLiteral("polls/{id}"))
      .allow({Op::create}, rule::allOf({rule::mapTextAtMost(QStringLiteral("poll"), QStringLiteral("question"), 300),
                                        rule::itemTextsAtMost(QStringLiteral("poll"), QStringLiteral("options"),
                                                              QStringLiteral("text"), 150, 2)}));
  // One rule set gives both texts, and each writer takes only the rules of its own kind.
  const QString documents = security_rules::firestoreRules(rules);
  const QString files = security_rules::storageRules(rules);
  // Each entry is searched for anywhere in the text, so the order here does not have to follow
  // that of the rules. Literals with no comma between them form a single entry.
  const QStringList expected = {
      "allow get: if true;",
      "allow list: if true;",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long rules are written over several literals
      "allow update: if ((request.auth != null && request.auth.uid == uid) && "
      "!request.resource.data.diff(resource.data).affectedKeys().hasAny(['isVerified']));",
      "allow update: if (request.resource.data.get('likes', 0) is int && resource.data.get('likes', 0) is int && "
      "request.resource.data.get('likes', 0) - resource.data.get('likes', 0) <= 1 && "
      "resource.data.get('likes', 0) - request.resource.data.get('likes', 0) <= 1);",
      "allow delete: if (request.auth != null && exists(/databases/$(database)/documents/exams/$(examId)) && "
      "get(/databases/$(database)/documents/exams/$(examId)).data.get('ownerUid', null) == request.auth.uid);",
      "allow create: if (request.auth == null && (request.resource.data.get('device', null) is string && "
      "id == 'dev_' + request.resource.data.device));",
      "allow update: if (request.resource.data.keys().hasOnly(['text', 'at']) && "
      "request.resource.data.get('text', '').matches('(?s).{0,40}') && "
      "(!request.resource.data.diff(resource.data).affectedKeys().hasAny(['at']) || "
      "('at' in request.resource.data && request.resource.data.at == request.time)));",
      "allow delete: if id.matches('k_[0-9a-f]{8}');",
      "allow create: if ((!('poll' in request.resource.data) || request.resource.data.poll == null || "
      "(request.resource.data.poll is map && request.resource.data.poll.get('question', '').matches('(?s).{0,300}') && "
      "textsAt2(request.resource.data.poll))));",
      "allow create: if ('score' in request.resource.data && 'total' in request.resource.data && "
      "request.resource.data.score is number && request.resource.data.total is number && "
      "request.resource.data.score <= request.resource.data.total);",
      "allow create: if (existsAfter(/databases/$(database)/documents/marks/$(request.resource.data.mark)) && "
      "getAfter(/databases/$(database)/documents/marks/$(request.resource.data.mark)).data.get('keyId', null) == id);",
  };
  for (const QString &line : expected)
    EXPECT_TRUE(documents.contains(line)) << line.toStdString() << "\n" << documents.toStdString();
  // The four are notes, scores, keys and polls. The create grant for pending files belongs to the
  // other text and is not counted.
  EXPECT_EQ(documents.count(QStringLiteral("allow create")), 4);  // only what was granted
  EXPECT_TRUE(
      files.contains(QStringLiteral("allow create: if (true && request.resource.contentType == 'application/pdf');")))
      << files.toStdString();
  EXPECT_TRUE(files.contains(
      QStringLiteral("allow update: if (request.resource.size is number && request.resource.size >= 1 && "
                     "request.resource.size <= 1000);")))
      << files.toStdString();
  // A document pattern must not leak into the rules for files.
  EXPECT_FALSE(files.contains(QStringLiteral("teachers")));
}

// Covers conditions that look at other documents of the same commit. Moment::stored is written
// with exists and get, which see the state before the commit, and Moment::afterBatch with
// existsAfter and getAfter, which see the state it would leave.
TEST(ShippedSecurityRules, BatchConditionsReadAsTheServiceExpects) {
  CloudRuleSet rules;
  using Op = RuleRequest::Operation;
  // The count must rise by exactly 1: 4 to 5 passes, while 5 to 4 gives -1 and is refused. The
  // user's like must not be stored yet, and the comment named by lastCommentId must be there after
  // the batch.
  rules.document(QStringLiteral("posts/{post}"))
      .allow({Op::update},
             rule::allOf({rule::fieldMovesBy(QStringLiteral("likes"), 1),
                          rule::isNot(rule::documentExists(QStringLiteral("posts/{post}/likes/{request.auth.uid}"),
                                                           rule::Moment::stored)),
                          rule::documentExists(QStringLiteral("posts/{post}/comments/{field:lastCommentId}"),
                                               rule::Moment::afterBatch)}));
  // Ties the like to its post: it can be created only if the post's count rises by 1 in the same
  // commit. The rating must be present and lie from 1 to 5. For the fans document, a missing
  // document or a missing field counts as off and passes.
  rules.document(QStringLiteral("posts/{post}/likes/{uid}"))
      .allow({Op::create},
             rule::allOf({rule::documentFieldMovesBy(QStringLiteral("posts/{post}"), QStringLiteral("likes"), 1),
                          rule::numberInRange(QStringLiteral("rating"), 1, 5, rule::Absent::refused),
                          rule::documentFieldIs(QStringLiteral("fans/{request.auth.uid}"), QStringLiteral("on"),
                                                Json(false), Json(false), rule::Moment::afterBatch)}));
  // One path part may join a uid, fixed text and a binding: for user "u1" and key "k" the document
  // looked for is blocks/u1__k.
  rules.document(QStringLiteral("flags/{key}"))
      .allow({Op::update},
             rule::documentExists(QStringLiteral("blocks/{request.auth.uid}__{key}"), rule::Moment::stored));
  // A second call for the same pattern adds a rule to it. The "|tkey_" part strips that prefix:
  // key "tkey_abc" leads to names/abc, which is why the text slices from position 5, the length of
  // the prefix. A key without the prefix, or with nothing after it, makes the inner check false,
  // so the negated condition holds.
  rules.document(QStringLiteral("flags/{key}"))
      .allow({Op::remove}, rule::isNot(rule::documentFieldIsUid(QStringLiteral("names/{key|tkey_}"),
                                                                QStringLiteral("uid"), rule::Moment::stored)));
  // A vote may add 1 to one option and to the total, and change nothing else in the poll. The
  // option is the index held by the voter's own document after the batch. With votes 3 and 1, a
  // total of 4 and index 1, the accepted result is 3 and 2 with a total of 5. The last argument is
  // the largest number of options, and each position gets its own written check.
  rules.document(QStringLiteral("polls/{poll}"))
      .allow({Op::update},
             rule::itemCountMovesByOne(QStringLiteral("poll"), QStringLiteral("options"), QStringLiteral("votes"),
                                       QStringLiteral("total"), QStringLiteral("polls/{poll}/votes/{field:lastVoter}"),
                                       QStringLiteral("option"), 2));
  // Describes a check over documents named by a list in the incoming one. For refs "a" and "b" it
  // looks at bookings/{uid}/items/a and bookings/{uid}/items/b, where {item} stands for the list's
  // entry and the other binding comes from the rule's own pattern.
  rule::ListedDocuments listed;
  listed.listField = QStringLiteral("refs");
  listed.pathTemplate = QStringLiteral("bookings/{uid}/items/{item}");
  // The check is written out once for each possible position, so this limit sets how long the rule
  // gets. A position beyond the list's size is skipped: with a single ref, size() <= 1 already
  // holds and the second document is not read.
  listed.mostItems = 2;
  listed.fieldsAre = {{QStringLiteral("status"), Json("approved")}};
  // Each listed booking must already carry the id of this payout request in its payoutRef, as seen
  // after the batch, so the bookings can be marked in the commit that creates the request.
  listed.fieldsAreBindings = {{QStringLiteral("payoutRef"), QStringLiteral("ref")}};
  listed.totalField = QStringLiteral("amount");
  listed.summedField = QStringLiteral("price");
  rules.document(QStringLiteral("payouts/{uid}/requests/{ref}")).allow({Op::create}, rule::listedDocumentsHold(listed));
  const QString documents = security_rules::firestoreRules(rules);
  // The function names end in a number that runs on through the text (countStep1, countMoves2,
  // listedHolds3, check4, check5). A rule added to or moved within this test may shift these
  // numbers and with them the expected lines.
  const QStringList expected = {
      "allow update: if (request.auth != null && exists(/databases/$(database)/documents/blocks/$(request.auth.uid + '__' + key)));",
      // Each position reads its document once and hands its data to one function.
      "return listed is string && held != null && held.get('status', null) == 'approved' && "
      "held.get('payoutRef', null) == ref && held.get('price', null) is int;",
      "(request.resource.data.refs.size() <= 1 || listedHolds3(request.resource.data.refs[1], "
      "(existsAfter(/databases/$(database)/documents/bookings/$(uid)/items/$(request.resource.data.refs[1])) ? "
      "getAfter(/databases/$(database)/documents/bookings/$(uid)/items/$(request.resource.data.refs[1])).data : null), ref))",
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long rules are written over several literals
      "allow update: if ((request.resource.data.get('likes', 0) is int && resource.data.get('likes', 0) is int && "
      "request.resource.data.get('likes', 0) - resource.data.get('likes', 0) == 1) && "
      "!(request.auth != null && exists(/databases/$(database)/documents/posts/$(post)/likes/$(request.auth.uid))) && "
      "existsAfter(/databases/$(database)/documents/posts/$(post)/comments/$(request.resource.data.lastCommentId)));",
      // The other post's count after the batch and before it, each read twice: written once each.
      "return (existsAfter(/databases/$(database)/documents/posts/$(post)) ? "
      "getAfter(/databases/$(database)/documents/posts/$(post)).data.get('likes', 0) : 0);",
      "return (exists(/databases/$(database)/documents/posts/$(post)) ? "
      "get(/databases/$(database)/documents/posts/$(post)).data.get('likes', 0) : 0);",
      "allow create: if ((check4(post) is int && check5(post) is int && check4(post) - check5(post) == 1) && "
      "('rating' in request.resource.data && request.resource.data.rating is number && request.resource.data.rating >= 1 && "
      "request.resource.data.rating <= 5) && "
      "(request.auth != null && (!existsAfter(/databases/$(database)/documents/fans/$(request.auth.uid)) || "
      "getAfter(/databases/$(database)/documents/fans/$(request.auth.uid)).data.get('on', false) == false)));",
      "allow delete: if !(key.matches('^tkey_.+') && (request.auth != null && exists(/databases/$(database)/documents/names/$(key[5:key.size()])) && "
      "get(/databases/$(database)/documents/names/$(key[5:key.size()])).data.get('uid', null) == request.auth.uid));",
      // Each possible option through one function, the voted index read once and handed in.
      "allow update: if (existsAfter(/databases/$(database)/documents/polls/$(poll)/votes/$(request.resource.data.lastVoter)) && "
      "countMoves2(request.resource.data.get('poll', null), resource.data.get('poll', null), "
      "getAfter(/databases/$(database)/documents/polls/$(poll)/votes/$(request.resource.data.lastVoter)).data.get('option', null)));",
      "function countMoves2(now, was, index) {",
      "now.diff(was).affectedKeys().hasOnly(['options', 'total']) && items is list && before is list && "
      "n == before.size() && n <= 2 && index is int && index >= 0 && index < n && total is int && totalBefore is int && "
      "total - totalBefore == 1 && (n <= 0 || countStep1(items[0], before[0], index == 0 ? 1 : 0)) && "
      "(n <= 1 || countStep1(items[1], before[1], index == 1 ? 1 : 0));",
      "now is map && was is map && now.diff(was).affectedKeys().hasOnly(['votes']) && a is int && b is int && "
      "a - b == moved;",
  };
  // An expectation and not an assertion, so that one run reports all the lines that are missing.
  for (const QString &line : expected)
    EXPECT_TRUE(documents.contains(line)) << line.toStdString() << "\n" << documents.toStdString();
}

// A check several lines repeat is written once, as a function of the bindings it names, each
// function after the ones it calls; a query's line keeps its check written out, as the service
// proves a query from the line itself.
TEST(ShippedSecurityRules, RepeatedChecksAreWrittenOnceAsFunctions) {
  CloudRuleSet rules;
  using Op = RuleRequest::Operation;
  // Kept as a value and used both alone and inside the next condition, which is what makes its
  // text repeat.
  const RuleCondition examOwner =
      rule::storedDocumentFieldIsUid(QStringLiteral("exams/{examId}"), QStringLiteral("ownerUid"));
  // An exam without a closed field counts as open, since the value for a missing field is false as
  // well.
  const RuleCondition ownerAndOpen =
      rule::allOf({examOwner, rule::storedDocumentFieldEquals(QStringLiteral("exams/{examId}"),
                                                              QStringLiteral("closed"), Json(false), Json(false))});
  // The owner's check is needed by get, by list and within the condition for writes. Update and
  // remove here, with create and update on the notes below, give the four lines that share the
  // whole check.
  rules.document(QStringLiteral("exams/{examId}/results/{id}"))
      .allow({Op::get, Op::list}, examOwner)
      .allow({Op::update, Op::remove}, ownerAndOpen);
  rules.document(QStringLiteral("exams/{examId}/notes/{id}")).allow({Op::create, Op::update}, ownerAndOpen);
  const QString documents = security_rules::firestoreRules(rules);
  // The owner's check written out in full, exactly as the writer puts it, so that its copies can
  // be counted.
  const QString owner =
      "(request.auth != null && exists(/databases/$(database)/documents/exams/$(examId)) && "
      "get(/databases/$(database)/documents/exams/$(examId)).data.get('ownerUid', null) == request.auth.uid)";
  // The position of the return line within the owner's function. It is -1 when no such function
  // was written, which the assertion below stops on.
  const qsizetype ownerFunction = documents.indexOf(QStringLiteral("return ") + owner + QLatin1Char(';'));
  ASSERT_GE(ownerFunction, 0) << documents.toStdString();
  EXPECT_EQ(documents.count(owner), 2) << documents.toStdString();  // the function and the query's line
  EXPECT_TRUE(documents.contains(QStringLiteral("allow list: if ") + owner + QLatin1Char(';')))
      << documents.toStdString();
  // The owner's check is called with the exam's id inside the function of the whole check, which
  // is written after it and called by every write line.
  const QRegularExpression call(QStringLiteral("allow update: if (check\\d+)\\(examId\\);"));
  // The function's number is read from the text rather than fixed here, so the test does not
  // depend on how the functions are numbered.
  const QRegularExpressionMatch called = call.match(documents);
  ASSERT_TRUE(called.hasMatch()) << documents.toStdString();
  const QString whole = called.captured(1);
  // The semicolon limits the count to calls: the function's own heading has "(examId)" followed by
  // a brace. The four are update and delete on results, and create and update on notes.
  EXPECT_EQ(documents.count(whole + QStringLiteral("(examId);")), 4) << documents.toStdString();
  const qsizetype wholeFunction = documents.indexOf(QStringLiteral("function ") + whole + QStringLiteral("(examId)"));
  // A missing function gives -1 and fails here too, since the owner's position is known to be at
  // least 0.
  EXPECT_GT(wholeFunction, ownerFunction) << documents.toStdString();
}

// The service refuses any request whose rules read too many documents or evaluate too much,
// however right the request: every request and commit of the app stays within its limits.
TEST(ShippedSecurityRules, FitTheOnlineServiceLimits) {
  // Measured on the app's real rules and not on a sample, so a rule added there can fail this
  // test. The failure lists each excess, followed by the summary of all the figures.
  const security_rules::Figures figures = security_rules::measure(appAccessRules());
  const QStringList over = security_rules::overLimits(figures);
  EXPECT_TRUE(over.isEmpty()) << over.join(QLatin1Char('\n')).toStdString() << "\n"
                              << security_rules::summary(figures).toStdString();
  // If no commits had been measured, the list of excesses could be empty without a commit ever
  // being held to the limits.
  EXPECT_FALSE(figures.commits.empty());
}
