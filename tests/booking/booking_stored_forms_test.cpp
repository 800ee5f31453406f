// The booking documents as the app has always stored them read into records and write back
// byte for byte, and a record writes over its document only what it changed.
#include <gtest/gtest.h>

#include "booking/booking_request_record.h"
#include "booking/booking_teacher_entry.h"
#include "booking/my_booking.h"
#include "booking/payout_request.h"
#include "booking/treasury_service.h"
#include "teacher_accounts/teacher_app_config_record.h"

namespace {
// A request after its whole life: created, accepted with a price, paid, confirmed and requested
// in a payout, each step writing its fields over the document.
const char *const kStoredBooking =
    R"({"ref":"BK-ABC234","bookingRef":"BK-ABC234","teacherUid":"t1","teacherSlug":"mr-adel","teacherName":"أ. عادل",)"
    R"("studentUid":"s1","studentName":"منى علي","grade":"الصف الأول الثانوي","gradeLabel":"الصف الأول الثانوي",)"
    R"("phone":"01012345678","packageLabel":"حصة واحدة","preferredSlot":"السبت 5م","preferredTime":"السبت 5م",)"
    R"("existingStudentCode":"","paymentMethod":"vodafone_cash","senderPhoneOrIpa":"01099999999","transferRef":"778899",)"
    R"("transferReceiptUrl":"https://files.example/r.jpg","basePriceEgp":250,"platformFeeRate":0.14,)"
    R"("platformFeePercent":14,"platformFeeEgp":35,"totalEgp":285,"status":"approved","payoutStatus":"requested",)"
    R"("issuedStudentCode":"ST-1234-ABCD","source":"tarnavelo_desktop","createdAt":"2026-03-01T10:00:00.000",)"
    R"("isFreeTrial":false,"confirmedSlot":"Sat 5pm","teacherAcceptNote":"ok",)"
    R"("teacherAcceptedAt":"2026-03-01T11:00:00.000","paymentRejectReason":"",)"
    R"("paymentSubmittedAt":"2026-03-01T12:00:00.000","approvedAt":"2026-03-02T09:00:00.000",)"
    R"("validUntil":"2026-04-01T09:00:00.000","payoutRequestRef":"PO-123456"})";

// One written by another creator: no ref, older names, a real-valued price, untrimmed text, no
// status and no payout state, and a key this app does not know.
const char *const kForeignBooking =
    R"({"bookingRef":" BK-XYZ789 ","gradeLabel":"الصف الثالث","preferredTime":"الأحد","paymentRef":"55",)"
    R"("basePriceEgp":200.0,"studentName":"  سارة ","webOnly":{"a":[1,2]}})";

// A payout request written at the request and settled by an administrator.
const char *const kStoredPayout =
    R"({"ref":"PO-123456","teacherUid":"t1","teacherName":"أ. عادل","teacherPhone":"01011112222",)"
    R"("payoutMethod":"instapay","payoutAccount":"adel@instapay","amountEgp":250,"bookingRefs":["BK-ABC234"],)"
    R"("status":"paid","adminTransferRef":"TR-9","createdAt":"2026-03-03T10:00:00.000",)"
    R"("paidAt":"2026-03-04T10:00:00.000"})";

// The device's entry of that request after a refresh, holding a proof whose sending failed.
const char *const kStoredEntry =
    R"({"ref":"BK-ABC234","teacherUid":"t1","slug":"mr-adel","teacherName":"أ. عادل","packageLabel":"حصة واحدة",)"
    R"("preferredSlot":"السبت 5م","status":"awaiting_payment","issuedStudentCode":"","basePriceEgp":250,)"
    R"("platformFeeEgp":35,"totalEgp":285,"createdAt":"2026-03-01T10:00:00.000","confirmedSlot":"Sat 5pm",)"
    R"("teacherAcceptNote":"ok","isFreeTrial":false,)"
    R"("unsentPaymentProof":{"paymentMethod":"instapay","senderPhoneOrIpa":"x@instapay","transferRef":"77"}})";

// The student's portal summary the treasury merges when it confirms that booking.
const char *const kTreasurySummary =
    R"({"name":"منى علي","studentCode":"ST-1234-ABCD","gradeLabel":"الصف الأول الثانوي","groupName":"حصة واحدة",)"
    R"("attendancePercent":100,"feeStatus":"paid","validUntil":"2026-04-01T09:00:00.000","lastBookingRef":"BK-ABC234",)"
    R"("teacherNote":"تم تأكيد اشتراكك عبر منصة Tarnavelo بنجاح حتى 2026-04-01.","updatedAt":"2026-03-02T09:00:00.000"})";

// A bookable teacher's document with untrimmed texts, blank and non-text list entries, a price
// stored as a number, a schedule list holding a non-map, and rating figures beside the reviews'
// own; and the least document that is listed.
const char *const kBookableTeacher =
    R"x({"displayName":"Mona Samir","claimedTeacherName":"  أ. منى سمير ","appSlug":"mona-samir",)x"
    R"x("photoUrl":"https://files.example/p.jpg","coverUrl":" https://files.example/c.jpg ","isVerified":true,)x"
    R"x("governorate":" الجيزة ","schoolName":"مدرسة النور","teachingLocations":"الهرم، فيصل","bio":" معلمة لغة إنجليزية ",)x"
    R"x("photos":[" https://files.example/1.jpg ","",3],"phone":"01011112222","whatsapp":"",)x"
    R"x("centerSchedules":[{"days":"السبت","time":"5م","centerName":"سنتر النور","grade":"الصف الأول الثانوي"},"x"],)x"
    R"x("reviewCount":4,"reviewStarsSum":18,"ratingAvg":2.0,"ratingCount":1,)x"
    R"x("appConfig":{"enabled":true,"showBooking":true,"tagline":"","themeColor":"#4C1D95","teachingMode":" online ",)x"
    R"x("sessionPriceOnline":" 150 ج.م ","monthlyPriceCenter":300,"introVideoUrl":"https://youtu.be/abcdefgh",)x"
    R"x("experienceYears":"12","qualifications":"ليسانس آداب","sessionDuration":"90 دقيقة","responseSpeed":"",)x"
    R"x("curriculumTracks":["المنهج الحكومي (Connect)"," ",null],"enabledGrades":["الصف الأول الثانوي","الصف الثاني الثانوي"]}})x";
// No appSlug, claimed name, bio or prices are given here, so apart from the name and the uid
// passed in, the entry built from this has to come from fallbacks and defaults.
const char *const kBareTeacher = R"x({"displayName":"Karim","appConfig":{"enabled":true,"showBooking":true}})x";

// Their directory entries as the marketplace has always built them.
const char *const kTeacherEntry =
    R"x({"uid":"t1","slug":"mona-samir","name":"أ. منى سمير","photoUrl":"https://files.example/p.jpg",)x"
    R"x("coverUrl":"https://files.example/c.jpg","isVerified":true,"governorate":"الجيزة","schoolName":"مدرسة النور",)x"
    R"x("teachingLocations":"الهرم، فيصل","bio":"معلمة لغة إنجليزية","tagline":"معلمة لغة إنجليزية",)x"
    R"x("introVideoUrl":"https://youtu.be/abcdefgh","experienceYears":"12","qualifications":"ليسانس آداب",)x"
    R"x("sessionDuration":"90 دقيقة","responseSpeed":"","curriculumTracks":["المنهج الحكومي (Connect)"],)x"
    R"x("photos":["https://files.example/1.jpg","3"],"whatsapp":"01011112222","themeColor":"#4C1D95",)x"
    R"x("teachingMode":"online","sessionPriceOnline":"150 ج.م","monthlyPriceCenter":"300","enabledGrades":["الصف الأول الثانوي",)x"
    R"x("الصف الثاني الثانوي"],"schedules":[{"days":"السبت","time":"5م","centerName":"سنتر النور","grade":"الصف الأول الثانوي"}],)x"
    R"x("ratingAvg":4.5,"ratingCount":4})x";
// The fallbacks show here: the slug is the uid, the name is displayName, the colour is #0B2C59 and
// the mode is "both". Absent texts and lists are still written, as "" and [], so the entry has the
// same keys as the full one. The average stays a real 0.0 beside an integer count, and a byte
// comparison would catch a change of either form.
const char *const kBareTeacherEntry =
    R"x({"uid":"t1","slug":"t1","name":"Karim","photoUrl":"","coverUrl":"","isVerified":false,"governorate":"",)x"
    R"x("schoolName":"","teachingLocations":"","bio":"","tagline":"","introVideoUrl":"","experienceYears":"",)x"
    R"x("qualifications":"","sessionDuration":"","responseSpeed":"","curriculumTracks":[],"photos":[],)x"
    R"x("whatsapp":"","themeColor":"#0B2C59","teachingMode":"both","sessionPriceOnline":"","monthlyPriceCenter":"",)x"
    R"x("enabledGrades":[],"schedules":[],"ratingAvg":0.0,"ratingCount":0})x";

// The parse result is dereferenced unchecked, so a text passed here must be valid JSON.
Json parsed(const char *text) { return *json::parse(QByteArray(text)); }
}  // namespace

// Comparing dumped bytes rather than parsed values makes key order, number form and inner spaces
// part of the check: 200.0 written back as 200, or a moved key, fails.
TEST(BookingStoredForms, StoredDocumentsReadAndWriteBackByteForByte) {
  for (const char *stored : {kStoredBooking, kForeignBooking}) {
    // The foreign booking has no ref key and its bookingRef differs from the id passed here, so
    // this also proves that neither the id nor a default such as the pending status leaks into a
    // document that was only read.
    EXPECT_EQ(json::dump(BookingRequest::fromMap(parsed(stored), QStringLiteral("BK-ABC234")).toMap()),
              QByteArray(stored));
  }
  // This document holds the full set of twelve payout keys, including adminTransferRef and paidAt,
  // which its settlement filled.
  EXPECT_EQ(json::dump(PayoutRequest::fromMap(parsed(kStoredPayout), QStringLiteral("PO-123456")).toMap()),
            QByteArray(kStoredPayout));
  // No document id is passed for a device entry, whose ref is among its own keys. The nested
  // unsent proof has to survive the round trip as well, or a failed sending could not be repeated
  // from it.
  EXPECT_EQ(json::dump(MyBooking::fromMap(parsed(kStoredEntry)).toMap()), QByteArray(kStoredEntry));

  const BookingRequest booking = BookingRequest::fromMap(parsed(kStoredBooking), QStringLiteral("BK-ABC234"));
  // The two times are both plain strings, so swapping them would still compile: the first becomes
  // updatedAt, the second validUntil. The note shows only the date part of the second, 2026-04-01.
  // The group name is the booking's packageLabel, and lastBookingRef is its ref.
  EXPECT_EQ(json::dump(TreasuryService::portalSummary(booking, QStringLiteral("ST-1234-ABCD"),
                                                      QStringLiteral("2026-03-02T09:00:00.000"),
                                                      QStringLiteral("2026-04-01T09:00:00.000"))),
            QByteArray(kTreasurySummary));
}

// Reading normalizes what the fields hold, while the test above shows the same document still
// writes back in its raw form. Both must stay true together.
TEST(BookingStoredForms, RecordsReadWithTheReadersRules) {
  // The id differs from the document's own bookingRef on purpose, to show which of the two wins.
  const BookingRequest foreign = BookingRequest::fromMap(parsed(kForeignBooking), QStringLiteral("doc-id"));
  // The older bookingRef key stands in for the missing ref, trimmed, and comes before the document
  // id.
  EXPECT_EQ(foreign.ref, QStringLiteral("BK-XYZ789"));
  // With no grade key the value is taken from gradeLabel; the next two checks do the same for
  // preferredTime and paymentRef.
  EXPECT_EQ(foreign.grade, QStringLiteral("الصف الثالث"));
  EXPECT_EQ(foreign.preferredSlot, QStringLiteral("الأحد"));
  EXPECT_EQ(foreign.transferRef, QStringLiteral("55"));
  EXPECT_EQ(foreign.basePriceEgp, 200);
  EXPECT_EQ(foreign.studentName, QStringLiteral("سارة"));
  // Neither status is in the document, so these are defaults of reading and are not written back
  // unless changed.
  EXPECT_EQ(foreign.status, QStringLiteral("pending"));
  EXPECT_EQ(foreign.payoutStatus, QStringLiteral("unpaid"));
  // Only when the document names no reference at all does the id serve as one.
  EXPECT_EQ(BookingRequest::fromMap(Json::object(), QStringLiteral("doc-id")).ref, QStringLiteral("doc-id"));

  const PayoutRequest payout = PayoutRequest::fromMap(
      parsed(R"({"amountEgp":99.9,"bookingRefs":[" BK-A ","","BK-A","BK-B"]})"), QStringLiteral("PO-1"));
  EXPECT_EQ(payout.ref, QStringLiteral("PO-1"));
  // A fractional amount is cut, not rounded: 99.9 reads as 99.
  EXPECT_EQ(payout.amountEgp, 99);
  // Entries are trimmed before blanks and repeats are dropped, so " BK-A " and "BK-A" count as
  // one; the first occurrence keeps its place.
  EXPECT_EQ(payout.bookingRefs, (QStringList{QStringLiteral("BK-A"), QStringLiteral("BK-B")}));
}

// An edit is recognised against the value that was read, not against the raw text. The name was
// read trimmed and left alone, so its stored spaces stay.
TEST(BookingStoredForms, AChangedFieldIsWrittenInPlaceAndTheRestKeepTheirForm) {
  BookingRequest foreign = BookingRequest::fromMap(parsed(kForeignBooking));
  // The status already read as pending without being stored. Changing it adds the key at the end,
  // while the untouched payoutStatus default stays unwritten.
  foreign.status = QStringLiteral("approved");
  // The key exists, so its value is replaced where it stands, and the real 200.0 becomes the
  // integer 300.
  foreign.basePriceEgp = 300;
  EXPECT_EQ(json::dump(foreign.toMap()),
            QByteArray(R"({"bookingRef":" BK-XYZ789 ","gradeLabel":"الصف الثالث","preferredTime":"الأحد",)"
                       R"("paymentRef":"55","basePriceEgp":300,"studentName":"  سارة ","webOnly":{"a":[1,2]},)"
                       R"("status":"approved"})"));

  // This record has no document behind it, so there is nothing to compare its fields with, and
  // even the empty ones are written.
  PayoutRequest fresh;
  fresh.ref = QStringLiteral("PO-1");
  fresh.status = QStringLiteral("pending");
  const Json written = fresh.toMap();
  EXPECT_EQ(written.size(), 12u) << "a record never read writes every field";
  // Once read back, the full document must be stable: a second write gives the same bytes.
  EXPECT_EQ(json::dump(PayoutRequest::fromMap(written).toMap()), json::dump(written));
}

// Traced through the full teacher: the claimed name wins over displayName, the blank tagline takes
// the bio, and the blank whatsapp takes the phone. The photo entry 3 becomes "3" and the price 300
// becomes "300", while blank and null entries and the non-map schedule are dropped. The rating is
// 18 stars over 4 reviews, 4.5, not the stored ratingAvg of 2.0.
TEST(BookingStoredForms, TheDirectoryEntryOfATeacherDocumentKeepsItsForm) {
  const struct {
    const char *document;
    const char *entry;
  } cases[] = {{kBookableTeacher, kTeacherEntry}, {kBareTeacher, kBareTeacherEntry}};
  for (const auto &c : cases) {
    const std::optional<BookingTeacherEntry> entry =
        booking_teacher::entryFromTeacher(QStringLiteral("t1"), parsed(c.document));
    // An assertion that ends the test is needed here, because the next line dereferences the
    // optional.
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(json::dump(entry->toMap()), QByteArray(c.entry));
  }
}

TEST(BookingStoredForms, TeacherAppSettingsWriteBackAsStoredWithTheirEditsInPlace) {
  // Settings another client wrote: an unknown key, a switch stored as text, the save's stamp.
  const char *const stored =
      R"({"appName":"أكاديمية منى","showBooking":"yes","teachingMode":"hybrid","webOnly":{"a":[1,2]},)"
      R"("slug":"mona","updatedAt":"2026-01-01T08:00:00.000"})";
  TeacherAppConfig config = TeacherAppConfig::fromMap(parsed(stored));
  EXPECT_EQ(json::dump(config.toMap()), QByteArray(stored));
  // The text "yes" is not converted to a switch, yet it stays in the document until a flag is set
  // over it.
  EXPECT_FALSE(config.storedFlag(teacher_app_settings::showBooking).has_value()) << "a text is no switch";
  EXPECT_EQ(config.storedText(teacher_app_settings::teachingMode), QStringLiteral("hybrid"));
  // An absent text reads as empty. Qt treats null and empty strings as equal, so this check does
  // not tell the two apart.
  EXPECT_EQ(config.storedText(teacher_app_settings::sessionPriceOnline), QString());

  // The key is already stored, so the boolean takes the place of the text "yes" in second
  // position.
  config.setFlag(teacher_app_settings::showBooking, true);
  // This key and the next are new, so they go to the end in the order they are set.
  config.setText(teacher_app_settings::sessionPriceOnline, QStringLiteral("150"));
  config.setList(teacher_app_settings::enabledGrades, {QStringLiteral("G1")});
  // The updatedAt stamp is unchanged after three edits: writing the map out does not renew it.
  EXPECT_EQ(json::dump(config.toMap()),
            QByteArray(R"({"appName":"أكاديمية منى","showBooking":true,"teachingMode":"hybrid","webOnly":{"a":[1,2]},)"
                       R"("slug":"mona","updatedAt":"2026-01-01T08:00:00.000","sessionPriceOnline":"150",)"
                       R"("enabledGrades":["G1"]})"));
  // An array is replaced by an empty map instead of being kept, unlike unknown keys inside a map.
  EXPECT_EQ(json::dump(TeacherAppConfig::fromMap(parsed("[1]")).toMap()), QByteArray("{}"))
      << "settings that are no map read as none";
}
