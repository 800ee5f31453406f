// The student's bookings bar as the family meets it: every state of a booking with its line,
// colour, action and progress row; and two students on one computer, each shown (and checked
// against) only their own bookings.
#include "booking/booking_progress.h"
#include "booking_screens/booking_details_sheet.h"
#include "booking_screens/booking_stepper.h"
#include "booking_screens/my_bookings_bar.h"
#include "booking_screens_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/card_frame.h"

namespace {

TEST_F(BookingScreensTest, EveryBookingStateShowsItsLineColourActionAndProgress) {
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  const QString code = QStringLiteral("ST-4821-K7QFM-2XD9P");
  const QString pending = QStringLiteral(u"بانتظار موافقة المعلم على الموعد");
  const struct {
    const char *name;
    Json booking;
    QRgb colour;
    QString line;
    QString action;  // the row's button, empty for the chevron
    int step;        // the progress row's current step; -1 for none in the bar
  } cases[] = {
      {"pending", {{"status", "pending"}}, 0xD97706, pending, {}, 0},
      {"no status reads as pending", Json::object(), 0xD97706, pending, {}, 0},
      {"a status of another kind", {{"status", "on_hold"}}, 0xD97706, pending, {}, 0},
      {"accepted with a price",
       {{"status", "awaiting_payment"}, {"totalEgp", 228}},
       0x0284C7,
       QStringLiteral(u"وافق المعلم على موعدك! أكمل سداد الحصة الحية لتأكيد الموعد"),
       QStringLiteral(u"ادفع 228 ج.م"),
       1},
      {"a transfer sent back",
       {{"status", "awaiting_payment"}, {"paymentRejectReason", "رقم غير مطابق"}},
       0x0284C7,
       QStringLiteral(u"يُرجى مراجعة التحويل: رقم غير مطابق"),
       QStringLiteral(u"ادفع الآن"),
       1},
      {"a payment under review",
       {{"status", "payment_submitted"}},
       0x7C3AED,
       QStringLiteral(u"جاري مراجعة إثبات السداد وتأكيد الموعد..."),
       {},
       2},
      {"an approved free trial",
       {{"status", "approved"},
        {"isFreeTrial", true},
        {"issuedStudentCode", json::toStd(code)},
        {"validUntil", "2026-12-23T10:00:00"}},
       0x059669,
       QStringLiteral(u"تم تأكيد الحجز • كود القيد: ") + code + QStringLiteral(u" (متبقي 7 أيام)"),
       QStringLiteral(u"بوابة المجموعة"),
       3},
      {"approved with less than a day left",
       {{"status", "approved"}, {"issuedStudentCode", json::toStd(code)}, {"validUntil", "2026-12-17T06:00:00"}},
       0x059669,
       QStringLiteral(u"تم تأكيد الحجز • كود القيد: ") + code,
       QStringLiteral(u"بوابة المجموعة"),
       3},
      {"approved, its code not readable here",
       {{"status", "approved"}},
       0xD97706,
       booking_progress::approvedWithoutCodeLine(),
       {},
       3},
      {"declined with a reason",
       {{"status", "declined"}, {"declineReason", "المجموعة مكتملة العدد"}},
       0xDC2626,
       QStringLiteral(u"اعتذر المعلم: المجموعة مكتملة العدد"),
       {},
       -1},
      {"declined", {{"status", "declined"}}, 0xDC2626, QStringLiteral(u"اعتذر المعلم (لم يُخصم مبلغ)"), {}, -1},
      {"cancelled", {{"status", "cancelled"}}, 0xDC2626, QStringLiteral(u"تم إلغاء الطلب بناءً على رغبتك"), {}, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Json booking = c.booking;
    booking["ref"] = "BK-7QX2MD";
    booking["teacherUid"] = json::toStd(teacher_);
    booking["teacherName"] = "Mona Samir";
    open(new MyBookingsBar({MyBooking::fromMap(booking)}, false, {}));
    const auto rows = visible<CardFrame>(QStringLiteral("myBookingRow"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front()->border().rgb(), QColor(QRgb(0xFF000000 | c.colour)).rgb());
    EXPECT_EQ(visible<QLabel>(QStringLiteral("myBookingStatus")).front()->text(), c.line);
    QStringList buttons;
    for (QAbstractButton *b : rows.front()->findChildren<QAbstractButton *>()) buttons << b->text();
    EXPECT_EQ(buttons, c.action.isEmpty() ? QStringList() : QStringList{c.action});
    auto *stepper = rows.front()->findChild<BookingStepper *>();
    EXPECT_EQ(stepper ? stepper->currentStep() : -1, c.step);
    // The details sheet always shows the progress row: hollow and light red for a closed one.
    BookingDetailsSheet details(MyBooking::fromMap(booking));
    auto *detailsStepper = details.findChild<BookingStepper *>();
    ASSERT_TRUE(detailsStepper);
    EXPECT_EQ(detailsStepper->isClosed(), c.step < 0);
    if (c.step >= 0) EXPECT_EQ(detailsStepper->currentStep(), c.step);
  }
  QList<Json> shown;
  for (const int i : {0, 3, 5, 6, 8, 9}) {
    Json b = cases[i].booking;
    b["ref"] = json::toStd(QStringLiteral("BK-7QX2M%1").arg(QChar('A' + i)));
    b["teacherName"] = "Mona Samir";
    shown.append(b);
  }
  open(new MyBookingsBar(MyBooking::fromMaps(shown), false, {}));
  shot(QStringLiteral("bookings-bar"));
}

// A confirmed booking near the end of its course offers a renewal, which books the same teacher
// again under the code the student already holds: the renewal is never held back by another
// request still open with that teacher, and the treasury reuses the code it carries.
TEST_F(BookingScreensTest, AConfirmedBookingNearItsEndRenewsUnderItsCode) {
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  const QString code = QStringLiteral("ST-4821-K7QFM-2XD9P");
  const auto confirmed = [&](const char *ref, const char *validUntil) {
    return Json{{"ref", ref},           {"teacherUid", json::toStd(teacher_)},    {"teacherName", "Mona Samir"},
                {"status", "approved"}, {"issuedStudentCode", json::toStd(code)}, {"validUntil", validUntil}};
  };
  const struct {
    const char *validUntil;
    bool renews;
  } ends[] = {{"2026-12-22T10:00:00", true}, {"2026-12-24T12:00:00", false}, {"2026-12-16T06:00:00", true}};
  for (const auto &end : ends) {
    SCOPED_TRACE(end.validUntil);
    BookingDetailsSheet details(MyBooking::fromMap(confirmed("BK-7QX2MD", end.validUntil)));
    EXPECT_EQ(details.findChild<QAbstractButton *>(QStringLiteral("bookingRenew")) != nullptr, end.renews);
  }

  await(
      MyBookingsStore::save(Json{{"ref", "BK-PEND22"}, {"teacherUid", json::toStd(teacher_)}, {"status", "pending"}}));
  await(MyBookingsStore::save(confirmed("BK-7QX2MD", "2026-12-22T10:00:00")));
  auto *page = open(new BookTeacherPage());
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && page->myBookings().size() == 2; }));
  settleUi();
  QWidget *row = nullptr;
  for (QWidget *r : visible(QStringLiteral("myBookingRow")))
    if (r->property("ref").toString() == QLatin1String("BK-7QX2MD")) row = r;
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, 8));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("bookingRenew")).isEmpty(); }));
  click(QStringLiteral("bookingRenew"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  EXPECT_TRUE(visible(QStringLiteral("openBookingNotice")).isEmpty()) << "the open request does not hold it back";
  visible<QLineEdit>(QStringLiteral("bookingStudentName")).front()->setText(QStringLiteral("Omar Adel"));
  visible<QLineEdit>(QStringLiteral("bookingPhone")).front()->setText(QStringLiteral("01012345678"));
  click(QStringLiteral("bookingSend"));
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("bookingSuccessTitle")).isEmpty(); }));

  const QList<Json> mine = MyBookingsStore::loadLocal();
  ASSERT_EQ(mine.size(), 3);
  const Json stored =
      readAsOperator(booking_request::documentPath(teacher_, booking_request::text(mine.front(), "ref"))).data;
  EXPECT_EQ(json::asText(stored.at("packageLabel")), QStringLiteral(u"تجديد (حصة أونلاين (200 ج.م)) — ") + code);
  EXPECT_EQ(json::asText(stored.at("existingStudentCode")), code);
}

// Two students share the family's computer. Each is shown only the bookings of the account
// signed in, and the check against a second open request to one teacher asks only those: the
// second student books the teacher the first one waits for.
TEST_F(BookingScreensTest, TwoStudentsOnOneComputerSeeAndCheckOnlyTheirOwnBookings) {
  const auto signInStudent = [](const QString &email, bool create) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    const CloudUser user = create ? await(Cloud::auth().createUserWithEmailAndPassword(email, kPassword))
                                  : await(Cloud::auth().signInWithEmailAndPassword(email, kPassword));
    StudentProfile profile;
    profile.uid = user.uid;
    profile.displayName = email.section(QLatin1Char('@'), 0, 0);
    profile.isCloudAccount = true;
    StudentAuthService::currentStudentNotifier().set(profile);
    return user.uid;
  };
  // Each one's request, followed in that student's own cloud profile as the mirror keeps it.
  const auto book = [&](const QString &uid, const QString &teacherUid) {
    booking_request::Creation c;
    c.teacherUid = teacherUid;
    c.teacherName = QStringLiteral("Teacher");
    c.studentName = QStringLiteral("Student ") + uid.left(4);
    c.grade = QStringLiteral(u"الصف الأول الإعدادي");
    c.phone = QStringLiteral("01012345678");
    c.packageLabel = QStringLiteral("p");
    QString ref = await(StudentBookingService::createRequest(c));
    const Json doc = readAsOperator(booking_request::documentPath(teacherUid, ref)).data;
    Json entry = booking_request::localEntry(doc);
    MyBookingsStore::applyDocument(entry, doc);
    seedDocument(QStringLiteral("students/") + uid, Json{{"myBookings", Json::array({entry})}});
    return ref;
  };
  const QString sara = signInStudent(QStringLiteral("sara@family.eg"), true);
  const QString saraRef = book(sara, teacher_);
  const QString omar = signInStudent(QStringLiteral("omar@family.eg"), true);
  const QString omarRef = book(omar, QStringLiteral("other"));
  // What the computer kept for nobody in particular holds neither.
  Preferences::remove(MyBookingsStore::preferenceKey);

  signInStudent(QStringLiteral("sara@family.eg"), false);
  auto *page = open(new BookTeacherPage());
  const auto shownRefs = [&] {
    QStringList refs;
    for (const MyBooking &b : page->myBookings()) refs << b.ref;
    return refs;
  };
  const auto bookMona = [&] {
    for (QWidget *card : visible(QStringLiteral("bookingTeacherCard")))
      if (card->property("teacherUid").toString() == teacher_)
        card->findChild<QAbstractButton *>(QStringLiteral("bookingBookNow"))->click();
    settleUi();
  };
  const auto closeSheet = [&] {
    click(QStringLiteral("sheetClose"));
    ASSERT_TRUE(eventually([&] { return visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  };
  ASSERT_TRUE(eventually([&] { return !page->isLoading() && shownRefs() == QStringList{saraRef}; }));
  settleUi();
  bookMona();
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  EXPECT_EQ(visible(QStringLiteral("openBookingNotice")).size(), 1) << "Sara's own request waits for Mona";
  EXPECT_FALSE(visible<QAbstractButton>(QStringLiteral("bookingSend")).front()->isEnabled());
  closeSheet();

  // Omar signs in on the same computer, the page still open: Sara's booking leaves the screen.
  signInStudent(QStringLiteral("omar@family.eg"), false);
  ASSERT_TRUE(eventually([&] { return shownRefs() == QStringList{omarRef}; }));
  settleUi();
  for (QWidget *row : visible(QStringLiteral("myBookingRow"))) EXPECT_NE(row->property("ref").toString(), saraRef);
  bookMona();
  ASSERT_TRUE(eventually([&] { return !visible(QStringLiteral("quickBookSheet")).isEmpty(); }));
  EXPECT_TRUE(visible(QStringLiteral("openBookingNotice")).isEmpty()) << "Sara's request is not Omar's";
  EXPECT_TRUE(visible<QAbstractButton>(QStringLiteral("bookingSend")).front()->isEnabled());
  shot(QStringLiteral("second-student-books"));
  closeSheet();

  // Signed out, nobody's bookings are anybody's.
  await(Cloud::auth().signOut());
  StudentAuthService::currentStudentNotifier().set(std::nullopt);
  ASSERT_TRUE(eventually([&] { return shownRefs().isEmpty(); }));
}

}  // namespace
