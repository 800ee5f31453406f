#include "teacher_accounts/whatsapp_launch_helper.h"

#include <QUrlQuery>

#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/bidi_text.h"
#include "platform/core/platform_services.h"
#include "platform/core/typed_phone.h"
#include "platform/core/url_launcher.h"

namespace {

// The short host of the public click-to-chat links.
const char *const kChatHost = "https://wa.me/";

QUrl linkTo(const QString &digits, const QString &message) {
  // The message is one URI component: line breaks, "&", "?" and Arabic are all encoded. It
  // reaches the parent as it reads here: a direction control or a hidden character in a name
  // the app put into it would turn that name round or hide in it on the other side.
  return QUrl(QString::fromLatin1(kChatHost) + digits + QStringLiteral("?text=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(bidi::withoutStrayControls(message))),
              QUrl::StrictMode);
}

bool launch(const QUrl &url) {
  const auto &launcher = Platform::services().urlLauncher;
  if (!launcher) return false;
  try {
    return launcher->open(url);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "WhatsAppLaunchHelper.open error:" << QString::fromUtf8(e.what());
    return false;
  }
}

// The reader's digits in the form the links take, whether or not a "+" was written: a leading
// "00" dropped, a local mobile number given the country code, anything else as it stands.
QString internationalDigits(const typed_phone::Reading &reading) {
  QString digits = reading.digits;
  if (digits.startsWith(QStringLiteral("00"))) digits.remove(0, 2);
  if (digits.startsWith(QStringLiteral("01")) && digits.size() == 11) return QLatin1Char('2') + digits;
  if (digits.startsWith(QLatin1Char('1')) && digits.size() == 10) return QStringLiteral("20") + digits;
  return digits;
}

}  // namespace

WhatsAppLaunchHelper::ChatNumber WhatsAppLaunchHelper::chatNumber(const QString &what, const QString &phone) {
  const typed_phone::Reading reading = typed_phone::read(what, phone);
  if (!reading.refusal.isEmpty()) return {{}, reading.refusal};
  return {internationalDigits(reading), {}};
}

QString WhatsAppLaunchHelper::normalizePhone(const QString &phone) {
  const typed_phone::Reading reading = typed_phone::read(QString(), phone);
  return reading.refusal.isEmpty() ? internationalDigits(reading) : QString();
}

std::optional<QUrl> WhatsAppLaunchHelper::buildWhatsAppUri(const QString &message, const QString &phone) {
  const ChatNumber number = chatNumber(QString(), phone);
  if (!number.refusal.isEmpty()) return std::nullopt;
  return linkTo(number.digits, message);
}

QUrl WhatsAppLaunchHelper::shareUri(const QString &message) { return linkTo(QString(), message); }

bool WhatsAppLaunchHelper::openChat(const QString &message, const QString &phone) {
  const auto url = buildWhatsAppUri(message, phone);
  return url && launch(*url);
}

bool WhatsAppLaunchHelper::openShareText(const QString &message) { return launch(shareUri(message)); }
