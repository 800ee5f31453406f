// The bookings under the app's rules, on every backend: who may move a request from which
// state to which (the student cancels or reports a payment, only the path's teacher answers a
// new request, the fee follows the price), what a new request must hold, who reads it, the
// public look-up record, the receipts and the reports about teachers.
#include <gtest/gtest.h>

#include "booking/booking_lookup_record.h"
#include "booking/booking_request.h"
#include "booking/my_booking.h"
#include "booking/student_booking_service.h"
#include "platform/cloud/cloud_app.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "platform/core/image_codec.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "teacher_accounts/platform_admin.h"

namespace {

// Shared by the five accounts that account() creates, so actAs() can sign back in to any of them
// knowing only the email.
const QString kPassword = QStringLiteral("secret1");
// The reference that requestPath(), creation() and seedRequest() fall back on. Tests that need an
// unused reference bring their own.
const QString kRef = QStringLiteral("BK-7QX2MD");

// Runs each test against a cloud backend with five accounts ready. A test puts a state in place
// past the rules with seedDocument() or seedRequest(), becomes one party with actAs(), makes the
// call under test, and then looks at what is stored through the operator helpers, which do not
// depend on who is signed in.
class BookingRulesTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  // The backend has to be chosen first, because the accounts and documents that follow are created
  // on it. The sign-out after the last account means that a test starts as nobody until it calls
  // actAs().
  void SetUp() override {
    useBackend();
    teacher_ = account(QStringLiteral("teacher@school.eg"));
    otherTeacher_ = account(QStringLiteral("other-teacher@school.eg"));
    student_ = account(QStringLiteral("student@school.eg"));
    other_ = account(QStringLiteral("other@school.eg"));
    admin_ = account(QStringLiteral("admin@platform.eg"));
    signOut();
    // The mark document is what makes this account an administrator; nothing in it is needed, so
    // it is an empty object.
    seedDocument(platform_admin::markPath(admin_), Json::object());
    // Only teacher_ gets a profile document. The creation test relies on other_ having none when
    // it addresses a request to that account and expects a refusal.
    seedDocument(QStringLiteral("teachers/") + teacher_,
                 Json{{"displayName", "Mona"}, {"appConfig", {{"enabled", true}, {"showBooking", true}}}});
  }
  void TearDown() override { signOut(); }

  // Creates an email account and returns its uid. The email is kept under that uid because the
  // tests name accounts by uid, while signing in again takes the email.
  QString account(const QString &email) {
    signOut();
    QString uid = await(Cloud::auth().createUserWithEmailAndPassword(email, kPassword)).uid;
    emails_.insert(uid, email);
    return uid;
  }
  static void signOut() {
    // Does nothing when nobody is signed in, so it can be called at any point, also twice in a
    // row.
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  }
  // "teacher", "otherTeacher", "student", "other", "admin", "guest" or "nobody".
  void actAs(const QString &who) {
    // Whoever acted before is signed out first. For "nobody" that is all that happens, since its
    // uid below is empty.
    signOut();
    if (who == QLatin1String("guest")) {
      // The guest has no entry among the uids of the fixture. A test that needs the guest's uid
      // reads it from currentUser() after this call.
      await(Cloud::auth().signInAnonymously());
      return;
    }
    // A name that is not in this list also gives an empty uid, so a misspelt role acts as "nobody"
    // instead of failing.
    const QString uid = who == QLatin1String("teacher")        ? teacher_
                        : who == QLatin1String("otherTeacher") ? otherTeacher_
                        : who == QLatin1String("student")      ? student_
                        : who == QLatin1String("other")        ? other_
                        : who == QLatin1String("admin")        ? admin_
                                                               : QString();
    if (!uid.isEmpty()) await(Cloud::auth().signInWithEmailAndPassword(emails_.value(uid), kPassword));
  }

  QString requestPath(const QString &ref = kRef) const { return booking_request::documentPath(teacher_, ref); }
  // A new request as the app would write it for student_, whoever is signed in. The caller gives
  // only the base price; creationDocument() works out the rest. With the default of 150 the fee is
  // 21 and the total 171, which the directory test checks.
  Json creation(const QString &ref = kRef, int price = 150) const {
    booking_request::Creation c;
    c.teacherUid = teacher_;
    c.teacherName = QStringLiteral("Mona");
    c.studentUid = student_;
    c.studentName = QStringLiteral("Omar Adel");
    c.grade = QStringLiteral(u"الصف الأول الإعدادي");
    c.phone = QStringLiteral("01012345678");
    c.packageLabel = QStringLiteral(u"حصة أونلاين (150 ج.م)");
    c.basePriceEgp = price;
    c.createdAt = QStringLiteral("2026-12-16T10:00:00");
    return booking_request::creationDocument(c, ref);
  }
  // A request as stored in the given state, written past the rules.
  void seedRequest(const QString &status) {
    // Only the status differs from a fresh creation, so a request seeded as approved or declined
    // still has the amounts and names of a new one.
    Json doc = creation();
    doc["status"] = json::toStd(status);
    seedDocument(requestPath(), doc);
    // The public record is derived after the status is set, so that request and record agree.
    // Taken before, it would still tell the status of a new request.
    Json record = booking_lookup::recordOf(doc);
    seedDocument(booking_lookup::documentPath(kRef), record);
  }
  // Reads past the rules, so it can be called while the test acts as an account that may not read
  // the request.
  QString storedStatus() { return json::asText(readAsOperator(requestPath()).data.value("status", Json())); }

  QString teacher_, otherTeacher_, student_, other_, admin_;
  QHash<QString, QString> emails_;
};

// The teacher's acceptance of a paid request. Base, fee and total are separate arguments so that a
// test can make them disagree: 200, 28 and 228 fit together at 14 percent, while 200, 28 and 200
// leave the fee out of the total.
Json priced(int base, int fee, int total) {
  return Json{{"status", "awaiting_payment"},
              {"isFreeTrial", false},
              {"basePriceEgp", base},
              {"platformFeeEgp", fee},
              {"totalEgp", total},
              {"confirmedSlot", "Sat 6 pm"},
              {"teacherAcceptNote", ""},
              {"teacherAcceptedAt", "2026-12-16T11:00:00"}};
}

// Returns a copy with one field set, leaving the caller's document alone. The key may be new or
// already there: the tests replace basePriceEgp with it and add studentUid.
Json with(Json fields, const char *key, Json value) {
  fields[key] = std::move(value);
  return fields;
}

// The teacher's acceptance of a free trial. It goes straight from pending to approved without a
// payment, so it carries the student code and an end date, here seven days after the acceptance.
// The zero amounts go with isFreeTrial; the same zeros in a paid acceptance are refused in the fee
// test.
Json trial() {
  return Json{{"status", "approved"},
              {"isFreeTrial", true},
              {"basePriceEgp", 0},
              {"platformFeeEgp", 0},
              {"totalEgp", 0},
              {"confirmedSlot", "Sat 6 pm"},
              {"teacherAcceptNote", ""},
              {"issuedStudentCode", "ST-4821-K7QFM-2XD9P"},
              {"validUntil", "2026-12-23T11:00:00"},
              {"teacherAcceptedAt", "2026-12-16T11:00:00"},
              {"approvedAt", "2026-12-16T11:00:00"}};
}

// The student's report of a payment. It moves the request to payment_submitted and writes the
// reject reason as an empty text.
Json proof() {
  return Json{{"status", "payment_submitted"},     {"paymentMethod", "vodafone_cash"},
              {"senderPhoneOrIpa", "01012345678"}, {"transferRef", "948271"},
              {"paymentRejectReason", ""},         {"paymentSubmittedAt", "2026-12-16T12:00:00"}};
}

TEST_P(BookingRulesTest, EachTransitionIsMadeOnlyByItsOwnPartyFromItsOwnState) {
  const Json cancel{{"status", "cancelled"}, {"cancelledAt", "2026-12-16T12:00:00"}};
  const Json declineIt{{"status", "declined"}, {"declineReason", "full"}, {"declinedAt", "2026-12-16T12:00:00"}};
  // Six rows are allowed: the student cancels from pending or awaiting_payment and reports a
  // payment from awaiting_payment; the teacher prices, grants a trial or declines from pending.
  // The refused rows pair such a write with another party or another starting state.
  const struct {
    const char *who;
    const char *from;
    Json write;
    bool allowed;
  } cases[] = {
      {"student", "pending", cancel, true},
      {"student", "awaiting_payment", cancel, true},
      {"student", "payment_submitted", cancel, false},
      {"student", "approved", cancel, false},
      {"student", "awaiting_payment", proof(), true},
      {"student", "pending", proof(), false},
      {"student", "pending", priced(200, 28, 228), false},
      {"student", "pending", trial(), false},
      {"student", "pending", declineIt, false},
      {"teacher", "pending", priced(200, 28, 228), true},
      {"teacher", "pending", trial(), true},
      {"teacher", "pending", declineIt, true},
      {"teacher", "awaiting_payment", declineIt, false},
      {"teacher", "declined", priced(200, 28, 228), false},
      {"teacher", "pending", cancel, false},
      {"teacher", "awaiting_payment", proof(), false},
      {"other", "pending", cancel, false},
      {"other", "awaiting_payment", proof(), false},
      {"otherTeacher", "pending", priced(200, 28, 228), false},
      {"otherTeacher", "pending", declineIt, false},
      {"guest", "pending", cancel, false},
      {"guest", "pending", declineIt, false},
      {"nobody", "pending", cancel, false},
      {"nobody", "pending", priced(200, 28, 228), false},
  };
  for (const auto &c : cases) {
    // Seeded anew for each row, because an allowed write moves the request out of the state the
    // next row expects.
    seedRequest(QString::fromLatin1(c.from));
    actAs(QString::fromLatin1(c.who));
    // An empty code means that the call succeeded; the other tests read failureCode() the same
    // way.
    const QString code = failureCode(Cloud::documents().doc(requestPath()).update(c.write));
    // An allowed write must leave its own status, a refused one the status it started from. The
    // student's cancel gives "cancelled" from pending, but from approved the request has to stay
    // "approved".
    const QString expectedStatus = c.allowed ? json::asText(c.write.at("status")) : QString::fromLatin1(c.from);
    EXPECT_EQ(code.isEmpty(), c.allowed) << c.who << " from " << c.from << " to "
                                         << c.write.at("status").get<std::string>() << ": " << code.toStdString();
    // Checked apart from the code, so that a write reported as refused but stored all the same
    // would still fail the test.
    EXPECT_EQ(storedStatus(), expectedStatus) << c.who << " from " << c.from;
  }
}

TEST_P(BookingRulesTest, TheFeeAndTotalFollowThePriceAndNoPartyChangesWhoTheRequestIsOf) {
  // Each row takes a kind of move that its party may make from pending and spoils one thing in it.
  // With 200, 0 and 200 the sum is right but the fee is not; with 200, 28 and 200 the fee is right
  // but the sum is not.
  const struct {
    const char *name;
    const char *who;
    Json write;
  } refused[] = {
      {"a fee below the rate", "teacher", priced(200, 0, 200)},
      {"a total without the fee", "teacher", priced(200, 28, 200)},
      {"a price of nothing", "teacher", priced(0, 0, 0)},
      {"a price as text", "teacher", with(priced(200, 28, 228), "basePriceEgp", Json("200"))},
      {"the student's account moved", "teacher", with(priced(200, 28, 228), "studentUid", Json("someone"))},
      {"the reference changed", "teacher",
       Json{{"status", "declined"}, {"declineReason", "x"}, {"declinedAt", "t"}, {"ref", "BK-AAAAAA"}}},
      {"the teacher moved", "student", Json{{"status", "cancelled"}, {"cancelledAt", "t"}, {"teacherUid", "someone"}}},
      {"the student's name changed", "student",
       Json{{"status", "cancelled"}, {"cancelledAt", "t"}, {"studentName", "Other"}}},
      {"a price the student sets", "student", Json{{"status", "cancelled"}, {"cancelledAt", "t"}, {"totalEgp", 1}}},
      // The student reads what the teacher writes: its dates are short texts.
      {"a page-long decline date", "teacher",
       Json{{"status", "declined"}, {"declineReason", "x"}, {"declinedAt", std::string(5000, 't')}}},
      {"a page-long acceptance date", "teacher",
       with(priced(200, 28, 228), "teacherAcceptedAt", Json(std::string(5000, 't')))},
  };
  for (const auto &c : refused) {
    // Pending is the state in which both the teacher and the student have a move to make, so the
    // state is not what gets these writes refused.
    seedRequest(QStringLiteral("pending"));
    actAs(QString::fromLatin1(c.who));
    EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath()).update(c.write)), QStringLiteral("permission-denied"))
        << c.name;
  }
}

TEST_P(BookingRulesTest, ANewRequestIsTheSendersOwnPendingOneAndNeverReplacesAnother) {
  actAs(QStringLiteral("student"));
  // The unchanged document is accepted here, which ties the refusals below to the one thing each
  // row alters. It also leaves a stored request in place for the first row to collide with.
  await(Cloud::documents().doc(requestPath()).set(creation()));
  EXPECT_EQ(storedStatus(), QStringLiteral("pending"));

  // Builds a full creation for the reference and applies one change. Rows whose fault lies in the
  // account or the path pass a function that changes nothing.
  const auto changed = [this](const QString &ref, const std::function<void(Json &)> &change) {
    Json doc = creation(ref);
    change(doc);
    return doc;
  };
  // No request is stored under this reference, so a refusal cannot come from overwriting one. It
  // stays free through the whole table, and the guest's booking at the end needs that.
  const QString fresh = QStringLiteral("BK-9ZZ3PQ");
  // Where one change would break two rules, the row adjusts the rest to match. The request over an
  // existing one carries the sender's own uid, the one of unknown form has the same reference in
  // path and document, and the one to other_ names that account in both as well.
  const struct {
    const char *name;
    const char *who;
    QString path;
    Json doc;
  } refused[] = {
      {"over an existing request", "other", requestPath(),
       changed(kRef, [this](Json &d) { d["studentUid"] = json::toStd(other_); })},
      {"in another student's name", "other", requestPath(fresh), changed(fresh, [](Json &) {})},
      {"already approved", "student", requestPath(fresh), changed(fresh, [](Json &d) { d["status"] = "approved"; })},
      {"with a code", "student", requestPath(fresh),
       changed(fresh, [](Json &d) { d["issuedStudentCode"] = "ST-1234"; })},
      {"with a lower fee", "student", requestPath(fresh), changed(fresh, [](Json &d) { d["platformFeeEgp"] = 0; })},
      {"with a total of nothing", "student", requestPath(fresh), changed(fresh, [](Json &d) { d["totalEgp"] = 0; })},
      {"under another reference", "student", requestPath(fresh), changed(kRef, [](Json &) {})},
      {"of an unknown form", "student", requestPath(QStringLiteral("BK-I0O1II")),
       changed(QStringLiteral("BK-I0O1II"), [](Json &) {})},
      {"with a field of its own", "student", requestPath(fresh),
       changed(fresh, [](Json &d) { d["approvedBy"] = "me"; })},
      {"to a teacher without a profile", "student", booking_request::documentPath(other_, fresh),
       changed(fresh, [this](Json &d) { d["teacherUid"] = json::toStd(other_); })},
      {"signed out", "nobody", requestPath(fresh), changed(fresh, [](Json &d) { d["studentUid"] = ""; })},
  };
  for (const auto &c : refused) {
    actAs(QString::fromLatin1(c.who));
    EXPECT_EQ(failureCode(Cloud::documents().doc(c.path).set(c.doc)), QStringLiteral("permission-denied")) << c.name;
  }
  // The first row tried to put other_ here, so the original uid shows that the stored request was
  // not replaced.
  EXPECT_EQ(json::asText(readAsOperator(requestPath()).data.value("studentUid", Json())), student_)
      << "the first request stays";

  // A guest books in its anonymous account.
  actAs(QStringLiteral("guest"));
  // Read only after actAs(), since the anonymous account does not exist before it.
  const QString guest = Cloud::auth().currentUser()->uid;
  Json guestDoc = changed(fresh, [guest](Json &d) { d["studentUid"] = json::toStd(guest); });
  EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath(fresh)).set(guestDoc)), QString());
}

TEST_P(BookingRulesTest, ARequestIsReadByItsStudentAndItsTeacherOnly) {
  seedRequest(QStringLiteral("pending"));
  // These are the two parties named in the request itself.
  for (const char *who : {"student", "teacher"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath()).get()), QString()) << who;
  }
  for (const char *who : {"other", "otherTeacher", "guest", "nobody"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath()).get()), QStringLiteral("permission-denied")) << who;
    // Listing the collection is a different request from reading one document, so it is tested by
    // itself; a refusal of one does not prove a refusal of the other.
    EXPECT_EQ(failureCode(Cloud::documents()
                              .collection(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/booking_requests"))
                              .get()),
              QStringLiteral("permission-denied"))
        << who;
    EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath()).remove()), QStringLiteral("permission-denied")) << who;
  }
  actAs(QStringLiteral("teacher"));
  EXPECT_EQ(failureCode(Cloud::documents()
                            .collection(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/booking_requests"))
                            .get()),
            QString());
  // The teacher is still signed in and has just listed the requests, so being allowed to read does
  // not bring the right to delete.
  EXPECT_EQ(failureCode(Cloud::documents().doc(requestPath()).remove()), QStringLiteral("permission-denied"))
      << "nothing deletes a request";
}

TEST_P(BookingRulesTest, TheLookupShowsOnlyTheTeacherAndTheStatusAndFollowsTheRequest) {
  actAs(QStringLiteral("student"));
  booking_request::Creation c;
  c.teacherUid = teacher_;
  c.teacherSlug = QStringLiteral("mona");
  c.teacherName = QStringLiteral("Mona");
  c.studentName = QStringLiteral("Omar Adel");
  c.grade = QStringLiteral(u"الصف الأول الإعدادي");
  c.phone = QStringLiteral("01012345678");
  c.packageLabel = QStringLiteral("p");
  c.basePriceEgp = 200;
  // Made through the service and not seeded, so the public record looked up below is the one that
  // booking itself leaves behind.
  const QString ref = await(StudentBookingService::createRequest(c));

  // A second computer, another account: the booking's teacher and status, nothing else.
  actAs(QStringLiteral("other"));
  // Typed in lower case and without the prefix: "BK-7QX2MD" would be entered as "7qx2md". The
  // account acting here may not read the request, so the answer has to come from the public
  // record.
  const std::optional<MyBooking> lookedUp = await(StudentBookingService::lookup(ref.toLower().mid(3)));
  ASSERT_TRUE(lookedUp.has_value());
  const std::optional<Json> found = lookedUp->toMap();
  QStringList keys;
  for (auto it = found->begin(); it != found->end(); ++it) keys << QString::fromStdString(it.key());
  // Compares the order as well as the names, so a field that is added, dropped or moved fails
  // here.
  EXPECT_EQ(keys, (QStringList{"ref", "teacherUid", "slug", "teacherName", "status"}));
  EXPECT_EQ(found->at("status"), "pending");
  EXPECT_EQ(found->at("teacherName"), "Mona");
  // The stored record is read directly, because a lookup result could leave out a private field
  // that the record still holds.
  const Json record = readAsOperator(booking_lookup::documentPath(ref)).data;
  for (const char *hidden :
       {"phone", "studentName", "studentUid", "transferRef", "transferReceiptUrl", "senderPhoneOrIpa"})
    EXPECT_FALSE(record.contains(hidden)) << hidden;
  EXPECT_FALSE(await(StudentBookingService::lookup(QStringLiteral("BK-2222ZZ"))).has_value())
      << "a random reference finds nothing";
  // A reference copied from a chat, with the marks nobody sees and dashes or digits of other kinds.
  QString arabicDigits = ref;
  // Turns each ASCII digit into its Arabic-Indic counterpart: 7 becomes U+0667, which is 0x0660 +
  // 7. Letters and the dash stay as they are.
  for (QChar &c : arabicDigits)
    if (c.isDigit()) c = QChar(0x0660 + c.digitValue());
  // The forms are right-to-left marks around the reference, a non-breaking hyphen, a byte order
  // mark and isolates with lower case and an en dash, and embedding marks with Arabic digits and a
  // zero-width space. QString::replace() works in place, so it is given copies and ref stays
  // intact for the comparison.
  const QString pasted[] = {
      QStringLiteral(u"\u200F") + ref + QStringLiteral(u"\u200F"),
      QString(ref).replace(QLatin1Char('-'), QChar(0x2011)),
      QStringLiteral(u"\uFEFF\u2067") + QString(ref.toLower()).replace(QLatin1Char('-'), QChar(0x2013)) +
          QStringLiteral(u"\u2069"),
      QStringLiteral(u"\u202B") + arabicDigits + QStringLiteral(u"\u202C\u200B"),
  };
  for (const QString &typed : pasted) {
    const std::optional<MyBooking> again = await(StudentBookingService::lookup(typed));
    ASSERT_TRUE(again.has_value()) << typed.toStdString();
    // The booking carries the reference in its stored form, not as it was typed.
    EXPECT_EQ(again->ref, ref);
  }

  // The record says what the request says, and nobody makes it say more.
  EXPECT_EQ(failureCode(Cloud::documents().doc(booking_lookup::documentPath(ref)).update(Json{{"status", "approved"}})),
            QStringLiteral("permission-denied"));
  EXPECT_EQ(
      failureCode(Cloud::documents().doc(booking_lookup::documentPath(ref)).update(Json{{"teacherName", "Fake"}})),
      QStringLiteral("permission-denied"));
  actAs(QStringLiteral("teacher"));
  // The request moves first and the record follows, because the record may only say what the
  // request already says.
  await(Cloud::documents().doc(booking_request::documentPath(teacher_, ref)).update(priced(200, 28, 228)));
  await(booking_lookup::followStatus(ref, QStringLiteral("awaiting_payment")));
  actAs(QStringLiteral("nobody"));
  // Read while signed out: the record is open to people without any account.
  EXPECT_EQ(await(booking_lookup::find(ref))->at("status"), "awaiting_payment");
}

// A request written without its public record (the web booking page) is found by its own
// student under the directory's teachers, a teacher whose requests it may not read passed over;
// another account, which may read none of them, finds nothing of it.
TEST_P(BookingRulesTest, ARequestWithoutItsRecordIsFoundUnderTheDirectoryByItsOwnStudentOnly) {
  actAs(QStringLiteral("student"));
  // Writing the request document directly leaves out the public record that the service would have
  // made, so a lookup by reference alone has nothing to find.
  ASSERT_EQ(failureCode(Cloud::documents().doc(requestPath()).set(creation())), QString());
  // The teacher whose requests the student may not read comes first on purpose. A search that
  // stopped at that refusal would never reach teacher_.
  const QStringList directory = {otherTeacher_, teacher_};
  const std::optional<MyBooking> mine = await(StudentBookingService::lookup(kRef.toLower(), directory));
  ASSERT_TRUE(mine.has_value());
  EXPECT_EQ(mine->teacherUid, teacher_);
  EXPECT_EQ(mine->teacherName, QStringLiteral("Mona"));
  EXPECT_EQ(mine->packageLabel, QStringLiteral(u"حصة أونلاين (150 ج.م)"));
  // 150 plus the fee of 21. The public record has no amounts, so this value can only come from the
  // request itself.
  EXPECT_EQ(mine->totalEgp, 171);
  // The request exists and the student may read it, but the search covers only the teachers it is
  // given.
  EXPECT_FALSE(await(StudentBookingService::lookup(kRef, {otherTeacher_})).has_value()) << "not in the directory";

  for (const char *who : {"other", "guest"}) {
    actAs(QString::fromLatin1(who));
    // A refusal under every teacher of the directory ends as an empty result, the same answer as
    // for a reference that does not exist.
    EXPECT_FALSE(await(StudentBookingService::lookup(kRef, directory)).has_value()) << who;
  }
}

TEST_P(BookingRulesTest, AReceiptIsAJpegOfTheRequestsStudentWhileThePaymentIsAwaitedReadByItsTeacherAndAdministrators) {
  seedRequest(QStringLiteral("awaiting_payment"));
  const QString path = StudentBookingService::receiptPath(teacher_, kRef);
  // A real picture, encoded below, so that the accepted upload has genuine JPEG bytes. The PNG
  // that is refused has the same size.
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  const QByteArray jpeg = ImageCodec::encodeJpeg(picture, 80);
  // Uploads and returns the failure code, empty on success. File storage answers a refusal with
  // "unauthorized", where the documents answer "permission-denied".
  const auto put = [&](const QByteArray &bytes, const QString &type, const QString &at) {
    return failureCode(Cloud::files().putBytes(at, bytes, type).result());
  };
  actAs(QStringLiteral("other"));
  EXPECT_EQ(put(jpeg, QStringLiteral("image/jpeg"), path), QStringLiteral("unauthorized")) << "another account";
  actAs(QStringLiteral("guest"));
  EXPECT_EQ(put(jpeg, QStringLiteral("image/jpeg"), path), QStringLiteral("unauthorized")) << "a guest";
  actAs(QStringLiteral("student"));
  EXPECT_EQ(put(pngBytes(QSize(40, 30)), QStringLiteral("image/png"), path), QStringLiteral("unauthorized"))
      << "not a JPEG";
  // This upload has to succeed before the reading checks, which need a stored file to ask for.
  EXPECT_EQ(put(jpeg, QStringLiteral("image/jpeg"), path), QString());
  EXPECT_EQ(failureCode(Cloud::files().downloadUrl(path)), QString());
  for (const char *who : {"other", "otherTeacher", "guest", "nobody"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_EQ(failureCode(Cloud::files().downloadUrl(path)), QStringLiteral("unauthorized")) << who;
  }
  for (const char *who : {"teacher", "admin"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_EQ(failureCode(Cloud::files().downloadUrl(path)), QString()) << who;
  }
  actAs(QStringLiteral("admin"));
  // The request is still awaiting payment at this point, so it is the account that is refused and
  // not the state.
  EXPECT_EQ(put(jpeg, QStringLiteral("image/jpeg"), path), QStringLiteral("unauthorized"))
      << "an administrator reads the receipt, never replaces it";
  // The student stores it only while the payment is awaited: not before the teacher priced the
  // request, nor over the receipt an administrator checks or has confirmed.
  for (const char *status : {"pending", "payment_submitted", "approved", "declined"}) {
    // Changes only the request and its public record. The receipt stored earlier is still at the
    // path, so each of these uploads would replace it.
    seedRequest(QString::fromLatin1(status));
    actAs(QStringLiteral("student"));
    EXPECT_EQ(put(jpeg, QStringLiteral("image/jpeg"), path), QStringLiteral("unauthorized"))
        << "the student, with the request " << status;
  }
}

TEST_P(BookingRulesTest, AReportIsWrittenOnceInTheReportersOwnAccountAndReadByNobody) {
  actAs(QStringLiteral("student"));
  // The details are three blanks, which must be stored as an empty text. The second report has
  // neither a teacher name nor details, which tells the two apart below.
  await(StudentBookingService::reportTeacher({teacher_, QStringLiteral("Mona")},
                                             StudentBookingService::reportReasons().front(), QStringLiteral("   ")));
  await(StudentBookingService::reportTeacher({teacher_, {}}, StudentBookingService::reportReasons().front(), {}));
  // Listed past the rules, since the accounts tried below are all refused.
  const QList<DocumentSnapshot> reports = listAsOperator(QStringLiteral("content_reports"));
  ASSERT_EQ(reports.size(), 2) << "two reports in a row are two documents";
  // The order of the list is not relied on: the first report is recognised by its teacher name, as
  // the second was sent without one.
  const Json &first = reports.front().data.at("teacherName") == "Mona" ? reports.front().data : reports.back().data;
  EXPECT_EQ(first.at("details"), "");
  EXPECT_EQ(first.at("reason"), json::toStd(StudentBookingService::reportReasons().front()));
  // The test never passes a uid to the service, so this shows that the report is filed under the
  // account signed in.
  EXPECT_EQ(first.at("reporterUid"), json::toStd(student_));
  // One reference serves all the accounts below; each call is judged by who is signed in when it
  // is made. Either of the two reports will do.
  const DocumentReference written = Cloud::documents().doc(reports.front().path);
  // The list includes the student who wrote the report and the teacher it is about; neither may
  // read or change it.
  for (const char *who : {"student", "other", "teacher", "guest", "nobody"}) {
    actAs(QString::fromLatin1(who));
    EXPECT_EQ(failureCode(written.get()), QStringLiteral("permission-denied")) << who;
    EXPECT_EQ(failureCode(written.update(Json{{"reason", "x"}})), QStringLiteral("permission-denied")) << who;
    EXPECT_EQ(failureCode(Cloud::documents().collection(QStringLiteral("content_reports")).get()),
              QStringLiteral("permission-denied"))
        << who;
  }
  // The report below is sent from this account but names student_ as the reporter.
  actAs(QStringLiteral("other"));
  EXPECT_EQ(failureCode(Cloud::documents()
                            .collection(QStringLiteral("content_reports"))
                            .add(Json{{"targetType", "teacher_profile"},
                                      {"teacherUid", "t"},
                                      {"teacherName", "n"},
                                      {"reason", "r"},
                                      {"details", ""},
                                      {"createdAt", "c"},
                                      {"reporterUid", json::toStd(student_)}})),
            QStringLiteral("permission-denied"))
      << "in another's name";
}

// A TEST_P body runs only once its suite is instantiated, which this line does for the backends.
ON_EVERY_CLOUD_BACKEND(BookingRulesTest);

}  // namespace
