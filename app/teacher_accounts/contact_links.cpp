#include "teacher_accounts/contact_links.h"

#include <QRegularExpression>

#include "platform/core/text_limits.h"
#include "platform/core/typed_phone.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace contact_links {

namespace {

const QString kTelegram = QStringLiteral(u"رابط التليجرام");
const QString kFacebook = QStringLiteral(u"رابط الفيسبوك");

QString quoted(const QString &value) {
  return QStringLiteral(u"«") + text_limits::excerpt(value.trimmed(), 60, 1) + QStringLiteral(u"»");
}

typed_link::Reading pathLink(const QString &host, const QString &path) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(QLatin1Char('/') + path);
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
  const QString what = QStringLiteral(u"رقم الهاتف");
  const typed_phone::Reading reading = typed_phone::read(what, phone);
  if (!reading.refusal.isEmpty()) return {{}, reading.refusal};
  // A number as dialled: 5 to 15 digits, with its "+" when it was written with one.
  if (reading.digits.size() < 5 || reading.digits.size() > 15)
    return {{}, QStringLiteral(u"%1 %2 لا يصلح للاتصال؛ الرقم من 5 إلى 15 رقماً.").arg(what, quoted(phone))};
  return {QUrl(QStringLiteral("tel:") + (reading.plus ? QStringLiteral("+") : QString()) + reading.digits), {}};
}

typed_link::Reading telegram(const QString &value) {
  const QString v = value.trimmed();
  if (v.isEmpty()) return {};
  if (typed_link::hasScheme(v))
    return typed_link::webOn(kTelegram, v,
                             {QStringLiteral("t.me"), QStringLiteral("telegram.me"), QStringLiteral("telegram.org")});
  QString handle = v;
  handle.remove(QLatin1Char('@'));
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]{3,64}$"));
  if (!name.match(handle).hasMatch())
    return {{},
            QStringLiteral(u"%1 %2 لا يُفتح: اكتب اسم القناة أو الحساب (من 3 إلى 64 حرفاً إنجليزياً أو رقماً أو _ "
                           u"مثل @english_mr) أو رابطاً يبدأ بـ https://t.me/")
                .arg(kTelegram, quoted(v))};
  return pathLink(QStringLiteral("t.me"), handle);
}

typed_link::Reading facebook(const QString &value) {
  const QString v = value.trimmed();
  if (v.isEmpty()) return {};
  if (typed_link::hasScheme(v))
    return typed_link::webOn(kFacebook, v,
                             {QStringLiteral("facebook.com"), QStringLiteral("fb.com"), QStringLiteral("fb.me")});
  // A page name or numeric id; "profile.php?id=..." pages are pasted as whole addresses.
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9.\\-_]{1,100}$"));
  if (!name.match(v).hasMatch() || v.contains(QLatin1String("..")))
    return {{},
            QStringLiteral(u"%1 %2 لا يُفتح: اكتب اسم الصفحة (حروف إنجليزية وأرقام ونقاط مثل mr.karim.english) "
                           u"أو رابطاً يبدأ بـ https://facebook.com/")
                .arg(kFacebook, quoted(v))};
  return pathLink(QStringLiteral("www.facebook.com"), v);
}

}  // namespace contact_links
