#include "booking/platform_payment_settings.h"

#include "booking/admin_pin.h"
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
  if (minimum.is_number()) s.minPayoutEgp = static_cast<int>(minimum.get<double>());
  return s;
}

QString holderNameForSettings(const Settings &settings) {
  return settings.accountHolderName.isEmpty() ? QStringLiteral(u"خزينة منصة Tarnavelo الإنجليزية")
                                              : settings.accountHolderName;
}

int typedMinPayout(const QString &typed) {
  bool ok = false;
  const int value = typed.trimmed().toInt(&ok);
  return ok && value >= 0 ? value : defaultMinPayoutEgp;
}

namespace {
Json settingsFields(const Typed &typed, const QString &now) {
  return Json{{"vodafoneCashNumber", json::toStd(typed.vodafoneCashNumber.trimmed())},
              {"instapayAddress", json::toStd(typed.instapayAddress.trimmed())},
              {"accountHolderName", json::toStd(typed.accountHolderName.trimmed())},
              {"minPayoutEgp", typedMinPayout(typed.minPayout)},
              {"platformFeeRate", 0.14},
              {"updatedAt", json::toStd(now)}};
}

Json pinDocument(const QString &pin, const QString &now) {
  return Json{{"adminPinCode", json::toStd(admin_pin::hash(pin))}, {"updatedAt", json::toStd(now)}};
}
}  // namespace

QCoro::Task<Settings> load() {
  const DocumentSnapshot snap = co_await Cloud::documents().doc(documentPath).get();
  co_return snap.exists ? fromDocument(snap.data) : Settings{};
}

QCoro::Task<> save(Typed typed) {
  const QString now = Clock::isoLocal(Clock::now());
  Json fields = settingsFields(typed, now);
  WriteBatch batch = Cloud::documents().batch();
  const QString pin = typed.pin.trimmed();
  if (!pin.isEmpty()) {
    // The code never stays readable beside the accounts students read.
    fields["adminPinCode"] = FieldValue::deleteField();
    batch.set(Cloud::documents().doc(pinDocumentPath), pinDocument(pin, now));
  }
  batch.set(Cloud::documents().doc(documentPath), fields, SetOptions::withMerge());
  co_await batch.commit();
}

QCoro::Task<QString> loadExpectedPin() {
  const DocumentSnapshot kept = co_await Cloud::documents().doc(pinDocumentPath).get();
  if (kept.exists && kept.data.contains("adminPinCode")) co_return json::asText(kept.data.at("adminPinCode")).trimmed();
  const DocumentSnapshot settings = co_await Cloud::documents().doc(documentPath).get();
  if (settings.exists && settings.data.contains("adminPinCode"))
    co_return json::asText(settings.data.at("adminPinCode")).trimmed();
  co_return QString();
}
}  // namespace platform_payment_settings
