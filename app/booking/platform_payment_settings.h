// The marketplace's platform-wide settings, "app_config/platform_payments": the platform's
// receiving accounts that students pay into, the account name they see and the teachers'
// minimum payout. Every signed-in account reads it; only an administrator writes it, with
// merge, so a field the settings tab does not show (the administrators' e-mail list) survives.
// The administrator's second code is not in it: its salted slow hash lives apart, in
// "app_config/platform_admin_pin", which only administrators read.
#pragma once
#include <QCoroTask>
#include <QString>

#include "platform/core/json.h"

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
// The typed minimum: a whole number, else 200 (empty, decimals, letters).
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
// batch. A plain-text code left in the settings document by older writers is removed from it
// whenever a new code is set. Throws the cloud's error.
QCoro::Task<> save(Typed typed);

// The stored second code: its hash form, or a plain text left by older writers (compared as
// text), or empty when there is none. Throws the cloud's error.
QCoro::Task<QString> loadExpectedPin();
}  // namespace platform_payment_settings
