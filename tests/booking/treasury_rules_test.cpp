// The treasury, the payouts and the reviews under the app's rules, on every backend: only an
// administrator (a grant no account writes) confirms or sends back a transfer, settles a payout
// and saves the platform's settings; the second code is kept as a hash only administrators
// read; a payout covers each booking once and is settled once, even when two clients race; a
// review needs a real code and is written once per code.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "booking/admin_pin.h"
#include "booking/booking_lookup_record.h"
#include "booking/booking_request.h"
#include "booking/payout_service.h"
#include "booking/platform_payment_settings.h"
#include "booking/treasury_service.h"
#include "booking/verified_reviews.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "platform/core/config.h"
#include "platform/core/user_facing_error.h"
#include "students/student_portal_code.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/log_capture.h"
#include "support/rule_attack_table.h"
#include "support/test_root.h"
#include "support/verified_address.h"
#include "teacher_accounts/platform_admin.h"
#include "teacher_accounts/teacher_review_figures.h"

namespace treasury_rules {

const QString kPassword = QStringLiteral("secret1");
const QString kRef = QStringLiteral("BK-7QX2MD");
const QString kCode = QStringLiteral("ST-4821-K7QFM-2XD9P");

// The code a task fails with: the cloud's code, the sentence of a refusal written for the user,
// or empty when it succeeded.
template <typename T>
QCoro::Task<QString> failureOf(QCoro::Task<T> task) {
  try {
    co_await std::move(task);
  } catch (const CloudError &e) {
    co_return e.code();
  } catch (const UserFacingError &e) {
    co_return e.sentence();
  }
  co_return QString();
}

class TreasuryRulesTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    useBackend();
    admin_ = account(QStringLiteral("admin@platform.eg"));
    teacher_ = account(QStringLiteral("teacher@school.eg"));
    student_ = account(QStringLiteral("student@school.eg"));
    signOut();
    seedDocument(platform_admin::markPath(admin_), Json::object());
    seedDocument(QStringLiteral("teachers/") + teacher_,
                 Json{{"displayName", "Mona"}, {"appConfig", {{"enabled", true}, {"showBooking", true}}}});
    seedDocument(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
                     student_portal_code::documentId(kCode),
                 Json{{"name", "Omar Adel"}, {"studentCode", json::toStd(kCode)}});
  }
  void TearDown() override {
    signOut();
    admin_pin::resetForTesting();
    Clock::resetForTesting();
  }

  QString account(const QString &email) {
    signOut();
    QString uid = await(Cloud::auth().createUserWithEmailAndPassword(email, kPassword)).uid;
    emails_.insert(uid, email);
    return uid;
  }
  static void signOut() {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  }
  // "admin", "teacher", "student", "guest" or "nobody".
  void actAs(const QString &who) {
    signOut();
    if (who == QLatin1String("guest")) {
      await(Cloud::auth().signInAnonymously());
      return;
    }
    const QString uid = who == QLatin1String("admin")     ? admin_
                        : who == QLatin1String("teacher") ? teacher_
                        : who == QLatin1String("student") ? student_
                                                          : QString();
    if (!uid.isEmpty()) await(Cloud::auth().signInWithEmailAndPassword(emails_.value(uid), kPassword));
  }

  QString bookingPath(const QString &ref) const { return booking_request::documentPath(teacher_, ref); }
  QString payoutPath(const QString &ref) const {
    return QStringLiteral("teachers/") + teacher_ + QStringLiteral("/payout_requests/") + ref;
  }
  // A booking as stored in the given state, written past the rules.
  BookingRequest seedBooking(const QString &ref, const QString &status, int price = 150,
                             const QString &payoutStatus = {}) {
    booking_request::Creation c;
    c.teacherUid = teacher_;
    c.teacherName = QStringLiteral("Mona");
    c.studentUid = student_;
    c.studentName = QStringLiteral("Omar Adel");
    c.grade = QStringLiteral(u"الصف الأول الإعدادي");
    c.phone = QStringLiteral("01012345678");
    c.basePriceEgp = price;
    c.createdAt = QStringLiteral("2026-12-16T10:00:00");
    Json doc = booking_request::creationDocument(c, ref);
    doc["status"] = json::toStd(status);
    if (!payoutStatus.isEmpty()) doc["payoutStatus"] = json::toStd(payoutStatus);
    seedDocument(bookingPath(ref), doc);
    seedDocument(booking_lookup::documentPath(ref), booking_lookup::recordOf(doc));
    BookingRequest view = BookingRequest::fromMap(doc, ref);
    view.teacherUid = teacher_;
    view.teacherSlug = teacher_;
    return view;
  }
  // The platform's confirmation of the lesson that issued this code, as an administrator's
  // confirm writes it.
  void seedConfirmation(const QString &code) {
    seedDocument(verified_reviews::confirmationPath(teacher_, student_portal_code::documentId(code)),
                 Json{{"bookingRef", json::toStd(kRef)}});
  }
  QString stored(const QString &path, const char *field) {
    return json::asText(readAsOperator(path).data.value(field, Json("")));
  }
  PayoutService::Requester requester() const {
    return {teacher_, QStringLiteral("Mona"), QStringLiteral("01012345678"), QStringLiteral("vodafone_cash"),
            QStringLiteral("01099998888")};
  }

  QString admin_, teacher_, student_;
  QHash<QString, QString> emails_;
};

TEST_P(TreasuryRulesTest, OnlyAnAdministratorConfirmsSendsBackSavesAndReadsTheSecondCode) {
  const struct {
    const char *who;
    bool allowed;
  } people[] = {{"teacher", false}, {"student", false}, {"guest", false}, {"nobody", false}, {"admin", true}};
  for (const auto &p : people) {
    const QString who = QString::fromLatin1(p.who);
    const BookingRequest confirmable = seedBooking(kRef, booking_status::paymentSubmitted);
    actAs(who);
    EXPECT_EQ(runTask(failureOf(TreasuryService::confirmPaymentAndIssueCode(confirmable))).isEmpty(), p.allowed)
        << p.who << " confirms";
    EXPECT_EQ(stored(bookingPath(kRef), "status"),
              p.allowed ? booking_status::approved : booking_status::paymentSubmitted)
        << p.who;

    const BookingRequest rejectable = seedBooking(QStringLiteral("BK-9ZZ3PQ"), booking_status::paymentSubmitted);
    actAs(who);
    EXPECT_EQ(runTask(failureOf(TreasuryService::rejectTransfer(rejectable, QStringLiteral("unclear")))).isEmpty(),
              p.allowed)
        << p.who << " sends back";

    const platform_payment_settings::Typed typed{QStringLiteral("01011112222"),
                                                 QStringLiteral("pay@instapay"),
                                                 {},
                                                 QStringLiteral("300"),
                                                 QStringLiteral("2468")};
    EXPECT_EQ(runTask(failureOf(platform_payment_settings::save(typed))).isEmpty(), p.allowed)
        << p.who << " saves the settings";
    EXPECT_EQ(runTask(failureOf(platform_payment_settings::loadExpectedPin())).isEmpty(), p.allowed)
        << p.who << " reads the second code";
    // What a client may not write at all, whoever it is: the grant itself, a code in plain text.
    EXPECT_FALSE(
        runTask(failureOf(Cloud::documents().doc(platform_admin::markPath(student_)).set(Json::object()))).isEmpty())
        << p.who;
    EXPECT_FALSE(
        runTask(
            failureOf(
                Cloud::documents().doc(platform_payment_settings::pinDocumentPath).set(Json{{"adminPinCode", "2468"}})))
            .isEmpty())
        << p.who;
  }
  // The administrator's confirm issued a 30-day summary under the new full code.
  const QString code = stored(bookingPath(kRef), "issuedStudentCode");
  EXPECT_TRUE(student_portal_code::isFull(code)) << code.toStdString();
  const DocumentSnapshot summary =
      readAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
                     student_portal_code::documentId(code));
  EXPECT_EQ(json::asText(summary.data.value("feeStatus", Json(""))), QStringLiteral("paid"));
  EXPECT_EQ(json::asText(summary.data.value("validUntil", Json(""))), stored(bookingPath(kRef), "validUntil"));
  EXPECT_EQ(stored(booking_lookup::documentPath(kRef), "status"), booking_status::approved);
  // Signed-in payers read the receiving accounts; the code never sits beside them.
  actAs(QStringLiteral("student"));
  const platform_payment_settings::Settings seen = await(platform_payment_settings::load());
  EXPECT_EQ(seen.vodafoneCashNumber, QStringLiteral("01011112222"));
  EXPECT_EQ(seen.minPayoutEgp, 300);
  EXPECT_FALSE(readAsOperator(platform_payment_settings::documentPath).data.contains("adminPinCode"));
  EXPECT_TRUE(admin_pin::isHashForm(stored(platform_payment_settings::pinDocumentPath, "adminPinCode")));
  actAs(QStringLiteral("nobody"));
  EXPECT_EQ(runTask(failureOf(platform_payment_settings::load())), QStringLiteral("permission-denied"));
}

TEST_P(TreasuryRulesTest, AnAdministratorIsKnownByTheGrantAloneNeverByAFieldTheAccountWrites) {
  actAs(QStringLiteral("teacher"));
  EXPECT_FALSE(await(platform_admin::isSignedInAdmin()));
  // The profile's own flag is a grant too, which the account cannot give itself.
  EXPECT_FALSE(runTask(failureOf(Cloud::documents()
                                     .doc(QStringLiteral("teachers/") + teacher_)
                                     .set(Json{{"isPlatformAdmin", true}}, SetOptions::withMerge())))
                   .isEmpty());
  seedDocument(QStringLiteral("teachers/") + teacher_, Json{{"displayName", "Mona"},
                                                            {"isPlatformAdmin", true},
                                                            {"appConfig", {{"enabled", true}, {"showBooking", true}}}});
  EXPECT_TRUE(await(platform_admin::isSignedInAdmin()));
  const BookingRequest booking = seedBooking(kRef, booking_status::paymentSubmitted);
  actAs(QStringLiteral("teacher"));
  EXPECT_TRUE(runTask(failureOf(TreasuryService::rejectTransfer(booking, QStringLiteral("unclear")))).isEmpty());
  actAs(QStringLiteral("admin"));
  EXPECT_TRUE(await(platform_admin::isSignedInAdmin()));
  actAs(QStringLiteral("guest"));
  EXPECT_FALSE(await(platform_admin::isSignedInAdmin()));
}

TEST_P(TreasuryRulesTest, APayoutCoversEachBookingOnceAndIsSettledOnceWhenTwoClientsRace) {
  seedBooking(QStringLiteral("BK-AAAA22"), booking_status::approved, 150, QStringLiteral("unpaid"));
  seedBooking(QStringLiteral("BK-BBBB33"), booking_status::approved, 100);
  seedBooking(QStringLiteral("BK-CCCC44"), booking_status::paymentSubmitted, 400);
  const QStringList refs = {QStringLiteral("BK-AAAA22"), QStringLiteral("BK-BBBB33"), QStringLiteral("BK-CCCC44")};
  actAs(QStringLiteral("teacher"));
  // Two requests at once over the same bookings: one covers them, the other finds none left.
  QCoro::Task<QString> first = failureOf(PayoutService::requestPayout(requester(), refs, 200));
  QCoro::Task<QString> second = failureOf(PayoutService::requestPayout(requester(), refs, 200));
  const QStringList outcomes = {runTask(std::move(first)), runTask(std::move(second))};
  EXPECT_EQ(outcomes.count(QString()), 1) << outcomes.join(QStringLiteral(" | ")).toStdString();
  const QList<DocumentSnapshot> payouts =
      listAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/payout_requests"));
  ASSERT_EQ(payouts.size(), 1);
  const QString ref = payouts.front().id;
  // The amount is what the approved bookings are worth; the one still waiting for its payment is left out.
  EXPECT_EQ(json::integer(payouts.front().data, "amountEgp"), 250);
  EXPECT_EQ(json::stringList(payouts.front().data, "bookingRefs"),
            QStringList({QStringLiteral("BK-AAAA22"), QStringLiteral("BK-BBBB33")}));
  EXPECT_EQ(stored(bookingPath(QStringLiteral("BK-AAAA22")), "payoutRequestRef"), ref);
  EXPECT_EQ(stored(bookingPath(QStringLiteral("BK-CCCC44")), "payoutStatus"), QStringLiteral("unpaid"));

  // Only an administrator settles, and only once, even when two settle at the same moment; no
  // other account, guest or signed-out caller reads or writes the teacher's requests.
  for (const char *who : {"teacher", "student", "guest", "nobody"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_FALSE(runTask(failureOf(PayoutService::settlePayout(teacher_, ref, QStringLiteral("T-1")))).isEmpty())
        << who;
    if (QLatin1String(who) == QLatin1String("teacher")) continue;
    EXPECT_FALSE(runTask(failureOf(Cloud::documents().doc(payoutPath(ref)).get())).isEmpty()) << who;
    Json forged = payouts.front().data;
    forged["ref"] = "PO-555555";
    EXPECT_FALSE(
        runTask(failureOf(Cloud::documents().doc(payoutPath(QStringLiteral("PO-555555"))).set(forged))).isEmpty())
        << who;
  }
  actAs(QStringLiteral("admin"));
  QCoro::Task<QString> settleA = failureOf(PayoutService::settlePayout(teacher_, ref, QStringLiteral("T-1")));
  QCoro::Task<QString> settleB = failureOf(PayoutService::settlePayout(teacher_, ref, QStringLiteral("T-2")));
  const QStringList settled = {runTask(std::move(settleA)), runTask(std::move(settleB))};
  EXPECT_EQ(settled.count(QString()), 1) << settled.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(stored(payoutPath(ref), "status"), QStringLiteral("paid"));
  EXPECT_EQ(stored(bookingPath(QStringLiteral("BK-AAAA22")), "payoutStatus"), QStringLiteral("paid"));
  EXPECT_EQ(stored(bookingPath(QStringLiteral("BK-BBBB33")), "payoutStatus"), QStringLiteral("paid"));
  EXPECT_FALSE(runTask(failureOf(PayoutService::settlePayout(teacher_, ref, QStringLiteral("T-3")))).isEmpty());
  // Written directly, a second settlement or an overwritten request is refused just the same.
  EXPECT_EQ(runTask(failureOf(
                Cloud::documents().doc(payoutPath(ref)).update(Json{{"status", "paid"}, {"adminTransferRef", "T-9"}}))),
            QStringLiteral("permission-denied"));
  actAs(QStringLiteral("teacher"));
  Json replaced = payouts.front().data;
  replaced["status"] = "pending";
  EXPECT_EQ(runTask(failureOf(Cloud::documents().doc(payoutPath(ref)).set(replaced))),
            QStringLiteral("permission-denied"));
  // A booking marked as requested without a new request of its own is refused.
  seedBooking(QStringLiteral("BK-DDDD55"), booking_status::approved, 90, QStringLiteral("unpaid"));
  actAs(QStringLiteral("teacher"));
  EXPECT_EQ(
      runTask(failureOf(Cloud::documents()
                            .doc(bookingPath(QStringLiteral("BK-DDDD55")))
                            .update(Json{{"payoutStatus", "requested"}, {"payoutRequestRef", json::toStd(ref)}}))),
      QStringLiteral("permission-denied"));
}

// A payout request names only its teacher's approved bookings that this very batch marks as
// requested under it, at most the most one request names, and is worth exactly their sum; its
// settlement keeps that amount.
TEST_P(TreasuryRulesTest, APayoutIsWorthItsOwnApprovedBookingsAndNothingElse) {
  const int most = PayoutService::kMostBookingsPerRequest;
  QStringList refs;
  for (int i = 0; i <= most; ++i) {
    refs << QStringLiteral("BK-AAAA%1").arg(i + 2);
    seedBooking(refs.last(), booking_status::approved, 100 + i, QStringLiteral("unpaid"));
  }
  seedBooking(QStringLiteral("BK-PPPP22"), booking_status::paymentSubmitted, 500);
  Json payout{{"teacherUid", json::toStd(teacher_)},
              {"teacherName", "Mona"},
              {"teacherPhone", "01012345678"},
              {"payoutMethod", "vodafone_cash"},
              {"payoutAccount", "01099998888"},
              {"status", "pending"},
              {"adminTransferRef", ""},
              {"createdAt", "2026-12-20T10:00:00"}};
  // The payout and the marks of the named bookings in one batch.
  const auto file = [&](const QString &ref, const QStringList &named, int amount, const QStringList &marked) {
    return [&, ref, named, amount, marked]() -> QCoro::Task<> {
      Json doc = payout;
      doc["ref"] = json::toStd(ref);
      doc["amountEgp"] = amount;
      doc["bookingRefs"] = json::fromStringList(named);
      WriteBatch batch = Cloud::documents().batch();
      batch.set(Cloud::documents().doc(payoutPath(ref)), doc);
      for (const QString &booking : marked)
        batch.update(Cloud::documents().doc(bookingPath(booking)),
                     Json{{"payoutStatus", "requested"}, {"payoutRequestRef", json::toStd(ref)}});
      co_await batch.commit();
    };
  };
  const QString a = refs[0], b = refs[1];
  const QString po = QStringLiteral("PO-666666");
  const std::vector<RuleAttack> attacks{
      {"teacher", "create", payoutPath(po) + " (a booking that does not exist)",
       file(po, {QStringLiteral("BK-ZZZZ99")}, 1000000, {})},
      {"teacher", "create", payoutPath(po) + " (more than its bookings are worth)", file(po, {a}, 1000000, {a})},
      {"teacher", "create", payoutPath(po) + " (less than they are worth)", file(po, {a, b}, 100, {a, b})},
      {"teacher", "create", payoutPath(po) + " (a booking not marked with it)", file(po, {a, b}, 201, {a})},
      {"teacher", "create", payoutPath(po) + " (no booking at all)", file(po, {}, 0, {})},
      {"teacher", "create", payoutPath(po) + " (one booking twice)", file(po, {a, a}, 200, {a})},
      {"teacher", "create", payoutPath(po) + " (a booking still waiting for its payment)",
       file(po, {QStringLiteral("BK-PPPP22")}, 500, {QStringLiteral("BK-PPPP22")})},
      {"teacher", "create", payoutPath(po) + " (more bookings than one request names)",
       file(po, refs, 100 * (most + 1) + most * (most + 1) / 2, refs)},
      {"teacher", "update", bookingPath(a) + " (marked for a request that does not name it)",
       file(po, {b}, 101, {a, b})},
      {"student", "create", payoutPath(po) + " (the teacher's bookings)", file(po, {a}, 100, {a})},
      {"guest", "create", payoutPath(po), file(po, {a}, 100, {a})},
      {"nobody", "create", payoutPath(po), file(po, {a}, 100, {a})},
  };
  expectRefused(attacks, [&](const QString &who) { actAs(who); });

  // The app's own request files the whole balance, at most the most one request names under
  // each reference; each is worth its own bookings, and none can be named again.
  actAs(QStringLiteral("teacher"));
  const PayoutService::Requested whole = await(PayoutService::requestPayout(requester(), refs, 200));
  ASSERT_EQ(whole.refs.size(), 2);
  EXPECT_EQ(whole.bookingRefs, refs);
  EXPECT_EQ(whole.amountEgp, 100 * (most + 1) + most * (most + 1) / 2);
  EXPECT_EQ(whole.leftOverEgp, 0);
  EXPECT_EQ(json::integer(readAsOperator(payoutPath(whole.refs[0])).data, "amountEgp"),
            100 * most + most * (most - 1) / 2);
  EXPECT_EQ(json::stringList(readAsOperator(payoutPath(whole.refs[1])).data, "bookingRefs"), QStringList{refs.last()});
  EXPECT_TRUE(PayoutService::requestedSentence(whole).contains(whole.refs[1]));
  EXPECT_EQ(runTask(failureOf(file(QStringLiteral("PO-777777"), {a}, 100, {a})())), QStringLiteral("permission-denied"))
      << "a booking another request names";
  EXPECT_FALSE(runTask(failureOf(PayoutService::requestPayout(requester(), refs, 0))).isEmpty()) << "none is left";
  const PayoutService::Requested first{{whole.refs[0]}, 100 * most + most * (most - 1) / 2, refs.mid(0, most), 0};
  const PayoutService::Requested second{{whole.refs[1]}, 100 + most, {refs.last()}, 0};

  // Settled, a request keeps the amount the store took with it; one stored by an older version
  // without its bookings keeps its amount too.
  seedDocument(
      payoutPath(QStringLiteral("PO-123456")),
      Json{{"ref", "PO-123456"}, {"teacherUid", json::toStd(teacher_)}, {"amountEgp", 300}, {"status", "pending"}});
  actAs(QStringLiteral("admin"));
  EXPECT_EQ(await(PayoutService::settlePayout(teacher_, first.refs[0], QStringLiteral("T-1"))).amountEgp,
            first.amountEgp);
  EXPECT_EQ(json::integer(readAsOperator(payoutPath(first.refs[0])).data, "amountEgp"), first.amountEgp);
  EXPECT_EQ(await(PayoutService::settlePayout(teacher_, QStringLiteral("PO-123456"), {})).amountEgp, 300);
  EXPECT_EQ(json::integer(readAsOperator(payoutPath(QStringLiteral("PO-123456"))).data, "amountEgp"), 300);
  EXPECT_EQ(stored(bookingPath(a), "payoutStatus"), QStringLiteral("paid"));
  EXPECT_EQ(
      runTask(failureOf(
          Cloud::documents()
              .doc(payoutPath(second.refs[0]))
              .update(Json{{"status", "paid"}, {"adminTransferRef", ""}, {"paidAt", "now"}, {"amountEgp", 5000}}))),
      QStringLiteral("permission-denied"))
      << "a settlement that changes the amount";
}

// The minimum holds for the balance a teacher reads, and a balance that reaches it is requested
// whole, however many small bookings make it up.
TEST_P(TreasuryRulesTest, ABalanceThatReachesTheMinimumIsRequestedWholeHoweverManyBookingsMakeIt) {
  struct Case {
    int bookings;
    int price;
    int lastPrice;
    int requested;  // 0: refused with the minimum's sentence, nothing written
  };
  const Case cases[] = {{10, 20, 20, 200}, {10, 20, 19, 0}, {1, 200, 200, 200}, {13, 30, 30, 390}};
  int round = 0;
  for (const Case &c : cases) {
    QStringList refs;
    for (int i = 0; i < c.bookings; ++i) {
      refs << QStringLiteral("BK-M%1%2").arg(round).arg(i, 4, 10, QLatin1Char('0'));
      seedBooking(refs.last(), booking_status::approved, i + 1 == c.bookings ? c.lastPrice : c.price,
                  QStringLiteral("unpaid"));
    }
    ++round;
    actAs(QStringLiteral("teacher"));
    const QString label = QStringLiteral("%1 x %2").arg(c.bookings).arg(c.price);
    if (c.requested == 0) {
      const QString failure = runTask(failureOf(PayoutService::requestPayout(requester(), refs, 200)));
      EXPECT_TRUE(failure.contains(QStringLiteral(u"الحد الأدنى لطلب السحب هو 200"))) << label.toStdString();
      EXPECT_EQ(stored(bookingPath(refs.first()), "payoutStatus"), QStringLiteral("unpaid")) << label.toStdString();
      continue;
    }
    const PayoutService::Requested whole = await(PayoutService::requestPayout(requester(), refs, 200));
    EXPECT_EQ(whole.amountEgp, c.requested) << label.toStdString();
    EXPECT_EQ(whole.bookingRefs, refs) << label.toStdString();
    int filed = 0;
    for (const QString &ref : whole.refs) filed += json::integer(readAsOperator(payoutPath(ref)).data, "amountEgp");
    EXPECT_EQ(filed, c.requested) << label.toStdString();
  }
}

// No second code stays where others read it: a settings document an older writer left holding
// one is read by administrators only, the code there guards the treasury, and the first prompt
// or save moves it apart as a hash.
TEST_P(TreasuryRulesTest, ASecondCodeLeftInTheSettingsIsReadByNobodyGuardsTheTreasuryAndMovesApart) {
  seedDocument(platform_payment_settings::documentPath,
               Json{{"vodafoneCashNumber", "01011112222"}, {"adminPinCode", "2468"}});
  for (const char *who : {"teacher", "student", "guest", "nobody"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_FALSE(runTask(failureOf(platform_payment_settings::load())).isEmpty()) << who;
  }
  actAs(QStringLiteral("admin"));
  // The prompt compares the code as it was left (a plain one, spaces and all) and moves it.
  seedDocument(platform_payment_settings::documentPath,
               Json{{"vodafoneCashNumber", "01011112222"}, {"adminPinCode", " 2468 "}});
  EXPECT_TRUE(admin_pin::matches(QStringLiteral("2468"), await(platform_payment_settings::loadExpectedPin())));
  EXPECT_FALSE(readAsOperator(platform_payment_settings::documentPath).data.contains("adminPinCode"));
  EXPECT_TRUE(admin_pin::isHashForm(stored(platform_payment_settings::pinDocumentPath, "adminPinCode")));
  // Left again and kept apart meanwhile, the code apart holds; a save removes the other.
  seedDocument(platform_payment_settings::documentPath,
               Json{{"vodafoneCashNumber", "01011112222"}, {"adminPinCode", "1357"}});
  await(platform_payment_settings::save({QStringLiteral("01011112222"), {}, {}, QStringLiteral("200"), {}}));
  EXPECT_FALSE(readAsOperator(platform_payment_settings::documentPath).data.contains("adminPinCode"));
  const QString kept = await(platform_payment_settings::loadExpectedPin());
  EXPECT_TRUE(admin_pin::isHashForm(kept));
  EXPECT_TRUE(admin_pin::matches(QStringLiteral("2468"), kept)) << "the administrator keeps the second code";
  actAs(QStringLiteral("student"));
  EXPECT_EQ(await(platform_payment_settings::load()).vodafoneCashNumber, QStringLiteral("01011112222"));
}

TEST_P(TreasuryRulesTest, AReviewNeedsACodeOfALessonThePlatformConfirmedAndIsWrittenOncePerCode) {
  // The summary alone is the teacher's own writing: it proves no lesson.
  actAs(QStringLiteral("student"));
  EXPECT_TRUE(
      runTask(failureOf(verified_reviews::submit(teacher_, kCode, 5, {}))).contains(QStringLiteral(u"أكدته المنصة")));
  seedConfirmation(kCode);
  EXPECT_TRUE(runTask(failureOf(verified_reviews::submit(teacher_, QStringLiteral(" st-4821-k7qfm-2xd9p "), 4,
                                                         QStringLiteral("Clear lessons"))))
                  .isEmpty());
  const QList<verified_reviews::Review> reviews = await(verified_reviews::load(teacher_));
  ASSERT_EQ(reviews.size(), 1);
  EXPECT_EQ(reviews.front().studentName, QStringLiteral("Omar Adel"));
  EXPECT_EQ(reviews.front().studentCode, QStringLiteral("ST-4821"));
  // Nothing public names the summary's id, which opens the student's summary.
  const Json published =
      readAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/reviews/") + reviews.front().id).data;
  EXPECT_EQ(QString::fromStdString(published.dump()).indexOf(student_portal_code::documentId(kCode)), -1);

  const QString refusedSecond = runTask(failureOf(verified_reviews::submit(teacher_, kCode, 1, {})));
  EXPECT_FALSE(refusedSecond.isEmpty());
  const QString madeUp =
      runTask(failureOf(verified_reviews::submit(teacher_, QStringLiteral("ST-1234-AAAAA-BBBBB"), 5, {})));
  EXPECT_EQ(madeUp, QStringLiteral(u"الكود (ST-1234-AAAAA-BBBBB) غير مسجّل لدى هذا المعلم."));
  EXPECT_EQ(await(verified_reviews::load(teacher_)).size(), 1);

  // Written directly past the dialog: a review without its proof, a second proof for the same
  // code, or one for a summary that does not exist are refused.
  const QString portalId = student_portal_code::documentId(kCode);
  const QString teacherPath = QStringLiteral("teachers/") + teacher_;
  const auto batchOf = [&](const QString &markId, const QString &id, bool withReview, bool withKey) {
    WriteBatch batch = Cloud::documents().batch();
    batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_marks/") + markId),
              Json{{"reviewId", json::toStd(id)}});
    if (withKey)
      batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_keys/") + id),
                Json{{"portalId", json::toStd(markId)}});
    if (withReview)
      batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/reviews/") + id),
                Json{{"studentCode", "ST-4821"}, {"rating", 5}});
    return batch.commit();
  };
  const QString another = student_portal_code::documentId(QStringLiteral("ST-5555-AAAAA-BBBBB"));
  seedDocument(teacherPath + QStringLiteral("/student_portals/") + another, Json{{"name", "Laila"}});
  seedConfirmation(QStringLiteral("ST-5555-AAAAA-BBBBB"));
  signOut();
  EXPECT_EQ(runTask(failureOf(batchOf(another, QStringLiteral("DDDDDDDDDDDDDDDDDDDD"), true, true))),
            QStringLiteral("permission-denied"))
      << "signed out";
  actAs(QStringLiteral("guest"));
  WriteBatch lone = Cloud::documents().batch();
  lone.set(Cloud::documents().doc(teacherPath + QStringLiteral("/reviews/AAAAAAAAAAAAAAAAAAAA")), Json{{"rating", 5}});
  EXPECT_EQ(runTask(failureOf(lone.commit())), QStringLiteral("permission-denied")) << "a review without its key";
  EXPECT_EQ(runTask(failureOf(batchOf(portalId, QStringLiteral("BBBBBBBBBBBBBBBBBBBB"), true, true))),
            QStringLiteral("permission-denied"))
      << "a second review of the code";
  EXPECT_EQ(runTask(failureOf(batchOf(student_portal_code::documentId(QStringLiteral("ST-1234-AAAAA-BBBBB")),
                                      QStringLiteral("CCCCCCCCCCCCCCCCCCCC"), true, true))),
            QStringLiteral("permission-denied"))
      << "a code nobody was given";
  // One mark with two keys and two reviews in the same batch: the code would review twice.
  WriteBatch twice = Cloud::documents().batch();
  twice.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_marks/") + another),
            Json{{"reviewId", "EEEEEEEEEEEEEEEEEEEE"}});
  for (const QString &id : {QStringLiteral("EEEEEEEEEEEEEEEEEEEE"), QStringLiteral("FFFFFFFFFFFFFFFFFFFF")}) {
    twice.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_keys/") + id),
              Json{{"portalId", json::toStd(another)}});
    twice.set(Cloud::documents().doc(teacherPath + QStringLiteral("/reviews/") + id),
              Json{{"studentCode", "ST-5555"}, {"rating", 1}});
  }
  EXPECT_EQ(runTask(failureOf(twice.commit())), QStringLiteral("permission-denied")) << "two reviews under one mark";

  // The review moved the teacher's figures in its own transaction, and nothing else did.
  const teacher_review_figures::Figures figures = teacher_review_figures::of(readAsOperator(teacherPath).data);
  EXPECT_EQ(figures.count, 1);
  EXPECT_DOUBLE_EQ(figures.average, 4.0);
}

// The figures the directory sorts by move only with a review made in the same batch: by one,
// by that review's stars, naming it. A teacher's own summary, its own confirmation or a number
// typed into a profile moves nothing.
TEST_P(TreasuryRulesTest, RatingFiguresMoveOnlyWithAReviewOfAConfirmedLesson) {
  const QString teacherPath = QStringLiteral("teachers/") + teacher_;
  const QString portalId = student_portal_code::documentId(kCode);
  const QString confirmation = verified_reviews::confirmationPath(teacher_, portalId);
  const auto figures = [](int count, int stars, const char *last) {
    return Json{{"reviewCount", count}, {"reviewStarsSum", stars}, {"lastReviewId", last}};
  };
  // A review with its key and mark, and the profile step written beside them.
  const auto reviewBatch = [&](const QString &id, int rating, const Json &step) {
    return [&, id, rating, step]() -> QCoro::Task<> {
      WriteBatch batch = Cloud::documents().batch();
      batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_marks/") + portalId),
                Json{{"reviewId", json::toStd(id)}});
      batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/review_keys/") + id),
                Json{{"portalId", json::toStd(portalId)}});
      batch.set(Cloud::documents().doc(teacherPath + QStringLiteral("/reviews/") + id),
                Json{{"studentCode", "ST-4821"}, {"rating", rating}});
      if (!step.is_null()) batch.update(Cloud::documents().doc(teacherPath), step);
      co_await batch.commit();
    };
  };
  const auto write = [](const QString &path, const Json &data) {
    return
        [path, data]() -> QCoro::Task<> { co_await Cloud::documents().doc(path).set(data, SetOptions::withMerge()); };
  };
  const QString id = QStringLiteral("AAAAAAAAAAAAAAAAAAAA");
  const std::vector<RuleAttack> attacks{
      {"teacher", "set", teacherPath + " (its own figures)", write(teacherPath, figures(9999, 49995, "x"))},
      {"teacher", "set", teacherPath + " (its count)", write(teacherPath, Json{{"reviewCount", 50}})},
      {"student", "set", teacherPath + " (the figures)", write(teacherPath, figures(1, 5, "x"))},
      {"guest", "set", teacherPath + " (the figures)", write(teacherPath, figures(1, 5, "x"))},
      {"nobody", "set", teacherPath + " (the figures)", write(teacherPath, figures(1, 5, "x"))},
      {"teacher", "set", confirmation + " (its own summary confirmed)",
       write(confirmation, verified_reviews::confirmationDocument(kRef))},
      {"student", "set", confirmation, write(confirmation, verified_reviews::confirmationDocument(kRef))},
      {"guest", "set", confirmation, write(confirmation, verified_reviews::confirmationDocument(kRef))},
      {"student", "review", "a summary the teacher wrote", reviewBatch(id, 5, figures(1, 5, "AAAAAAAAAAAAAAAAAAAA"))},
  };
  expectRefused(attacks, [&](const QString &who) { actAs(who); });

  seedConfirmation(kCode);
  const std::vector<RuleAttack> afterConfirmation{
      {"student", "review", "without the count's step", reviewBatch(id, 5, Json())},
      {"student", "review", "counted twice", reviewBatch(id, 5, figures(2, 5, "AAAAAAAAAAAAAAAAAAAA"))},
      {"student", "review", "a 1-star review counted as 5 stars",
       reviewBatch(id, 1, figures(1, 5, "AAAAAAAAAAAAAAAAAAAA"))},
      {"student", "review", "counted under another review's id",
       reviewBatch(id, 5, figures(1, 5, "BBBBBBBBBBBBBBBBBBBB"))},
      {"student", "review", "counting the page's name too",
       reviewBatch(
           id, 5,
           Json{
               {"reviewCount", 1}, {"reviewStarsSum", 5}, {"lastReviewId", json::toStd(id)}, {"displayName", "Best"}})},
      {"guest", "set", teacherPath + " (a step naming no review of the batch)",
       write(teacherPath, figures(1, 5, "AAAAAAAAAAAAAAAAAAAA"))},
  };
  expectRefused(afterConfirmation, [&](const QString &who) { actAs(who); });
  EXPECT_EQ(teacher_review_figures::of(readAsOperator(teacherPath).data).count, 0);
  // The same review, counted as it is, stands.
  actAs(QStringLiteral("guest"));
  EXPECT_EQ(runTask(failureOf(reviewBatch(id, 3, figures(1, 3, "AAAAAAAAAAAAAAAAAAAA"))())), QString());
  EXPECT_DOUBLE_EQ(teacher_review_figures::of(readAsOperator(teacherPath).data).average, 3.0);
  // The administrator's confirm writes the confirmation with the booking it approves.
  const BookingRequest booking = seedBooking(QStringLiteral("BK-9ZZ3PQ"), booking_status::paymentSubmitted);
  actAs(QStringLiteral("admin"));
  const TreasuryService::Issued issued = await(TreasuryService::confirmPaymentAndIssueCode(booking));
  EXPECT_EQ(
      stored(verified_reviews::confirmationPath(teacher_, student_portal_code::documentId(issued.code)), "bookingRef"),
      QStringLiteral("BK-9ZZ3PQ"));
}

ON_EVERY_CLOUD_BACKEND(TreasuryRulesTest);

class PlatformAdminOnThisMachine : public PlatformTest {
 protected:
  void TearDown() override { Config::resetForTesting(); }
};

TEST_F(PlatformAdminOnThisMachine, AVerifiedListedEmailIsSeededAndItsMarkLeavesWithTheSetting) {
  Config::setForTesting(Json{{"accounts", {{"platformAdminEmails", "ops@platform.eg, Admin@Platform.eg "}}}});
  const QString uid =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("admin@platform.eg"), kPassword)).uid;
  EXPECT_FALSE(await(platform_admin::isSignedInAdmin())) << "an address counts only once verified";
  verifySignedInAddress();
  EXPECT_TRUE(await(platform_admin::isSignedInAdmin()));
  EXPECT_TRUE(readAsOperator(platform_admin::markPath(uid)).exists);
  Config::setForTesting(Json::object());
  EXPECT_FALSE(await(platform_admin::isSignedInAdmin()));
  EXPECT_FALSE(readAsOperator(platform_admin::markPath(uid)).exists);
  // A mark made otherwise stays whatever the setting says.
  seedDocument(platform_admin::markPath(uid), Json::object());
  EXPECT_TRUE(await(platform_admin::isSignedInAdmin()));
}

// A teacher whose bookings or payouts cannot be read is left out of the treasury, never
// silently: the booking area logs which read failed and for whom, the load says the teacher is
// missing, and what could be read still shows.
TEST_P(TreasuryRulesTest, ATeacherWhoseRecordsCannotBeReadIsLoggedAndCountedNotDropped) {
  const struct {
    const char *unreadable;  // the collection of the teacher's that refuses to be listed
    const char *logged;
    int bookingsShown;
  } cases[] = {{"/booking_requests", "TreasuryService.loadBookings error:", 0},
               {"/payout_requests", "TreasuryService.loadPayouts error:", 1}};
  seedBooking(kRef, booking_status::paymentSubmitted);
  for (const auto &c : cases) {
    const QString unreadable = QString::fromLatin1(c.unreadable);
    actAs(QStringLiteral("admin"));
    CloudRules::restrictForTesting([&](const RuleRequest &r) {
      return r.operation != RuleRequest::Operation::list || !r.path.endsWith(unreadable);
    });
    const LogCapture log;
    const TreasuryService::Data data = await(TreasuryService::load());
    CloudRules::restrictForTesting({});
    EXPECT_EQ(data.teachersLeftOut, QStringList{teacher_}) << c.unreadable;
    EXPECT_EQ(data.bookings.size(), c.bookingsShown) << c.unreadable;
    const QList<LoggedMessage> booking = log.in(QStringLiteral("tarnavelo.booking"));
    ASSERT_EQ(booking.size(), 1) << c.unreadable;
    EXPECT_EQ(booking.front().level, QtWarningMsg);
    EXPECT_TRUE(booking.front().text.startsWith(QString::fromLatin1(c.logged))) << booking.front().text.toStdString();
    EXPECT_TRUE(booking.front().text.contains(teacher_)) << "names the teacher left out";
  }
}

TEST(AdminPin, IsKeptAsASaltedHashAndWrongTriesWaitLongerEachTime) {
  admin_pin::resetForTesting();
  const QString stored = admin_pin::hash(QStringLiteral(" 2468 "));
  EXPECT_TRUE(admin_pin::isHashForm(stored));
  // The rounds, a 16-byte salt and a 32-byte digest, each in hexadecimal: nothing else, so no
  // part of what is kept is the code as typed.
  const QRegularExpression form(QStringLiteral("^pbkdf2_sha256\\$[1-9][0-9]*\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
  EXPECT_TRUE(form.match(stored).hasMatch()) << stored.toStdString();
  EXPECT_NE(stored, admin_pin::hash(QStringLiteral("2468"))) << "each hash has its own salt";
  const struct {
    const char *typed;
    const char *storedPlain;  // empty: the hash above
    bool matches;
  } cases[] = {{"2468", "", true}, {" 2468", "", true},      {"2469", "", false},
               {"", "", false},    {"1357", " 1357 ", true}, {"1358", "1357", false}};
  for (const auto &c : cases) {
    const QString against = qstrlen(c.storedPlain) ? QString::fromLatin1(c.storedPlain) : stored;
    EXPECT_EQ(admin_pin::matches(QString::fromLatin1(c.typed), against), c.matches)
        << c.typed << " / " << c.storedPlain;
  }

  QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
  Clock::setNowForTesting([&now] { return now; });
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("1111"), stored).verdict, admin_pin::Verdict::wrong);
  // The right code, typed before the wait is over, is not even compared.
  const admin_pin::Check early = admin_pin::attempt(QStringLiteral("2468"), stored);
  EXPECT_EQ(early.verdict, admin_pin::Verdict::tooSoon);
  EXPECT_EQ(early.waitSeconds, 1);
  now = now.addSecs(1);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("2222"), stored).waitSeconds, 2);
  now = now.addSecs(1);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("2468"), stored).verdict, admin_pin::Verdict::tooSoon);
  now = now.addSecs(1);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("3333"), stored).waitSeconds, 4);
  // The wait is counted as Arabic counts it.
  EXPECT_EQ(admin_pin::errorText(admin_pin::attempt(QStringLiteral("2468"), stored)),
            QStringLiteral(u"انتظر 4 ثوانٍ قبل المحاولة مرة أخرى."));
  now = now.addSecs(4);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("2468"), stored).verdict, admin_pin::Verdict::accepted);
  // A right code clears the count.
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("4444"), stored).waitSeconds, 1);
  Clock::resetForTesting();
  admin_pin::resetForTesting();
}

TEST(AdminPin, TheWaitOutlivesARestartAndAClockSetBack) {
  admin_pin::resetForTesting();
  const QString stored = admin_pin::hash(QStringLiteral("2468"));
  QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
  Clock::setNowForTesting([&now] { return now; });
  for (const char *wrong : {"1", "2", "3"}) {
    admin_pin::attempt(QString::fromLatin1(wrong), stored);
    now = now.addSecs(60);
  }
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("4"), stored).waitSeconds, 8);
  Preferences::flush();
  Preferences::resetForTesting();  // the program starts again
  const admin_pin::Check after = admin_pin::attempt(QStringLiteral("2468"), stored);
  EXPECT_EQ(after.verdict, admin_pin::Verdict::tooSoon);
  EXPECT_EQ(after.waitSeconds, 8);
  now = now.addSecs(8);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("5"), stored).waitSeconds, 16) << "the count went on, too";
  // A clock set back an hour waits the longest wait, not an hour and more.
  now = now.addSecs(-3600);
  EXPECT_EQ(admin_pin::attempt(QStringLiteral("2468"), stored).waitSeconds, 60);
  Clock::resetForTesting();
  admin_pin::resetForTesting();
}

}  // namespace treasury_rules
