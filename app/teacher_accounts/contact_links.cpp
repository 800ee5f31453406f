#include "teacher_accounts/contact_links.h"

#include <QStringList>

#include "platform/core/typed_phone.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace contact_links {

namespace {

const QString kTelegram = QStringLiteral(u"رابط التليجرام");
const QString kFacebook = QStringLiteral(u"رابط الفيسبوك");
const QStringList kTelegramHosts{QStringLiteral("t.me"), QStringLiteral("telegram.me"), QStringLiteral("telegram.org")};
const QStringList kFacebookHosts{QStringLiteral("facebook.com"), QStringLiteral("fb.com"), QStringLiteral("fb.me")};

// A page or channel as a teacher writes it: a whole https address on the service's hosts, the
// service's address without its scheme ("t.me/mychannel", "www.facebook.com/page"), or a name,
// which becomes the path on the service's own host. The host is never taken from anything but
// the service's list, so no value can open another site, scheme or a local file.
typed_link::Reading serviceLink(const QString &what, const QString &value, const QStringList &hosts,
                                const QString &ownHost) {
  if (typed_link::hasScheme(value)) return typed_link::webOn(what, value, hosts);
  const QString typedHost = value.section(QLatin1Char('/'), 0, 0).toLower();
  for (const QString &host : hosts)
    if (typedHost == host || typedHost.endsWith(QLatin1Char('.') + host))
      return typed_link::webOn(what, QStringLiteral("https://") + value, hosts);
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(ownHost);
  url.setPath(QLatin1Char('/') + value);
  return {url, {}};
}

}  // namespace

typed_link::Reading whatsApp(const QString &number, const QString &message) {
  if (number.trimmed().isEmpty()) return {};
  // The chat link takes the international digits only ("+" and a leading "00" dropped, a
  // local mobile number given the country code); the shared helper makes that form.
  const WhatsAppLaunchHelper::ChatNumber chat = WhatsAppLaunchHelper::teacherNumber(number);
  if (!chat.refusal.isEmpty()) return {{}, chat.refusal};
  const std::optional<QUrl> url = WhatsAppLaunchHelper::buildWhatsAppUri(message, chat.digits);
  return url ? typed_link::Reading{*url, {}} : typed_link::Reading{};
}

typed_link::Reading call(const QString &phone) {
  if (phone.trimmed().isEmpty()) return {};
  const typed_phone::Reading reading = typed_phone::read(QStringLiteral(u"رقم الهاتف"), phone);
  if (!reading.refusal.isEmpty()) return {{}, reading.refusal};
  // The number as dialled: its digits, with its "+" when it was written with one.
  return {QUrl(QStringLiteral("tel:") + (reading.plus ? QStringLiteral("+") : QString()) + reading.digits), {}};
}

typed_link::Reading telegram(const QString &value) {
  const QString v = value.trimmed();
  if (v.isEmpty()) return {};
  // A handle is written with its "@", which the link's path goes without.
  const QString written = typed_link::hasScheme(v) ? v : QString(v).remove(QLatin1Char('@'));
  return serviceLink(kTelegram, written, kTelegramHosts, QStringLiteral("t.me"));
}

typed_link::Reading facebook(const QString &value) {
  const QString v = value.trimmed();
  if (v.isEmpty()) return {};
  return serviceLink(kFacebook, v, kFacebookHosts, QStringLiteral("www.facebook.com"));
}

}  // namespace contact_links
