// The marketplace's platform-wide settings, "app_config/platform_payments": the platform's
// receiving accounts that students pay into, the account name they see and the teachers'
// minimum payout. Every signed-in account reads it; only an administrator writes it, with
// merge, so a field the settings tab does not show (the administrators' e-mail list) survives.
// The administrator's second code is not in it: its salted slow hash lives apart, in
// "app_config/platform_admin_pin", which only administrators read.
#pragma once
#include <QCoroTask>
#include <QString>

#include "booking/booking_request.h"
#include "platform/core/json.h"
#include "platform/core/typed_number.h"

namespace platform_payment_settings {
inline const QString documentPath = QStringLiteral("app_config/platform_payments");
inline const QString pinDocumentPath = QStringLiteral("app_config/platform_admin_pin");
inline constexpr int defaultMinPayoutEgp = 200;

struct Settings {
  QString vodafoneCashNumber;
  QString instapayAddress;
  QString accountHolderName;  // as stored, trimmed (the settings tab shows its default when blank)
  int minPayoutEgp = defaultMinPayoutEgp;
};
// Texts trimmed, missing ones empty; the integer part of the minimum, 200 when absent.
Settings fromDocument(const Json &document);
// The name the settings tab shows: the stored one, or the platform's default when blank.
QString holderNameForSettings(const Settings &settings);
// The typed minimum, by the one rule for typed numbers: whole pounds, at most what a request
// carries; an empty field keeps the default.
inline constexpr NumberRule minPayoutRule{.most = booking_request::mostPriceEgp, .wholeOnly = true, .optional = true};
inline const QString minPayoutName = QStringLiteral(u"الحد الأدنى لسحب المعلم");
typed_number::Reading readTypedMinPayout(const QString &typed);
// The typed minimum, else 200 (empty, or refused: the settings tab does not save a refused one).
int typedMinPayout(const QString &typed);

// Missing document: the defaults. Throws the cloud's error.
QCoro::Task<Settings> load();

struct Typed {
  QString vodafoneCashNumber;
  QString instapayAddress;
  QString accountHolderName;
  QString minPayout;
  QString pin;  // empty: the stored second code stays as it is
};
// The merge the settings tab saves (and the PIN's hash document when a PIN was typed), in one
// batch. A code older writers left in the settings document is removed from it at every save;
// when no code is kept apart and none was typed, it becomes the second code (hashed) there.
// Until then that document is read by administrators only. Throws the cloud's error.
QCoro::Task<> save(Typed typed);

// The second code as kept apart (its hash form, or a plain text an older writer left there,
// compared as text), or empty when there is none. A code an older writer left in the settings
// document guards the treasury too, and is moved apart as its hash at once. Throws the cloud's
// error.
QCoro::Task<QString> loadExpectedPin();
}  // namespace platform_payment_settings
