// The commits' receipts under the app's rules, through the public cloud API on every backend: each
// account (a teacher not yet verified, a guest's anonymous account) creates its own receipts with
// the store's time, a fence's mark at most, and reads them; nobody reads, lists, changes or removes
// a receipt otherwise, and signed out nobody makes one.
#include <gtest/gtest.h>

#include <functional>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/commit_receipts.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/clock.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/rule_attack_table.h"
#include "support/test_root.h"

namespace {

class CommitReceiptsAttacksTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    useBackend();
    sara_ =
        await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("sara@school.eg"), QStringLiteral("secret1")))
            .uid;
    await(Cloud::auth().signOut());
  }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    Clock::resetForTesting();
  }
  // Signs in as one of the table's actors: "teacher" (a new account each time, never verified),
  // "another teacher" (sara), "guest" or "signed out".
  static void actAs(const QString &who) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    if (who == QLatin1String("teacher"))
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t%1@school.eg").arg(++accounts_),
                                                         QStringLiteral("secret1")));
    if (who == QLatin1String("another teacher"))
      await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("sara@school.eg"), QStringLiteral("secret1")));
    if (who == QLatin1String("guest")) await(Cloud::auth().signInAnonymously());
  }
  static QString uid() { return Cloud::auth().currentUser()->uid; }
  static DocumentReference receipt(const QString &path) { return Cloud::documents().doc(path); }
  static Json data(const DocumentWrite &write) { return write.data; }
  QString sara_;
  static inline int accounts_ = 0;
};

TEST_P(CommitReceiptsAttacksTest, EachAccountCreatesAndReadsItsOwnReceipts) {
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("another teacher"), QStringLiteral("guest")}) {
    SCOPED_TRACE(who.toStdString());
    actAs(who);
    for (const bool fence : {false, true}) {
      const QString path = commit_receipts::fresh(uid());
      await(receipt(path).set(data(commit_receipts::write(path, fence))));
      const DocumentSnapshot read = await(receipt(path).get());
      ASSERT_TRUE(read.exists);
      EXPECT_EQ(commit_receipts::madeByFence(read.data), fence);
    }
    // A receipt not made yet reads as missing: that is how a commit is known not to have landed.
    EXPECT_FALSE(await(receipt(commit_receipts::fresh(uid())).get()).exists);
  }
}

TEST_P(CommitReceiptsAttacksTest, AttacksOnTheReceiptsAreRefused) {
  actAs(QStringLiteral("another teacher"));
  const QString saras = commit_receipts::fresh(sara_);
  await(receipt(saras).set(data(commit_receipts::write(saras, false))));

  // Built outside the coroutines: g++ 12 mishandles braced initialisers inside them.
  const auto set = [](QString path, Json fields) {
    return [path, fields]() -> QCoro::Task<> { co_await Cloud::documents().doc(path).set(fields); };
  };
  const auto get = [](QString path) {
    return [path]() -> QCoro::Task<> { co_await Cloud::documents().doc(path).get(); };
  };
  const auto remove = [](QString path) {
    return [path]() -> QCoro::Task<> { co_await Cloud::documents().doc(path).remove(); };
  };
  const auto listOf = [](QString owner) {
    return [owner]() -> QCoro::Task<> {
      co_await Cloud::documents()
          .collection(commit_receipts::kCollection + QLatin1Char('/') + owner + QLatin1Char('/') +
                      commit_receipts::kReceipts)
          .get();
    };
  };
  const Json stamp = data(commit_receipts::write(saras, false));
  std::vector<RuleAttack> attacks;
  // Each row is made when its actor is signed in, so it names that actor's own receipts.
  const auto rows = [&](const QString &who) {
    actAs(who);
    const QString own = commit_receipts::fresh(uid());
    await(receipt(own).set(stamp));
    const QString another = commit_receipts::fresh(sara_);
    const std::string time = json::toStd(commit_receipts::kTime);
    const std::string fenced = json::toStd(commit_receipts::kFenced);
    const QString next = commit_receipts::fresh(uid());
    std::vector<std::tuple<const char *, QString, std::function<QCoro::Task<>()>>> mine = {
        {"another account's receipt made", another, set(another, stamp)},
        {"another account's receipt read", saras, get(saras)},
        {"another account's receipts listed", saras, listOf(sara_)},
        {"its own receipts listed", own, listOf(uid())},
        {"its own receipt made again", own, set(own, stamp)},
        {"its own receipt removed", own, remove(own)},
        {"a time of the writer's choosing", next, set(next, Json{{time, Timestamp::now().toJson()}})},
        {"a field besides the time", next, set(next, Json{{time, FieldValue::serverTimestamp()}, {"note", "x"}})},
        {"a fence's mark that is not true", next,
         set(next, Json{{time, FieldValue::serverTimestamp()}, {fenced, false}})},
        {"an id of another form", own + QStringLiteral("x"), set(own + QStringLiteral("_x"), stamp)},
    };
    for (auto &[what, path, attempt] : mine) {
      RuleAttack attack{who, QString::fromLatin1(what), path, std::move(attempt)};
      attacks.push_back(std::move(attack));
    }
  };
  for (const QString &who : {QStringLiteral("teacher"), QStringLiteral("guest")}) {
    const size_t from = attacks.size();
    rows(who);
    // A table is played by signing in again: the rows of a "teacher" name the account made here,
    // so they are played now, while it is signed in.
    for (size_t i = from; i < attacks.size(); ++i) {
      EXPECT_EQ(failureCode(attacks[i].attempt()), attacks[i].expected)
          << who.toStdString() << " / " << attacks[i].operation.toStdString();
    }
  }
  std::vector<RuleAttack> signedOut = {
      {QStringLiteral("signed out"), QStringLiteral("a receipt made"), saras,
       set(commit_receipts::fresh(sara_), stamp)},
      {QStringLiteral("signed out"), QStringLiteral("a receipt read"), saras, get(saras)},
  };
  expectRefused(signedOut, actAs);
}

ON_EVERY_CLOUD_BACKEND(CommitReceiptsAttacksTest);

}  // namespace
