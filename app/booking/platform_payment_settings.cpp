/*
 * Turns the stored payment document into Settings with defaults filled in, and writes a typed form
 * back over it as a merge. The second code can be found in two documents: the one kept apart wins,
 * and one left in the settings document counts only when nothing is kept apart. Both save and
 * loadExpectedPin follow that order, and each stores the code apart and removes the old copy in a
 * single batch. Hashing happens last, in pinDocument, so callers can pass a typed code or a stored
 * hash alike.
 */
#include "booking/platform_payment_settings.h"

#include "platform/core/stored_number.h"
#include "booking/admin_pin.h"
#include "booking/booking_log.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/clock.h"

namespace platform_payment_settings {

Settings fromDocument(const Json &document) {
  Settings s;
  if (!document.is_object()) return s;
  const auto text = [&document](const char *key) {
    return document.contains(key) ? json::asText(document.at(key)).trimmed() : QString();
  };
  s.vodafoneCashNumber = text("vodafoneCashNumber");
  s.instapayAddress = text("instapayAddress");
  s.accountHolderName = text("accountHolderName");
  const Json &minimum = document.value("minPayoutEgp", Json());
  // A missing key arrives as a null value; when wholePart gives no number, the default already in
  // Settings stays.
  if (const std::optional<int> egp = stored_number::wholePart(minimum, stored_number::count)) s.minPayoutEgp = *egp;
  return s;
}

QString holderNameForSettings(const Settings &settings) {
  return settings.accountHolderName.isEmpty() ? QStringLiteral(u"خزينة منصة Tarnavelo الإنجليزية")
                                              : settings.accountHolderName;
}

typed_number::Reading readTypedMinPayout(const QString &typed) {
  return typed_number::read(minPayoutName, typed, minPayoutRule);
}

int typedMinPayout(const QString &typed) {
  // This asks whether a number was read, not whether it is non-zero, so a zero the rule accepts is
  // kept rather than replaced by 200.
  const typed_number::Reading reading = readTypedMinPayout(typed);
  return reading.value ? static_cast<int>(*reading.value) : defaultMinPayoutEgp;
}

namespace {
// platformFeeRate does not come from the form: each save writes the same constant over whatever
// rate the document holds.
Json settingsFields(const Typed &typed, const QString &now) {
  return Json{{"vodafoneCashNumber", json::toStd(typed.vodafoneCashNumber.trimmed())},
              {"instapayAddress", json::toStd(typed.instapayAddress.trimmed())},
              {"accountHolderName", json::toStd(typed.accountHolderName.trimmed())},
              {"minPayoutEgp", typedMinPayout(typed.minPayout)},
              {"platformFeeRate", 0.14},
              {"updatedAt", json::toStd(now)}};
}

Json keptPinDocument(const QString &hash, const QString &now) {
  return Json{{"adminPinCode", json::toStd(hash)}, {"updatedAt", json::toStd(now)}};
}

// A value already in hash form is stored unchanged, because hashing it again would leave a hash
// that the original code no longer matches.
Json pinDocument(const QString &pin, const QString &now) {
  return admin_pin::isHashForm(pin) ? keptPinDocument(pin, now) : keptPinDocument(admin_pin::hash(pin), now);
}

QString leftInSettings(const DocumentSnapshot &settings) {
  return settings.exists && settings.data.contains("adminPinCode")
             ? json::asText(settings.data.at("adminPinCode")).trimmed()
             : QString();
}

// A missing document, a missing field and a blank value all come back empty, which callers read as
// "no code kept apart".
QCoro::Task<QString> keptApart() {
  const DocumentSnapshot kept = co_await Cloud::documents().doc(pinDocumentPath).get();
  if (kept.exists && kept.data.contains("adminPinCode")) co_return json::asText(kept.data.at("adminPinCode")).trimmed();
  co_return QString();
}

// A code an older writer left beside the accounts every payer reads goes apart, as its hash,
// the first time an administrator's prompt finds it.
QCoro::Task<> moveApart(QString left) {
  const QString now = Clock::isoLocal(Clock::now());
  // One batch for both writes: separate ones could fail in between and leave the code in neither
  // document or in both.
  WriteBatch batch = Cloud::documents().batch();
  batch.set(Cloud::documents().doc(pinDocumentPath), pinDocument(left, now));
  batch.set(Cloud::documents().doc(documentPath), Json{{"adminPinCode", FieldValue::deleteField()}},
            SetOptions::withMerge());
  co_await batch.commit();
}
}  // namespace

QCoro::Task<Settings> load() {
  const DocumentSnapshot snap = co_await Cloud::documents().doc(documentPath).get();
  co_return snap.exists ? fromDocument(snap.data) : Settings{};
}

QCoro::Task<> save(Typed typed) {
  const QString now = Clock::isoLocal(Clock::now());
  Json fields = settingsFields(typed, now);
  // The code never stays readable beside the accounts students read: every save removes one an
  // older writer left there, and keeps it as the second code (hashed) when none is kept apart
  // and no new one was typed.
  fields["adminPinCode"] = FieldValue::deleteField();
  QString pin = typed.pin.trimmed();
  const QString left = leftInSettings(co_await Cloud::documents().doc(documentPath).get());
  WriteBatch batch = Cloud::documents().batch();
  // The order of precedence is typed code, then the one kept apart, then the one left in the
  // settings. The second read is made only when the first two conditions hold.
  if (pin.isEmpty() && !left.isEmpty() && (co_await keptApart()).isEmpty()) pin = left;
  if (!pin.isEmpty()) batch.set(Cloud::documents().doc(pinDocumentPath), pinDocument(pin, now));
  batch.set(Cloud::documents().doc(documentPath), fields, SetOptions::withMerge());
  co_await batch.commit();
}

QCoro::Task<QString> loadExpectedPin() {
  const QString kept = co_await keptApart();
  if (!kept.isEmpty()) co_return kept;
  const QString left = leftInSettings(co_await Cloud::documents().doc(documentPath).get());
  if (left.isEmpty()) co_return QString();
  try {
    co_await moveApart(left);
  } catch (const std::exception &error) {
    // The code still guards the treasury as it stands; the next prompt or save moves it.
    qCWarning(lcBooking) << "The second code left in the platform's settings was not moved apart:" << error.what();
  }
  // This is the text as it was found, even after a successful move; the next call returns the hash
  // form from the other document.
  co_return left;
}
}  // namespace platform_payment_settings
