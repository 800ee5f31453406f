#include "teacher_accounts/whatsapp_launch_helper.h"

#include <QUrlQuery>

#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/platform_services.h"
#include "platform/core/url_launcher.h"

namespace {

// The short host of the public click-to-chat links.
const char *const kChatHost = "https://wa.me/";

QUrl linkTo(const QString &digits, const QString &message) {
  // The message is one URI component: line breaks, "&", "?" and Arabic are all encoded.
  return QUrl(QString::fromLatin1(kChatHost) + digits + QStringLiteral("?text=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(message)),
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

}  // namespace

QString WhatsAppLaunchHelper::normalizePhone(const QString &phone) {
  QString digits;
  for (const QChar c : phone) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  if (digits.isEmpty()) return digits;
  if (digits.startsWith(QStringLiteral("00"))) digits.remove(0, 2);
  if (digits.startsWith(QStringLiteral("01")) && digits.size() == 11) return QLatin1Char('2') + digits;
  if (digits.startsWith(QLatin1Char('1')) && digits.size() == 10) return QStringLiteral("20") + digits;
  return digits;
}

std::optional<QUrl> WhatsAppLaunchHelper::buildWhatsAppUri(const QString &message, const QString &phone) {
  const QString digits = normalizePhone(phone);
  if (digits.isEmpty()) return std::nullopt;
  return linkTo(digits, message);
}

QUrl WhatsAppLaunchHelper::shareUri(const QString &message) { return linkTo(QString(), message); }

bool WhatsAppLaunchHelper::openChat(const QString &message, const QString &phone) {
  const auto url = buildWhatsAppUri(message, phone);
  return url && launch(*url);
}

bool WhatsAppLaunchHelper::openShareText(const QString &message) { return launch(shareUri(message)); }
