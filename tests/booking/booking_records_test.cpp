// The booking's own rules, without the cloud: the fee, the reference, the read view, the text
// rules of the marketplace, the directory's entry, filters and packages, the states as the
// student sees them, the answers' prices and the follow-ups.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QRegularExpression>
#include <utility>

#include "booking/booking_follow_ups.h"
#include "booking/booking_progress.h"
#include "booking/booking_request.h"
#include "booking/booking_teacher_entry.h"
#include "booking/marketplace_text.h"
#include "booking/teacher_booking_service.h"
#include "booking/teacher_profile_view.h"
#include "booking/verified_reviews.h"
#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "support/cloud_outcome.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "support/test_root.h"

namespace {

// Checks the booking rules by calling them directly with small records and comparing the results,
// largely through tables of input and expected output. The early cases cover amounts, references
// and text, which later ones build on: the directory reads prices and names from teacher records,
// and the progress lines and messages read booking records. The same fallbacks recur throughout,
// so blank or missing fields are as much tested as filled ones. The cases that depend on the date
// fix the clock, and the enrolment case reads the stored ledger back.
TEST(BookingRecords, TheFeeIsFourteenPerCentRoundedHalfUpAndNothingBelowAPound) {
  // Halves go up: 14 per cent of 25 is 3.5 and gives 4, of 75 it is 10.5 and gives 11, of 125 it
  // is 17.5 and gives 18. For 3 pounds it is 0.42, which rounds to nothing. A negative price
  // carries no fee and stays as it is.
  const struct {
    int base, fee, total;
  } cases[] = {{200, 28, 228}, {25, 4, 29},    {75, 11, 86}, {3, 0, 3},      {0, 0, 0},
               {-5, 0, -5},    {125, 18, 143}, {1, 0, 1},    {150, 21, 171}, {1500, 210, 1710}};
  for (const auto &c : cases) {
    const booking_request::Amounts a = booking_request::amountsFor(c.base);
    EXPECT_EQ(a.platformFeeEgp, c.fee) << c.base;
    EXPECT_EQ(a.totalEgp, c.total) << c.base;
  }
  // The teacher's typed price: a whole number of pounds in any of the digits a keyboard types;
  // anything else is refused with its reason and counts as no price, never as its digits.
  const struct {
    const char *typed;
    int price;
    const char *refusal;  // a word the refusal holds; empty when the text is taken
  } typed[] = {{"200", 200, ""},   {"1,500", 1500, ""},        {"٢٠٠", 200, ""},           {"", 0, ""},
               {"-50", 0, "سالب"}, {"99999999999", 0, "أكبر"}, {"150 ج.م", 0, "ليس رقماً"}, {"12.5", 0, "كسور"}};
  for (const auto &t : typed) {
    // The table holds Arabic digits and words, so the texts must be read as UTF-8.
    const QString text = QString::fromUtf8(t.typed);
    // typedPrice gives the number alone and readTypedPrice the reason. A 0 is therefore ambiguous:
    // an empty field gives 0 without a refusal, \"-50\" gives 0 with one.
    EXPECT_EQ(TeacherBookingService::typedPrice(text), t.price) << t.typed;
    const QString refusal = TeacherBookingService::readTypedPrice(text).refusal;
    // The first character is tested, so an empty expected word means that there must be no refusal
    // at all.
    if (*t.refusal)
      EXPECT_TRUE(refusal.contains(QString::fromUtf8(t.refusal))) << t.typed << " " << refusal.toStdString();
    else
      EXPECT_TRUE(refusal.isEmpty()) << t.typed << " " << refusal.toStdString();
  }
}

TEST(BookingRecords, ReferencesComeFromTheirAlphabetAndTypedOnesAreNormalised) {
  // The pattern leaves out I, O, 0 and 1, which are easily confused when a reference is read aloud
  // or copied by hand.
  const QRegularExpression form(QStringLiteral("^BK-[A-HJ-NP-Z2-9]{6}$"));
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString ref = booking_request::newReference();
    EXPECT_TRUE(form.match(ref).hasMatch()) << ref.toStdString();
    seen.insert(ref);
  }
  // References are random, so a repeat is possible but very rare: 32 characters in six places give
  // about a billion. The margin of a few keeps the check from depending on chance.
  EXPECT_GT(seen.size(), 195);
  // Typed references are trimmed and put in capitals, and the prefix is added where it is missing.
  EXPECT_EQ(booking_request::normalizeTypedReference(QStringLiteral("  bk-ab12cd ")), QStringLiteral("BK-AB12CD"));
  EXPECT_EQ(booking_request::normalizeTypedReference(QStringLiteral("ab12cd")), QStringLiteral("BK-AB12CD"));
  // BK followed by a space is not taken for the prefix, so the prefix is put in front of the whole
  // text and the space stays.
  EXPECT_EQ(booking_request::normalizeTypedReference(QStringLiteral("BK AB12CD")), QStringLiteral("BK-BK AB12CD"));
  // Pasted from a chat: the marks nobody sees are left out and any dash reads as the hyphen, so
  // the prefix is found and not put in front again.
  EXPECT_EQ(booking_request::normalizeTypedReference(QStringLiteral(u"\u200Fbk\u2011ab\u0661\u0662cd\u200F")),
            QStringLiteral("BK-AB12CD"));
}

TEST(BookingRecords, TheReadViewFallsBackToSecondCopiesAndOlderNames) {
  // A field of spaces counts as missing. The reference is thus taken from bookingRef, and the
  // empty preferred slot from preferredTime with its spaces trimmed. gradeLabel and paymentRef are
  // read in the same way for grade and transferRef.
  const Json view = booking_request::normalized(QStringLiteral("BK-DOCID1"), Json{{"ref", "   "},
                                                                                  {"bookingRef", "BK-SECOND"},
                                                                                  {"preferredSlot", ""},
                                                                                  {"preferredTime", " Sat 6 pm "},
                                                                                  {"gradeLabel", "G"},
                                                                                  {"paymentRef", "948271"},
                                                                                  {"studentName", "Omar"}});
  EXPECT_EQ(view.at("ref"), "BK-SECOND");
  EXPECT_EQ(view.at("preferredSlot"), "Sat 6 pm");
  EXPECT_EQ(view.at("grade"), "G");
  EXPECT_EQ(view.at("transferRef"), "948271");
  // The input has no payout status, so the view supplies the default.
  EXPECT_EQ(view.at("payoutStatus"), "unpaid");
  EXPECT_EQ(view.at("studentName"), "Omar");
  // With no reference in the record at all, the document's id takes its place.
  EXPECT_EQ(booking_request::normalized(QStringLiteral("BK-DOCID1"), Json::object()).at("ref"), "BK-DOCID1");
  // A record without a status counts as pending, which the progress cases below rely on too.
  EXPECT_EQ(booking_request::status(Json::object()), QStringLiteral("pending"));
}

TEST(BookingRecords, MarketplaceTextRules) {
  using namespace marketplace_text;
  // Both sides are normalised before they are compared. Stretched letters, the hamza on alef, the
  // vowel mark, repeated spaces and the final ta marbuta must all stop making a difference.
  EXPECT_EQ(normAr(QStringLiteral(u"  أحمـــد   إبراهيمُ مدرسة  ")), normAr(QStringLiteral(u"احمد ابراهيم مدرسه")));
  // Two sets of digits are converted, the Arabic and the Persian one; letters and spaces stay
  // where they are.
  EXPECT_EQ(toWesternDigits(QStringLiteral(u"٠١٢٣ ۴۵ x")), QStringLiteral(u"0123 45 x"));
  // The amount is the first run of digits, whichever digits they are. A range therefore gives its
  // lower end when that comes first, and \"1,500\" gives 1 because the comma ends the run, unlike
  // typedPrice, which reads 1500. Text without digits gives 0.
  const struct {
    const char *text;
    int amount;
  } prices[] = {{"250 ج.م", 250}, {"٢٥٠ ج.م", 250}, {"100 - 150", 100}, {"1,500", 1}, {"حسب الاتفاق", 0}};
  for (const auto &p : prices) EXPECT_EQ(parseEgpAmount(QString::fromUtf8(p.text)), p.amount) << p.text;
  // The hash is optional, but there must be exactly six hexadecimal digits.
  EXPECT_EQ(parseHexColor(QStringLiteral("#1a2B3c")), QColor(0x1A, 0x2B, 0x3C));
  EXPECT_EQ(parseHexColor(QStringLiteral("1A2B3C")), QColor(0x1A, 0x2B, 0x3C));
  // Five digits, seven digits, a colour's name and an empty text all give the default colour, so
  // callers get a usable colour in any case.
  for (const char *bad : {"#12345", "#1234567", "red", ""})
    EXPECT_EQ(parseHexColor(QString::fromLatin1(bad)), QColor(0x0B, 0x2C, 0x59)) << bad;
  // Spaces and Arabic digits are accepted. A local number needs eleven digits and a known mobile
  // prefix: 011 passes, 013 does not, and one digit short fails. Numbers with a country code pass,
  // with or without the plus.
  const struct {
    const char *phone;
    bool valid;
  } phones[] = {{"01112345678", true}, {"٠١١١٢٣٤٥٦٧٨", true},  {"011 1234 5678", true},   {"01312345678", false},
                {"0111234567", false}, {"201112345678", true}, {"+44 7911 123456", true}, {"123456789", false}};
  for (const auto &p : phones) EXPECT_EQ(isValidWhatsAppPhone(QString::fromUtf8(p.phone)), p.valid) << p.phone;
  // The result is bare digits with the country code in front. A leading 0 is replaced by 20, a
  // leading 00 is dropped, ten digits starting with 1 get 20 added, and a number with a plus keeps
  // its own code.
  EXPECT_EQ(cleanPhoneForWa(QStringLiteral("01012345678")), QStringLiteral("201012345678"));
  EXPECT_EQ(cleanPhoneForWa(QStringLiteral("00201012345678")), QStringLiteral("201012345678"));
  EXPECT_EQ(cleanPhoneForWa(QStringLiteral("1012345678")), QStringLiteral("201012345678"));
  EXPECT_EQ(cleanPhoneForWa(QStringLiteral("+447911123456")), QStringLiteral("447911123456"));
}

// Builds a teacher record that is listed by default. config goes under appConfig, while extra
// supplies the top-level fields such as the governorate or the reviews.
Json teacher(const char *name, Json config, Json extra = Json::object()) {
  Json t = std::move(extra);
  t["displayName"] = name;
  // A value the caller passed is kept, even one of the wrong type, and the default fills a gap.
  // That is how the test below can pass the text \"true\" instead of a boolean.
  config["enabled"] = config.value("enabled", Json(true));
  config["showBooking"] = config.value("showBooking", Json(true));
  t["appConfig"] = config;
  return t;
}

TEST(BookingDirectory, EntriesFiltersAndOrders) {
  using booking_teacher::entryFromTeacher;
  // No entry comes back for a teacher who is switched off, whose enabled is text and not a
  // boolean, or who has no name. Callers must therefore check the result before they use it.
  EXPECT_FALSE(entryFromTeacher(QStringLiteral("a"), teacher("A", Json{{"enabled", false}})));
  EXPECT_FALSE(entryFromTeacher(QStringLiteral("a"), teacher("A", Json{{"enabled", "true"}})));
  EXPECT_FALSE(entryFromTeacher(QStringLiteral("a"), teacher("", Json::object())));
  // The app's name goes before the claimed name and the display name. In the next check the app's
  // name is a space, which counts as missing, so the claimed name is used.
  EXPECT_EQ(entryFromTeacher(QStringLiteral("a"),
                             teacher("Display", Json{{"appName", "App"}}, Json{{"claimedTeacherName", "Claimed"}}))
                ->name,
            QStringLiteral("App"));
  EXPECT_EQ(entryFromTeacher(QStringLiteral("a"),
                             teacher("Display", Json{{"appName", " "}}, Json{{"claimedTeacherName", "Claimed"}}))
                ->name,
            QStringLiteral("Claimed"));
  // The figures are those the verified reviews moved (the sum over the count); what an older
  // version's device wrote beside them counts for nothing.
  const auto figures = [](int count, int stars) { return Json{{"reviewCount", count}, {"reviewStarsSum", stars}}; };
  // 13 stars over 3 reviews are 4.333, kept as 4.33. The average of 5 and the count of 9999 set
  // below must not show through.
  Json legacy = figures(3, 13);
  legacy["ratingAvg"] = 5.0;
  legacy["ratingCount"] = 9999;
  const BookingTeacherEntry counted = *entryFromTeacher(QStringLiteral("a"), teacher("A", Json::object(), legacy));
  EXPECT_DOUBLE_EQ(counted.ratingAvg, 4.33);
  EXPECT_EQ(counted.ratingCount, 3);
  // With just the older fields present the teacher counts as unreviewed: a count of 0 and an
  // average of 0.
  const BookingTeacherEntry unreviewed = *entryFromTeacher(
      QStringLiteral("a"), teacher("A", Json::object(), Json{{"ratingAvg", 5.0}, {"ratingCount", 9}}));
  EXPECT_EQ(unreviewed.ratingCount, 0);
  EXPECT_DOUBLE_EQ(unreviewed.ratingAvg, 0);

  QList<BookingTeacherEntry> all;
  // The optional is dereferenced without a check, so each teacher added here has to pass
  // entryFromTeacher's conditions.
  const auto add = [&](const char *uid, const char *name, Json config, Json extra = Json::object()) {
    all.append(*entryFromTeacher(QString::fromLatin1(uid), teacher(name, std::move(config), std::move(extra))));
  };
  // Two prices, 150 for a session and 100 for a month. The reviews average 4.
  add("online", "Mona Online",
      Json{{"teachingMode", "online"},
           {"sessionPriceOnline", "150"},
           {"monthlyPriceCenter", "100"},
           {"enabledGrades", {"الصف الأول الإعدادي"}}},
      Json{{"governorate", "القاهرة"}, {"reviewCount", 1}, {"reviewStarsSum", 4}});
  // The one verified teacher has the lowest average, 6 over 2 or 3, so a first place can come from
  // the verification alone.
  add("centre", "أحمد السنتر",
      Json{{"teachingMode", "in_person"}, {"monthlyPriceCenter", "120"}, {"enabledGrades", {"الثاني الإعدادي"}}},
      Json{{"governorate", "الجيزة"}, {"isVerified", true}, {"reviewCount", 2}, {"reviewStarsSum", 6}});
  // No teaching mode is given, which counts as both online and in person. The average is 5.
  add("both", "Sara Both", Json{{"enabledGrades", {"الأول الإعدادي"}}},
      Json{{"governorate", "الجيزة"}, {"bio", "مدرسة لغة انجليزية"}, {"reviewCount", 1}, {"reviewStarsSum", 5}});
  // Has neither grades, nor prices, nor a governorate, and an average of 4.5. This record shows
  // how each filter treats missing data.
  add("none", "No Grades", Json::object(), Json{{"reviewCount", 2}, {"reviewStarsSum", 9}});
  const auto uids = [](const QList<BookingTeacherEntry> &list) {
    QStringList out;
    for (const BookingTeacherEntry &e : list) out << e.uid;
    return out;
  };
  booking_teacher::Filter f;
  // centre leads as verified with a 3, then come 5, 4.5 and 4.
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), (QStringList{"centre", "both", "none", "online"}))
      << "verified first, then rating";
  f.sort = QStringLiteral("price_low");
  // online comes first thanks to its monthly 100, ahead of centre's 120; its session price of 150
  // would have put it second.
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)).mid(0, 2), (QStringList{"online", "centre"}));
  // The two teachers without a price follow the others. Their order among themselves is left open.
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)).mid(2).size(), 2) << "teachers without prices last";
  // The filter is reset between checks so that one condition is tested at a time.
  f = {};
  f.mode = QStringLiteral("online");
  // Teachers without a mode pass the online filter; centre, which is in person, is the one left
  // out.
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), (QStringList{"both", "none", "online"}));
  f = {};
  // both lists the grade without its leading word and still matches, and none passes because it
  // names no grades. centre teaches another grade and drops out.
  f.grade = QStringLiteral(u"الصف الأول الإعدادي");
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), (QStringList{"both", "none", "online"}))
      << "a title without its word, and no grades, pass";
  f = {};
  f.governorate = QStringLiteral(u"الجيزة");
  // Unlike the grade, a missing governorate does not pass: none is left out here.
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), (QStringList{"centre", "both"}));
  f = {};
  f.query = QStringLiteral(u"احمد");
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), QStringList{"centre"}) << "a query without the hamza";
  f.query = QStringLiteral(u"مدرسه");
  EXPECT_EQ(uids(booking_teacher::filtered(all, f)), QStringList{"both"}) << "ta marbuta read as ha, in the bio";
  // Two of the teachers share a governorate and one has none, so the list holds two names. Their
  // order is not that of the teachers, since online with القاهرة was added first.
  EXPECT_EQ(booking_teacher::governorates(all), (QStringList{QStringLiteral(u"الجيزة"), QStringLiteral(u"القاهرة")}));
}

TEST(BookingDirectory, PackagesAndScheduleSlots) {
  // Joins each label with its price, so one comparison covers the texts, the amounts and the
  // order.
  const auto labels = [](const BookingTeacherEntry &entry) {
    QStringList out;
    for (const auto &p : booking_teacher::packages(entry))
      out << p.label + QLatin1Char('=') + QString::number(p.basePrice);
    return out;
  };
  // The price is the teacher's own text, in the label as typed: no currency is added to it.
  for (const QString &typed : {QStringLiteral(u"150 ج.م"), QStringLiteral("150")}) {
    // No teaching mode is set, so the online session and the group at the centre are both offered.
    // The amount is 150 for either spelling, while the label repeats what was typed.
    const BookingTeacherEntry both = *booking_teacher::entryFromTeacher(
        QStringLiteral("t"), teacher("T", Json{{"sessionPriceOnline", typed.toStdString()}}));
    EXPECT_EQ(labels(both), (QStringList{QStringLiteral(u"حصة أونلاين (") + typed + QStringLiteral(")=150"),
                                         QStringLiteral(u"انضمام لمجموعة بالسنتر=0"),
                                         QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد=0")}));
  }
  // Teaching in person removes the online session. The trial package is still there, at 0.
  const BookingTeacherEntry centre =
      *booking_teacher::entryFromTeacher(QStringLiteral("t"), teacher("T", Json{{"teachingMode", "in_person"}}));
  EXPECT_EQ(labels(centre), (QStringList{QStringLiteral(u"انضمام لمجموعة بالسنتر=0"),
                                         QStringLiteral(u"حصة تجريبية / استفسار عن المواعيد=0")}));

  Json schedules = Json::array();
  // Eight different slots, and below a ninth that repeats the first. Six labels are expected, so
  // the list is cut short.
  for (int i = 0; i < 8; ++i)
    schedules.push_back(Json{{"days", "Day " + std::to_string(i)}, {"time", "6 pm"}, {"centerName", "C"}});
  schedules.push_back(Json{{"days", "Day 0"}, {"time", "6 pm"}, {"centerName", "C"}});
  const BookingTeacherEntry many = *booking_teacher::entryFromTeacher(
      QStringLiteral("t"), teacher("T", Json::object(), Json{{"schedules", schedules}}));
  const QStringList slotTexts = booking_teacher::scheduleLabels(many);
  EXPECT_EQ(slotTexts.size(), 6);
  EXPECT_EQ(slotTexts.front(), QStringLiteral("Day 0 • 6 pm • C"));
  // centerSchedules is read as well as schedules. A slot with nothing but a grade shows that grade
  // in brackets, without separators for the missing parts.
  const BookingTeacherEntry gradeOnly = *booking_teacher::entryFromTeacher(
      QStringLiteral("t"), teacher("T", Json::object(), Json{{"centerSchedules", {{{"grade", "G1"}}}}}));
  EXPECT_EQ(booking_teacher::scheduleLabels(gradeOnly), QStringList{QStringLiteral("(G1)")});
}

class BookingProgressTest : public PlatformTest {};

TEST_F(BookingProgressTest, TheStudentSeesEachStateInItsColourWithItsDays) {
  // The remaining days are counted from this time, so the expected lines hold only for this date
  // and hour.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
  // An approved booking without a code is at step 3 but keeps the waiting colour, and its line
  // sends the student to the teacher. Once a code is there the line shows it. The first end date
  // is 6 days and 2 hours away and reads as 6 days; the second is 20 hours away, under a full day,
  // so no days are mentioned.
  const struct {
    Json booking;
    QRgb color;
    int step;
    const char *line;
  } cases[] = {
      {Json{{"status", "pending"}}, 0xFFD97706, 0, "بانتظار موافقة المعلم على الموعد"},
      {Json::object(), 0xFFD97706, 0, "بانتظار موافقة المعلم على الموعد"},
      {Json{{"status", "approved"}}, 0xFFD97706, 3,
       "وافق المعلم وتم التفعيل — كود القيد لا يظهر إلا للحساب الذي أرسل الطلب؛ اطلبه من المعلم"},
      {Json{{"status", "awaiting_payment"}, {"paymentRejectReason", "wrong number"}}, 0xFF0284C7, 1,
       "يُرجى مراجعة التحويل: wrong number"},
      {Json{{"status", "payment_submitted"}}, 0xFF7C3AED, 2, "جاري مراجعة إثبات السداد وتأكيد الموعد..."},
      {Json{{"status", "declined"}}, 0xFFDC2626, 0, "اعتذر المعلم (لم يُخصم مبلغ)"},
      {Json{{"status", "approved"}, {"issuedStudentCode", "ST-1234"}, {"validUntil", "2026-12-22T12:00:00"}},
       0xFF059669, 3, "تم تأكيد الحجز • كود القيد: ST-1234 (متبقي 6 أيام)"},
      {Json{{"status", "approved"}, {"issuedStudentCode", "ST-1234"}, {"validUntil", "2026-12-17T06:00:00"}},
       0xFF059669, 3, "تم تأكيد الحجز • كود القيد: ST-1234"},
  };
  for (const auto &c : cases) {
    const auto days = booking_progress::daysRemaining(booking_request::text(c.booking, "validUntil"));
    EXPECT_EQ(booking_progress::color(MyBooking::fromMap(c.booking)), c.color) << c.line;
    // The step is worked out from the status after its default is applied, so the empty record is
    // at step 0 like a pending one.
    EXPECT_EQ(booking_progress::currentStep(booking_request::status(c.booking)), c.step) << c.line;
    EXPECT_EQ(booking_progress::statusLine(MyBooking::fromMap(c.booking), days), QString::fromUtf8(c.line));
  }
  // A date that cannot be read gives no value instead of 0 days.
  EXPECT_FALSE(booking_progress::daysRemaining(QStringLiteral("not a time")).has_value());
}

TEST(BookingFollowUps, TheApprovedStudentJoinsAGroupWithTheOfficialCodeOnce) {
  // The confirmed slot is a single space, which must count as missing for the schedule label.
  const BookingRequest booking = BookingRequest::fromMap(Json{{"studentName", "Omar"},
                                                              {"phone", "01012345678"},
                                                              {"grade", "G1"},
                                                              {"confirmedSlot", " "},
                                                              {"preferredSlot", "Sat 6 pm"}});
  const QString code = QStringLiteral("ST-4821-K7QFM-2XD9P");
  // Starts without any groups and asks for a new one with a blank name, so the group gets the
  // default name and a default fee of 200. The group's id is built from the last argument, here
  // 11.
  booking_follow_ups::Enrolment fresh =
      booking_follow_ups::enrol({}, booking, code, booking_follow_ups::newGroupChoice, QStringLiteral("  "), 10, 11);
  ASSERT_EQ(fresh.groups.size(), 1);
  const TeacherGroup &g = fresh.groups.front();
  EXPECT_EQ(g.id, QStringLiteral("grp_11"));
  EXPECT_EQ(g.name, QStringLiteral(u"مجموعة جديدة"));
  EXPECT_EQ(g.scheduleLabel, QStringLiteral("Sat 6 pm")) << "a blank confirmed slot gives the preferred one";
  EXPECT_EQ(g.monthlyFee, 200);
  ASSERT_EQ(g.students.size(), 1);
  // The code is split in two: the first two parts identify the student, and the rest, joined
  // without its hyphen, becomes the portal secret.
  EXPECT_EQ(g.students.front().studentCode, QStringLiteral("ST-4821"));
  EXPECT_EQ(g.students.front().portalSecret, QStringLiteral("K7QFM2XD9P"));
  EXPECT_EQ(g.students.front().feeStatus, QStringLiteral("paid"));
  EXPECT_EQ(booking_follow_ups::suggestedGroupName(booking), QStringLiteral(u"مجموعة G1"));

  // The same code in small letters finds the student already enrolled. The result names the group
  // through alreadyIn and its student list does not grow.
  booking_follow_ups::Enrolment again =
      booking_follow_ups::enrol(fresh.groups, booking, code.toLower(), g.id, {}, 12, 13);
  EXPECT_EQ(again.alreadyIn, g.name) << "the code match ignores letter case";
  EXPECT_EQ(again.groups.front().students.size(), 1);

  // Another student whose code has the same short part (drawn where the teacher's groups could
  // not be seen) is not the one already in: the secrets tell them apart.
  booking_follow_ups::Enrolment other =
      booking_follow_ups::enrol(fresh.groups, booking, QStringLiteral("ST-4821-QFM7K-P9DX2"), g.id, {}, 14, 15);
  EXPECT_TRUE(other.alreadyIn.isEmpty());
  // The starting point is again fresh.groups with its one student, so the count of two shows a
  // real addition. The new student is appended at the end.
  ASSERT_EQ(other.groups.front().students.size(), 2);
  EXPECT_EQ(other.groups.front().students.back().portalSecret, QStringLiteral("QFM7KP9DX2"));
  // A code without its secret cannot tell two students apart: its short part decides.
  EXPECT_EQ(booking_follow_ups::enrol(fresh.groups, booking, QStringLiteral("ST-4821"), g.id, {}, 16, 17).alreadyIn,
            g.name);
}

class BookingEnrolmentTest : public PlatformTest {};

TEST_F(BookingEnrolmentTest, AStudentAlreadyInTheChosenGroupLeavesTheStoredLedgerUntouched) {
  const BookingRequest booking =
      BookingRequest::fromMap(Json{{"studentName", "Omar"}, {"ref", "BK-7QX2MD"}, {"grade", "G1"}});
  const QString code = QStringLiteral("ST-4821-K7QFM-2XD9P");
  // Unlike enrol, this call also stores the ledger, which is then read back from preferences
  // below.
  const booking_follow_ups::Enrolment first = await(
      booking_follow_ups::enrolApproved(booking, code, booking_follow_ups::newGroupChoice, QStringLiteral("Sat")));
  ASSERT_EQ(first.groups.size(), 1);
  const QString key = teacher_accounts_preferences::groupsLedger.storedKey();
  // The same ledger as another writer spaced it: a write of any kind would change these bytes.
  const QByteArray spaced =
      QJsonDocument::fromJson(Preferences::getUtf8(key).value_or(QByteArray())).toJson(QJsonDocument::Indented);
  // A ledger that is missing or unreadable would leave no bytes here, and the final comparison
  // would then prove nothing.
  ASSERT_FALSE(spaced.isEmpty());
  Preferences::setUtf8(key, spaced);
  // The code comes in small letters and the group already exists, so the student is recognised and
  // there is nothing to save.
  const booking_follow_ups::Enrolment again =
      await(booking_follow_ups::enrolApproved(booking, code.toLower(), first.groups.front().id, {}));
  EXPECT_EQ(again.alreadyIn, first.groups.front().name);
  // Compares raw bytes and not parsed content: rewriting the same data would lose the indentation
  // and fail here.
  EXPECT_EQ(Preferences::getUtf8(key).value_or(QByteArray()), spaced);
}

TEST(BookingFollowUps, TheMessagesCarryTheCodeTheLinkAndTheTotal) {
  const BookingRequest booking =
      BookingRequest::fromMap(Json{{"studentName", "Omar"}, {"ref", "BK-7QX2MD"}, {"totalEgp", 228}});
  // The code appears twice, as text for typing and at the end of the link, where the portal's slug
  // precedes it.
  const QString code = booking_follow_ups::codeMessage(booking, QStringLiteral("Mona"),
                                                       QStringLiteral("ST-4821-K7QFM-2XD9P"), QStringLiteral("mona"));
  EXPECT_TRUE(code.contains(QStringLiteral(u"كود الدخول الخاص بك لتطبيق المعلم: ST-4821-K7QFM-2XD9P\n")));
  EXPECT_TRUE(code.endsWith(QStringLiteral("/t/mona?sc=ST-4821-K7QFM-2XD9P")));
  const QString reminder = booking_follow_ups::paymentReminder(booking, QString());
  EXPECT_TRUE(reminder.contains(QStringLiteral(u"تمت موافقة المعلم على موعد طلب الحجز رقم (BK-7QX2MD).")));
  EXPECT_TRUE(reminder.contains(QStringLiteral(u"(228 ج.م)")));
  // Without a reference there is no booking to point at, so the reminder leaves the link out.
  EXPECT_FALSE(booking_follow_ups::paymentReminder(BookingRequest::fromMap(Json{{"studentName", "Omar"}}), QString())
                   .contains(QStringLiteral("/book")));
}

TEST(BookingRecords, TheProfileReadsVideoLinksSchedulesPricesAndRatings) {
  // Spaces around the link and parameters after the id are ignored, and v need not be the first
  // parameter. The id has a minimum length: six characters pass and five do not. A link to another
  // video site gives none.
  const struct {
    const char *link;
    const char *id;  // empty: none
  } videos[] = {
      {" https://youtu.be/dQw4w9WgXcQ?t=3 ", "dQw4w9WgXcQ"},
      {"https://www.youtube.com/watch?feature=share&v=abc_DEF-12", "abc_DEF-12"},
      {"https://www.youtube.com/embed/Xy12_z", "Xy12_z"},
      {"https://youtube.com/shorts/Short123", "Short123"},
      {"https://youtu.be/abcde", ""},
      {"https://vimeo.com/123456789", ""},
  };
  for (const auto &v : videos) {
    const std::optional<QString> id = teacher_profile_view::extractYoutubeId(QString::fromLatin1(v.link));
    EXPECT_EQ(id.value_or(QString()), QString::fromLatin1(v.id)) << v.link;
  }
  // Only a secure web address is handed to the system.
  EXPECT_FALSE(teacher_profile_view::openableVideoLink(QStringLiteral("https://youtu.be/dQw4w9WgXcQ")).isEmpty());
  // Other schemes are refused, and so is a secure address without a host. The refusal is an empty
  // result.
  for (const char *refused : {"http://youtu.be/dQw4w9WgXcQ", "file:///etc/passwd", "javascript:alert(1)", "https://"}) {
    EXPECT_TRUE(teacher_profile_view::openableVideoLink(QString::fromLatin1(refused)).isEmpty()) << refused;
  }

  BookingTeacherEntry entry;
  entry.monthlyPriceCenter = QStringLiteral(u"350 ج.م");
  entry.teachingMode = QStringLiteral("in_person");
  // Three slots with less and less in them: a full one, one whose title and name are present but
  // empty, and one with nothing but a location.
  entry.schedules = {Json{{"centerName", "سنتر النور"}, {"days", "السبت"}, {"time", "6 م"}, {"grade", "الأول"}},
                     Json{{"title", ""}, {"name", ""}, {"day", "الأحد"}}, Json{{"location", "المعادي"}}};
  // The price is shown as the teacher typed it, from whichever of the two price fields is filled
  // here. With neither, a text stands in for it.
  EXPECT_EQ(teacher_profile_view::startingPrice(entry), QStringLiteral(u"350 ج.م"));
  BookingTeacherEntry bare;
  bare.sessionPriceOnline = QStringLiteral("200");
  EXPECT_EQ(teacher_profile_view::startingPrice(bare), QStringLiteral("200")) << "shown as typed";
  EXPECT_EQ(teacher_profile_view::startingPrice(BookingTeacherEntry()), QStringLiteral(u"حسب الباقة"));
  EXPECT_EQ(teacher_profile_view::modeLabel(teacher_profile_view::modeOf(entry)), QStringLiteral(u"حضوري / سنتر"));
  // No mode reads as both online and in person, the same rule the directory's filter and packages
  // follow.
  EXPECT_EQ(teacher_profile_view::modeLabel(teacher_profile_view::modeOf(BookingTeacherEntry())),
            QStringLiteral(u"أونلاين وحضوري"));
  const QList<teacher_profile_view::ScheduleCard> cards = teacher_profile_view::scheduleCards(entry);
  ASSERT_EQ(cards.size(), 3);
  // The slot joins title, day and time with long dashes, while the details put the grade first and
  // use dots.
  EXPECT_EQ(cards[0].slot, QStringLiteral(u"سنتر النور — السبت — 6 م"));
  EXPECT_EQ(cards[0].details, QStringLiteral(u"الأول • السبت • 6 م"));
  EXPECT_EQ(cards[1].title, QString()) << "a present name, even empty, is the title";
  // The empty title still takes its place, so the text begins with the separator.
  EXPECT_EQ(cards[1].slot, QStringLiteral(u" — الأحد"));
  // The location does not serve as a title; a slot without title or name gets the general one.
  EXPECT_EQ(cards[2].title, QStringLiteral(u"مجموعة دراسية"));

  // With no reviews the average is not shown, even if one is passed in; a word takes its place.
  // Otherwise it is cut to one decimal with the count in brackets, so 4.333 from 3 reviews reads
  // 4.3 (3).
  EXPECT_EQ(teacher_profile_view::ratingFigure(4.8, 0), QStringLiteral(u"موثّق"));
  EXPECT_EQ(teacher_profile_view::ratingFigure(4.333, 3), QStringLiteral("4.3 (3)"));
  // 5, 4 and 4 make 13 over 3, kept to two decimals as 4.33. The directory's entry gives the same
  // figure for the same sum and count.
  const verified_reviews::Figures f =
      verified_reviews::figuresOf({verified_reviews::Review::fromMap(Json{{"rating", 5}}, {}),
                                   verified_reviews::Review::fromMap(Json{{"rating", 4}}, {}),
                                   verified_reviews::Review::fromMap(Json{{"rating", 4}}, {})});
  EXPECT_DOUBLE_EQ(f.average, 4.33);
  EXPECT_EQ(f.count, 3);
  // The first review has no rating and is taken as 5, so the average is 9 over 2.
  EXPECT_DOUBLE_EQ(verified_reviews::figuresOf({verified_reviews::Review::fromMap(Json::object(), {}),
                                                verified_reviews::Review::fromMap(Json{{"rating", 4}}, {})})
                       .average,
                   4.5)
      << "a missing rating counts 5";
  // Digits alone get the prefix, and a missing hyphen or a space after ST is turned into one,
  // where a booking reference would get a second prefix. A blank text stays empty and does not
  // become a bare prefix. A full code keeps its hyphens and its secret.
  const struct {
    const char *typed, *code;
  } codes[] = {{"  st 4821 ", "ST-4821"},
               {"st4821", "ST-4821"},
               {"4821", "ST-4821"},
               {" ", ""},
               {"st-4821-k7qfm-2xd9p", "ST-4821-K7QFM-2XD9P"},
               {"\u200Fst\u20114821\u200F", "ST-4821"}};  // pasted: prefixed once
  for (const auto &c : codes)
    EXPECT_EQ(verified_reviews::normalizeCode(QString::fromUtf8(c.typed)), QString::fromLatin1(c.code)) << c.typed;
}

}  // namespace
