/*
 * Builds the stored document of a new booking request and reads such documents back with tolerant
 * rules. On creation, a drawn reference and the sheet's values go into creationDocument, which
 * takes its money from amountsFor; localEntry then cuts that document down to a shorter one. On
 * reading, normalized settles the fields that have a second name, while text, amount, status and
 * flag turn a missing or wrongly typed value into a default. Apart from constants nothing is kept
 * between calls.
 */
#include "booking/booking_request.h"

#include <QRandomGenerator>
#include <algorithm>
#include <climits>
#include <cmath>

#include "booking/booking_fields.h"
#include "booking/stored_record.h"
#include "platform/core/typed_secret.h"

namespace booking_request {

namespace {
// 24 capitals and 8 digits, 32 characters in all. referencePattern spells out the same set, so the
// two have to change together.
const QString kAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

// A present value: one that exists and is not empty once written as text and trimmed.
QString presentText(const Json &data, const char *key) {
  // Checked first because at() throws on a key that is absent.
  if (!data.is_object() || !data.contains(key)) return {};
  return json::asText(data.at(key)).trimmed();
}
}  // namespace

QString collectionPath(const QString &teacherUid) {
  return QStringLiteral("teachers/") + teacherUid + QLatin1Char('/') + collection;
}

QString documentPath(const QString &teacherUid, const QString &ref) {
  return collectionPath(teacherUid) + QLatin1Char('/') + ref;
}

QString newReference() {
  QString ref = QStringLiteral("BK-");
  // bounded leaves its limit out, so the index runs from 0 to 31. Six draws from 32 characters
  // give 1,073,741,824 possible references.
  for (int i = 0; i < 6; ++i)
    ref.append(kAlphabet.at(int(QRandomGenerator::system()->bounded(quint32(kAlphabet.size())))));
  return ref;
}

QString referencePattern() { return QStringLiteral("BK-[A-HJ-NP-Z2-9]{6}"); }

QString normalizeTypedReference(const QString &typed) {
  QString ref = typed_secret::plainCode(typed);
  // Only the prefix is settled here. The rest is not compared with referencePattern, so a caller
  // that needs a well-formed reference has to match it.
  if (!ref.startsWith(QStringLiteral("BK-"))) ref.prepend(QStringLiteral("BK-"));
  return ref;
}

// A price of 200 gives (2800 + 50) / 100 = 28 and a total of 228; a price of 25 gives 400 / 100 =
// 4, the exact 3.5 rounded up. The product is formed in 64 bits, so it cannot overflow before the
// division.
Amounts amountsFor(int basePriceEgp) {
  Amounts amounts;
  amounts.basePriceEgp = basePriceEgp;
  // In whole numbers, as the store's rule checks it: adding half of 100 before the division takes
  // halves upwards (away from zero, as the price is positive).
  amounts.platformFeeEgp = basePriceEgp < 1 ? 0 : int((qint64(basePriceEgp) * feePercent + 50) / 100);
  // mostPriceEgp is not applied here; this int sum relies on the caller keeping to it.
  amounts.totalEgp = basePriceEgp + amounts.platformFeeEgp;
  return amounts;
}

// The same names in the same order as creationDocument writes them, so a key added to one has to
// be added to the other.
const QStringList &creationKeys() {
  static const QStringList keys = {booking_field::ref,
                                   booking_field::bookingRef,
                                   booking_field::teacherUid,
                                   booking_field::teacherSlug,
                                   booking_field::teacherName,
                                   booking_field::studentUid,
                                   booking_field::studentName,
                                   booking_field::grade,
                                   booking_field::gradeLabel,
                                   booking_field::phone,
                                   booking_field::packageLabel,
                                   booking_field::preferredSlot,
                                   booking_field::preferredTime,
                                   booking_field::existingStudentCode,
                                   booking_field::paymentMethod,
                                   booking_field::senderPhoneOrIpa,
                                   booking_field::transferRef,
                                   booking_field::transferReceiptUrl,
                                   booking_field::basePriceEgp,
                                   booking_field::platformFeeRate,
                                   booking_field::platformFeePercent,
                                   booking_field::platformFeeEgp,
                                   booking_field::totalEgp,
                                   booking_field::status,
                                   booking_field::payoutStatus,
                                   booking_field::issuedStudentCode,
                                   booking_field::source,
                                   booking_field::createdAt};
  return keys;
}

Json creationDocument(const Creation &c, const QString &ref) {
  const Amounts amounts = amountsFor(c.basePriceEgp);
  const auto t = [](const QString &value) { return json::toStd(value.trimmed()); };
  Json doc = Json::object();
  doc[stored_record::key(booking_field::ref)] = t(ref);
  // The reference, the grade and the slot are each written under two names; normalized reads the
  // second when the first is blank.
  doc[stored_record::key(booking_field::bookingRef)] = t(ref);
  doc[stored_record::key(booking_field::teacherUid)] = t(c.teacherUid);
  // A blank slug is replaced by the teacher's uid, as entryFromTeacher does for its entries.
  doc[stored_record::key(booking_field::teacherSlug)] =
      t(c.teacherSlug.trimmed().isEmpty() ? c.teacherUid : c.teacherSlug);
  doc[stored_record::key(booking_field::teacherName)] = t(c.teacherName);
  doc[stored_record::key(booking_field::studentUid)] = t(c.studentUid);
  doc[stored_record::key(booking_field::studentName)] = t(c.studentName);
  doc[stored_record::key(booking_field::grade)] = t(c.grade);
  doc[stored_record::key(booking_field::gradeLabel)] = t(c.grade);
  doc[stored_record::key(booking_field::phone)] = t(c.phone);
  doc[stored_record::key(booking_field::packageLabel)] = t(c.packageLabel);
  doc[stored_record::key(booking_field::preferredSlot)] = t(c.preferredSlot);
  doc[stored_record::key(booking_field::preferredTime)] = t(c.preferredSlot);
  doc[stored_record::key(booking_field::existingStudentCode)] = t(c.existingStudentCode);
  // Payment fields start as empty texts rather than being left out, so a new document has every
  // key of creationKeys.
  doc[stored_record::key(booking_field::paymentMethod)] = "";
  doc[stored_record::key(booking_field::senderPhoneOrIpa)] = "";
  doc[stored_record::key(booking_field::transferRef)] = "";
  doc[stored_record::key(booking_field::transferReceiptUrl)] = "";
  doc[stored_record::key(booking_field::basePriceEgp)] = amounts.basePriceEgp;
  // The same fee as a fraction and as a percentage. amountsFor calculates with feePercent alone,
  // so feeRate must be changed along with it.
  doc[stored_record::key(booking_field::platformFeeRate)] = feeRate;
  doc[stored_record::key(booking_field::platformFeePercent)] = feePercent;
  doc[stored_record::key(booking_field::platformFeeEgp)] = amounts.platformFeeEgp;
  doc[stored_record::key(booking_field::totalEgp)] = amounts.totalEgp;
  doc[stored_record::key(booking_field::status)] = json::toStd(booking_status::pending);
  doc[stored_record::key(booking_field::payoutStatus)] = json::toStd(booking_payout::unpaid);
  doc[stored_record::key(booking_field::issuedStudentCode)] = "";
  doc[stored_record::key(booking_field::source)] = json::toStd(sourceMarker);
  doc[stored_record::key(booking_field::createdAt)] = t(c.createdAt);
  return doc;
}

// Expects the object creationDocument returns, since value() throws on anything that is not an
// object. The slug changes its key from "teacherSlug" to "slug", and the status and code are set
// afresh instead of copied.
Json localEntry(const Json &d) {
  Json entry = Json::object();
  entry["ref"] = d.value("ref", "");
  entry["teacherUid"] = d.value("teacherUid", "");
  entry["slug"] = d.value("teacherSlug", "");
  entry["teacherName"] = d.value("teacherName", "");
  entry["packageLabel"] = d.value("packageLabel", "");
  entry["preferredSlot"] = d.value("preferredSlot", "");
  entry["status"] = json::toStd(booking_status::pending);
  entry["issuedStudentCode"] = "";
  entry["basePriceEgp"] = d.value("basePriceEgp", 0);
  entry["platformFeeEgp"] = d.value("platformFeeEgp", 0);
  entry["totalEgp"] = d.value("totalEgp", 0);
  entry["createdAt"] = d.value("createdAt", "");
  return entry;
}

QString text(const Json &record, const char *key) {
  // Null is caught here so that it reads as empty, like a missing key.
  if (!record.is_object() || !record.contains(key) || record.at(key).is_null()) return {};
  return json::asText(record.at(key)).trimmed();
}

int amount(const Json &record, const char *key) {
  if (!record.is_object() || !record.contains(key)) return 0;
  const Json &value = record.at(key);
  // Clamped before narrowing, so a number too large for int becomes INT_MAX instead of wrapping.
  if (value.is_number_integer()) return int(std::clamp<qint64>(value.get<qint64>(), INT_MIN, INT_MAX));
  if (value.is_number()) {
    const double d = value.get<double>();
    // 199.9 gives 199 and -3.7 gives -3. Infinity and NaN are turned into 0 because converting
    // them to int is undefined.
    return std::isfinite(d) ? int(std::clamp(std::trunc(d), double(INT_MIN), double(INT_MAX))) : 0;
  }
  // A number stored as text also ends here and counts as 0.
  return 0;
}

QString status(const Json &record) {
  const QString held = text(record, "status");
  // A blank status counts as missing; a status text that is not known is passed on unchanged.
  return held.isEmpty() ? booking_status::pending : held;
}

bool flag(const Json &record, const char *key) {
  // The type is tested before get<bool>, which throws on other types; 1 or "true" therefore read
  // as false.
  return record.is_object() && record.contains(key) && record.at(key).is_boolean() && record.at(key).get<bool>();
}

QString egpText(int amount) { return QString::number(amount) + QStringLiteral(u" ج.م"); }

Json normalized(const QString &documentId, const Json &data) {
  // Starts from a full copy, so keys not touched below pass through. The status is among them: its
  // default comes only from status().
  Json view = data.is_object() ? data : Json::object();
  // The fallback key is read when the main one is missing and also when it is there but blank.
  const auto first = [&](const char *key, const char *fallback, const QString &otherwise) {
    QString value = presentText(data, key);
    if (value.isEmpty() && data.is_object() && data.contains(fallback))
      value = json::asText(data.at(fallback)).trimmed();
    return value.isEmpty() ? otherwise : value;
  };
  QString ref = presentText(data, "ref");
  if (ref.isEmpty()) ref = presentText(data, "bookingRef");
  // The document's id is the last resort, after both reference fields.
  if (ref.isEmpty()) ref = documentId;
  view["ref"] = json::toStd(ref);
  view["grade"] = json::toStd(first("grade", "gradeLabel", {}));
  view["preferredSlot"] = json::toStd(first("preferredSlot", "preferredTime", {}));
  view["transferRef"] = json::toStd(first("transferRef", "paymentRef", {}));
  const QString payout = presentText(data, "payoutStatus");
  view["payoutStatus"] = json::toStd(payout.isEmpty() ? QStringLiteral("unpaid") : payout);
  return view;
}

}  // namespace booking_request
