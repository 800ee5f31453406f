// A booking from end to end through the services, on every backend: the student sends it and
// sees it on the device, the teacher answers with a price, the student pays with a receipt and
// the teacher sees the proof; a second request is declined, a third becomes a free trial whose
// code opens its own portal summary. A failed proof is said and kept on the device for a retry.
#include <gtest/gtest.h>

#include "booking/booking_preference_keys.h"
#include "booking/booking_progress.h"
#include "booking/my_booking.h"
#include "booking/booking_request.h"
#include "booking/my_bookings_store.h"
#include "booking/student_booking_service.h"
#include "booking/teacher_booking_service.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "services/grade_option.h"
#include "students/student_auth_service.h"
#include "students/student_portal_code.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {

// Takes bookings through the student and teacher services on the backends that OnEveryCloudBackend
// supplies, changing accounts between steps. A booking lives in two places, the teacher's cloud
// document and the list on the student's device, so a teacher's change reaches the device list
// only after a refresh or a lookup. The fixture creates both accounts with this one password and
// leaves the student signed in; tests book first, then switch to the teacher to answer. The last
// two cases exercise the device list alone, without a backend.
const QString kFlowPassword = QStringLiteral("secret1");

// Holds one teacher and one student account, recreated for each test. The account signed in at the
// time decides whose rights a service call has, so the order of book, as and requestOf matters in
// every test.
class BookingFlowTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  // The backend must be chosen before the first Cloud call. Creating an account also signs it in,
  // hence the sign-out between the two; the student comes second and stays signed in, which is why
  // tests can call book at once.
  void SetUp() override {
    useBackend();
    TeacherGroupsService::resetForTesting();
    // A fixed time makes the validity dates exact: a seven-day trial granted now ends on
    // 2026-12-23 at 10:00.
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
    teacher_ = await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t@school.eg"), kFlowPassword)).uid;
    await(Cloud::auth().signOut());
    student_ = await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("s@school.eg"), kFlowPassword)).uid;
    // The teacher is open for bookings but has no slug, so requests and profile links fall back to
    // the uid.
    seedDocument(QStringLiteral("teachers/") + teacher_,
                 Json{{"displayName", "Mona"}, {"appConfig", {{"enabled", true}, {"showBooking", true}}}});
  }
  // The rule restriction is lifted first, so a test that stopped while uploads were refused does
  // not pass that on to the next one.
  void TearDown() override {
    CloudRules::restrictForTesting({});
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    TeacherGroupsService::resetForTesting();
  }
  // Switches the session to one of the two accounts. Both share a password, so the address is
  // enough.
  void as(const QString &email) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    await(Cloud::auth().signInWithEmailAndPassword(email, kFlowPassword));
  }
  // Sends a request as whoever is signed in, so the student has to be. Only the price and the
  // package vary between bookings; the returned reference identifies the request from then on.
  QString book(int price, const QString &package = QStringLiteral("p")) {
    booking_request::Creation c;
    c.teacherUid = teacher_;
    c.teacherName = QStringLiteral("Mona");
    c.studentName = QStringLiteral("Omar Adel");
    c.grade = QStringLiteral(u"الصف الأول الإعدادي");
    c.phone = QStringLiteral("01012345678");
    c.packageLabel = package;
    c.basePriceEgp = price;
    return await(StudentBookingService::createRequest(c));
  }
  // Reads the document as the operator, so it works under either account and shows what was really
  // stored.
  Json stored(const QString &ref) { return readAsOperator(booking_request::documentPath(teacher_, ref)).data; }
  // Goes through the teacher's own service, so the teacher must be signed in. An unknown reference
  // records a failure and returns an empty request; the test carries on from there.
  BookingRequest requestOf(const QString &ref) {
    for (const BookingRequest &b : await(TeacherBookingService::loadRequests(teacher_)))
      if (b.ref == ref) return b;
    ADD_FAILURE() << "no request " << ref.toStdString();
    return {};
  }
  QString teacher_, student_;
};

TEST_P(BookingFlowTest, SentAnsweredPaidWithAReceiptAndSeenByTheTeacher) {
  // For 150 pounds the fee is 14 per cent, 21, and the total 171.
  const QString ref = book(150);
  const Json doc = stored(ref);
  EXPECT_EQ(doc.at("studentUid"), json::toStd(student_));
  EXPECT_EQ(doc.at("platformFeeEgp"), 21);
  EXPECT_EQ(doc.at("totalEgp"), 171);
  EXPECT_EQ(doc.at("teacherSlug"), json::toStd(teacher_)) << "the uid stands in for a missing slug";
  // The booking is on the device as soon as it is sent, without a refresh.
  QList<Json> mine = MyBookingsStore::loadLocal();
  ASSERT_EQ(mine.size(), 1);
  EXPECT_EQ(mine.front().at("status"), "pending");

  as(QStringLiteral("t@school.eg"));
  // The teacher's price replaces the 150 asked for: 200 plus a fee of 28 makes 228. The student's
  // device must show the same total after its refresh.
  const booking_request::Amounts a =
      await(TeacherBookingService::acceptWithPrice(teacher_, requestOf(ref), QStringLiteral("Sat 6 pm"), {}, 200));
  EXPECT_EQ(a.totalEgp, 228);

  as(QStringLiteral("s@school.eg"));
  mine = await(MyBookingsStore::refresh());
  ASSERT_EQ(mine.size(), 1);
  EXPECT_EQ(mine.front().at("status"), "awaiting_payment");
  EXPECT_EQ(mine.front().at("totalEgp"), 228);
  EXPECT_EQ(mine.front().at("confirmedSlot"), "Sat 6 pm");

  // A PNG under the size that compression leaves alone still goes up as a JPEG.
  std::vector<std::pair<qint64, qint64>> progress;
  // The callback collects pairs of bytes sent and bytes in total. The last pair must be equal, so
  // the progress ends at full.
  const QList<MyBooking> sent = await(StudentBookingService::submitPaymentProof(
      MyBooking::fromMap(mine.front()),
      {.method = QStringLiteral("instapay"),
       .sender = QStringLiteral("omar@instapay"),
       .transferRef = QStringLiteral("948271"),
       .receipt = pngBytes(QSize(60, 40))},
      [&](qint64 sent, qint64 total) { progress.emplace_back(sent, total); }));
  EXPECT_EQ(sent.front().status, QStringLiteral("payment_submitted"));
  EXPECT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().first, progress.back().second);

  as(QStringLiteral("t@school.eg"));
  const BookingRequest seen = requestOf(ref);
  EXPECT_EQ(seen.status, QStringLiteral("payment_submitted"));
  EXPECT_EQ(seen.transferRef, QStringLiteral("948271"));
  const QString url = seen.transferReceiptUrl;
  EXPECT_FALSE(url.isEmpty());
  // The receipt's path follows from the teacher's uid and the reference alone. Asking for its
  // address as the teacher shows both that this account may read it and that the request carries
  // the same address.
  EXPECT_EQ(await(Cloud::files().downloadUrl(StudentBookingService::receiptPath(teacher_, ref))), url)
      << "the teacher opens the receipt";
}

// A refresh shows the merged list before it reads the teachers' documents, then the refreshed
// list.
TEST_P(BookingFlowTest, ARefreshShowsTheMergedListWhileItReadsTheDocuments) {
  const QString ref = book(150);
  as(QStringLiteral("t@school.eg"));
  await(TeacherBookingService::acceptWithPrice(teacher_, requestOf(ref), QStringLiteral("Sat 6 pm"), {}, 200));
  as(QStringLiteral("s@school.eg"));
  // The callback copies the list it is given, because the test looks at it after the refresh has
  // ended. It still says pending, since the acceptance so far exists only in the teacher's
  // document.
  QList<Json> shown;
  const QList<Json> refreshed = await(MyBookingsStore::refresh([&](const QList<Json> &merged) { shown = merged; }));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.front().at("ref"), json::toStd(ref));
  EXPECT_EQ(shown.front().at("status"), "pending") << "as the device held it, before the read";
  ASSERT_EQ(refreshed.size(), 1);
  EXPECT_EQ(refreshed.front().at("status"), "awaiting_payment");
  // Nothing to merge: nothing is told.
  Preferences::remove(booking_preferences::myBookings.storedKey());
  // The booking's document still exists in the cloud, yet with the device list removed the refresh
  // returns nothing and the callback stays silent.
  bool told = false;
  EXPECT_TRUE(await(MyBookingsStore::refresh([&](const QList<Json> &) { told = true; })).isEmpty());
  EXPECT_FALSE(told);
}

// The studio's badge: only the requests still waiting, read once up to a limit, and only by
// the teacher they were sent to.
TEST_P(BookingFlowTest, ThePendingCountReadsTheTeachersOpenRequestsOnly) {
  const QString first = book(150);
  book(160, QStringLiteral("q"));
  book(170, QStringLiteral("r"));
  // The student is still signed in here. capture turns the refusal into an Outcome that can be
  // inspected.
  const Outcome<int> stranger = await(capture(TeacherBookingService::countPendingRequests(teacher_, 30)));
  EXPECT_TRUE(stranger.error) << "the student may not count another account's requests";
  as(QStringLiteral("t@school.eg"));
  // Three requests were sent and one is declined, which leaves two to count. With a limit of 1 the
  // count stops at 1, so a result equal to the limit can mean more.
  await(TeacherBookingService::decline(teacher_, requestOf(first), QStringLiteral("x")));
  EXPECT_EQ(await(TeacherBookingService::countPendingRequests(teacher_, 30)), 2);
  EXPECT_EQ(await(TeacherBookingService::countPendingRequests(teacher_, 1)), 1);
}

TEST_P(BookingFlowTest, AFailedProofIsSaidKeptOnTheDeviceAndSentOnTheNextTry) {
  const QString ref = book(200);
  as(QStringLiteral("t@school.eg"));
  await(TeacherBookingService::acceptWithPrice(teacher_, requestOf(ref), {}, {}, 200));
  as(QStringLiteral("s@school.eg"));
  Json entry = await(MyBookingsStore::refresh()).front();
  // Refuses files and lets everything else through. The upload is then the one step that can fail,
  // and a status write attempted before it would succeed and be noticed.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.resource != RuleRequest::Resource::file; });
  const StudentBookingService::PaymentProof proof{.method = QStringLiteral("vodafone_cash"),
                                                  .sender = QStringLiteral("01012345678"),
                                                  .transferRef = QStringLiteral("5521"),
                                                  .receipt = pngBytes(QSize(30, 30))};
  EXPECT_EQ(failureCode(StudentBookingService::submitPaymentProof(MyBooking::fromMap(entry), proof)),
            QStringLiteral("unauthorized"));
  // Since document writes are still allowed, an unchanged status proves that the request is not
  // marked as paid until the receipt is up.
  EXPECT_EQ(stored(ref).at("status"), "awaiting_payment") << "nothing is shown as sent";
  entry = MyBookingsStore::loadLocal().front();
  EXPECT_EQ(entry.at("status"), "awaiting_payment");
  // The failed attempt's details can be read back for this booking, so the student need not type
  // the transfer reference again.
  const auto kept = StudentBookingService::keptProof(MyBooking::fromMap(entry));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->transferRef, QStringLiteral("5521"));

  CloudRules::restrictForTesting({});
  // The same proof goes through once the rule is lifted, and success also removes the kept copy.
  await(StudentBookingService::submitPaymentProof(MyBooking::fromMap(entry), proof));
  EXPECT_EQ(stored(ref).at("status"), "payment_submitted");
  EXPECT_FALSE(StudentBookingService::keptProof(MyBooking::fromMap(MyBookingsStore::loadLocal().front())).has_value());
}

TEST_P(BookingFlowTest, ADeclineTellsItsReasonAndAFreeTrialOpensItsOwnSummaryForSevenDays) {
  // Both requests cost 0. What makes the second one a trial candidate is its package label, which
  // suggestsFreeTrial recognises.
  const QString declined = book(0);
  const QString trial = book(0, QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد"));
  as(QStringLiteral("t@school.eg"));
  // The reason is stored without the spaces around it.
  await(TeacherBookingService::decline(teacher_, requestOf(declined), QStringLiteral("  المجموعة مكتملة العدد ")));
  EXPECT_EQ(stored(declined).at("declineReason"), "المجموعة مكتملة العدد");
  EXPECT_TRUE(TeacherBookingService::suggestsFreeTrial(requestOf(trial)));
  // Granting a trial approves the booking, issues a full code and writes a portal summary for it,
  // all checked below. No price or payment is involved, so the total stays 0.
  const QString code =
      await(TeacherBookingService::grantFreeTrial(teacher_, requestOf(trial), QStringLiteral("Sun 5 pm"), {}));
  EXPECT_TRUE(student_portal_code::isFull(code)) << code.toStdString();
  const Json booking = stored(trial);
  EXPECT_EQ(booking.at("status"), "approved");
  EXPECT_EQ(booking.at("issuedStudentCode"), json::toStd(code));
  EXPECT_EQ(booking.at("totalEgp"), 0);
  EXPECT_EQ(booking.at("validUntil"), "2026-12-23T10:00:00.000");
  // The summary's document id is derived from the code, so whoever holds the code can find it. Its
  // end date must equal the booking's, or the portal and the booking would expire at different
  // times.
  const DocumentSnapshot summary =
      readAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
                     student_portal_code::documentId(code));
  ASSERT_TRUE(summary.exists);
  EXPECT_EQ(summary.data.at("validUntil"), booking.at("validUntil"));
  EXPECT_EQ(summary.data.at("groupName"), "حصة تجريبية مجانية");
  EXPECT_EQ(summary.data.at("teacherNote"), "مرحباً بك في حصتك التجريبية المجانية!");
  EXPECT_EQ(summary.data.at("lastBookingRef"), json::toStd(trial));
  EXPECT_EQ(listAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals")).size(), 1)
      << "the code opens nothing else";

  as(QStringLiteral("s@school.eg"));
  const QList<Json> mine = await(MyBookingsStore::refresh());
  // The trial was sent last, so it comes first in the device list, and the declined request
  // second.
  ASSERT_EQ(mine.size(), 2);
  EXPECT_EQ(mine.at(0).at("status"), "approved");
  EXPECT_EQ(mine.at(0).at("isFreeTrial"), true);
  EXPECT_EQ(mine.at(1).at("status"), "declined");
  // What the student is told follows the stored status: the trial is confirmed with its code,
  // never left waiting for the teacher.
  const MyBooking shownTrial = MyBooking::fromMap(mine.at(0));
  EXPECT_TRUE(booking_progress::isConfirmed(shownTrial));
  // Seven days lie between the fixed time and the end of the trial, hence the 7 in the line.
  EXPECT_EQ(booking_progress::statusLine(shownTrial, booking_progress::daysRemaining(shownTrial.validUntil)),
            QStringLiteral(u"تم تأكيد الحجز • كود القيد: ") + code + QStringLiteral(u" (متبقي 7 أيام)"));
  EXPECT_EQ(booking_progress::statusLine(MyBooking::fromMap(mine.at(1)), std::nullopt),
            QStringLiteral(u"اعتذر المعلم: المجموعة مكتملة العدد"));
}

// An approved booking the student looks up, or refreshes, carries its teacher and code into the
// student's profile, so the academy reopens on them; a pending one changes nothing.
TEST_P(BookingFlowTest, AnApprovedBookingLinksTheStudentToItsTeacher) {
  // The current student is shared by the whole process, so it is cleared here and again at the
  // end.
  StudentAuthService::currentStudentNotifier().set(std::nullopt);
  // There has to be a profile before the lookup, as the link is written into it.
  const StudentProfile profile =
      await(StudentAuthService::saveQuickStudentProfile(allGradeOptions().front(), QStringLiteral("Omar Adel")));
  const QString trial = book(0, QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد"));
  // The lookup finds the pending booking but must leave the profile's link empty.
  EXPECT_TRUE(await(StudentBookingService::lookup(trial)));
  EXPECT_TRUE(StudentAuthService::currentStudentNotifier().value()->linkedTeacherSlug.isEmpty()) << "not approved yet";

  as(QStringLiteral("t@school.eg"));
  const QString code =
      await(TeacherBookingService::grantFreeTrial(teacher_, requestOf(trial), QStringLiteral("Sun 5 pm"), {}));
  as(QStringLiteral("s@school.eg"));
  // The same lookup after approval has a side effect: it writes the teacher and the issued code
  // into the current profile. The student's name must survive that.
  const std::optional<MyBooking> found = await(StudentBookingService::lookup(trial));
  ASSERT_TRUE(found);
  const std::optional<StudentProfile> linked = StudentAuthService::currentStudentNotifier().value();
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->linkedTeacherSlug, teacher_) << "the request's slug falls back to the teacher's id";
  EXPECT_EQ(linked->linkedStudentCode, code);
  EXPECT_EQ(linked->displayName, profile.displayName);
  StudentAuthService::currentStudentNotifier().set(std::nullopt);
}

// Gives the TEST_P cases above their backends; parameterised tests need such an instantiation to
// run.
ON_EVERY_CLOUD_BACKEND(BookingFlowTest);

class MyBookingsStoreTest : public PlatformTest {};

TEST_F(MyBookingsStoreTest, TheNewestGoesFirstOnceAndTheListKeepsTen) {
  // Eleven saves for ten places: BK-10 ends up in front, BK-1 at the back, and BK-0 is gone.
  for (int i = 0; i < 11; ++i)
    runTask(MyBookingsStore::save(Json{{"ref", "BK-" + std::to_string(i)}, {"status", "pending"}}));
  QList<Json> list = MyBookingsStore::loadLocal();
  ASSERT_EQ(list.size(), 10);
  EXPECT_EQ(list.front().at("ref"), "BK-10");
  EXPECT_EQ(list.back().at("ref"), "BK-1") << "the oldest is dropped";
  // Saving a reference that is already listed replaces the old entry and moves it to the front, so
  // the list stays at ten.
  runTask(MyBookingsStore::save(Json{{"ref", "BK-5"}, {"status", "cancelled"}}));
  list = MyBookingsStore::loadLocal();
  EXPECT_EQ(list.size(), 10);
  EXPECT_EQ(list.front().at("status"), "cancelled");
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const Json &e) { return e.at("ref") == "BK-5"; }), 1);

  // On a shared reference the first list wins, so BK-A stays local. The entry with a blank
  // reference is dropped and BK-B is added from the second list, which makes two.
  const QList<Json> merged =
      MyBookingsStore::merged({Json{{"ref", "BK-A"}, {"status", "local"}}, Json{{"ref", " "}}},
                              {Json{{"ref", "BK-A"}, {"status", "cloud"}}, Json{{"ref", "BK-B"}}});
  ASSERT_EQ(merged.size(), 2);
  EXPECT_EQ(merged.front().at("status"), "local");
  // Unreadable text on the device reads as an empty list.
  Preferences::setString(MyBookingsStore::preferenceKey, QStringLiteral("{not json"));
  EXPECT_TRUE(MyBookingsStore::loadLocal().isEmpty());
}

TEST_F(MyBookingsStoreTest, APriceChangeAloneIsNoChangeButAMissingKeyIs) {
  // A complete entry: the keys the document below leaves out are present here with their empty
  // values, so nothing has to be filled in.
  Json entry{{"status", "pending"},       {"issuedStudentCode", ""}, {"totalEgp", 171},
             {"confirmedSlot", ""},       {"teacherAcceptNote", ""}, {"declineReason", ""},
             {"paymentRejectReason", ""}, {"validUntil", ""},        {"transferReceiptUrl", ""},
             {"isFreeTrial", false},      {"basePriceEgp", 150},     {"platformFeeEgp", 21}};
  Json copy = entry;
  // The total is still 171, split as 1 and 170 this time. That does not count as a change, and the
  // copy keeps its 150.
  EXPECT_FALSE(MyBookingsStore::applyDocument(
      copy, Json{{"status", "pending"}, {"totalEgp", 171}, {"basePriceEgp", 1}, {"platformFeeEgp", 170}}));
  EXPECT_EQ(copy.at("basePriceEgp"), 150);
  // The values agree, but keys such as isFreeTrial are absent. Filling them with defaults counts
  // as a change, so the caller learns that the entry is different.
  Json fresh{{"ref", "BK-X"}, {"status", "pending"}, {"totalEgp", 171}};
  EXPECT_TRUE(MyBookingsStore::applyDocument(fresh, Json{{"status", "pending"}, {"totalEgp", 171}}));
  EXPECT_EQ(fresh.at("isFreeTrial"), false);
}

}  // namespace
