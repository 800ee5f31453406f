#include "teacher_profile_screens/teacher_contact_links.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include "platform/core/json.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"
#include "platform/core/platform_services.h"
#include "platform/ui/snack_bar.h"
#include "platform/core/url_launcher.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace {
bool present(const QString &value) { return !value.trimmed().isEmpty(); }

// A telephone number as dialled: digits with an optional leading "+", 5 to 15 digits.
bool isDiallable(const QString &value) {
  static const QRegularExpression form(QStringLiteral("^\\+?[0-9]{5,15}$"));
  return form.match(value).hasMatch();
}

QString dialDigits(const QString &phone) {
  QString out;
  for (const QChar c : phone)
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')) out.append(c);
  return out;
}

// An address the teacher pasted: only https, and only on one of the service's own hosts.
std::optional<QUrl> ownHttpsLink(const QString &value, const QStringList &hosts) {
  const QUrl url(value, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || !url.userInfo().isEmpty())
    return std::nullopt;
  const QString host = url.host().toLower();
  for (const QString &own : hosts)
    if (host == own || host.endsWith(QLatin1Char('.') + own)) return url;
  return std::nullopt;
}

std::optional<QUrl> pathLink(const QString &host, const QString &path) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(host);
  url.setPath(QLatin1Char('/') + path);
  return url;
}
}  // namespace

bool TeacherContactValues::hasContacts() const {
  return present(whatsapp) || present(phone) || present(telegram) || present(facebook);
}

TeacherContactValues TeacherContactValues::from(const std::optional<TeacherProfile> &profile) {
  TeacherContactValues v;
  if (!profile) return v;
  v.allowContact = profile->allowContact;
  // A WhatsApp field the teacher left empty on purpose does not fall back to the phone.
  v.whatsapp = profile->whatsapp.isNull() ? profile->phone : profile->whatsapp;
  v.phone = profile->phone;
  v.telegram = profile->telegram;
  v.facebook = profile->facebook;
  v.teachingLocations = profile->teachingLocations;
  v.schedules = profile->centerSchedules;
  return v;
}

namespace teacher_contact {
QString whatsAppMessage(const QString &teacherName) {
  return QStringLiteral(u"السلام عليكم، أنا طالب في منصة Tarnavelo وأود الاستفسار من ") +
         TeachersService::formatAttribution(teacherName) + QStringLiteral(u" عن الدروس والمجموعات والمذكرات.");
}

QString bookingMessage(const QString &centerName, const QString &days, const QString &grade, const QString &teacherName,
                       const QString &time) {
  return QStringLiteral(u"السلام عليكم يا ") + TeachersService::formatAttribution(teacherName) +
         QStringLiteral(u"، أود الاستفسار وحجز موعد حصص (") + grade + QStringLiteral(u") في (") + centerName +
         QStringLiteral(u") يوم (") + days + QStringLiteral(u") الساعة (") + time + QStringLiteral(u"). الطالب: ");
}

std::optional<QUrl> whatsAppLink(const QString &number, const QString &message) {
  // The chat link takes the international digits only ("+" and a leading "00" dropped, a
  // local mobile number given the country code); the shared helper makes that form.
  const QString digits = WhatsAppLaunchHelper::normalizePhone(number);
  if (!isDiallable(digits)) return std::nullopt;
  return WhatsAppLaunchHelper::buildWhatsAppUri(message, digits);
}

std::optional<QUrl> callLink(const QString &phone) {
  const QString digits = dialDigits(phone);
  if (!isDiallable(digits)) return std::nullopt;
  return QUrl(QStringLiteral("tel:") + digits);
}

std::optional<QUrl> facebookLink(const QString &value) {
  const QString v = value.trimmed();
  if (v.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
    return ownHttpsLink(v, {QStringLiteral("facebook.com"), QStringLiteral("fb.com"), QStringLiteral("fb.me")});
  // A page name or numeric id; "profile.php?id=..." pages are pasted as whole addresses.
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9.\\-_]{1,100}$"));
  if (!name.match(v).hasMatch() || v.contains(QLatin1String(".."))) return std::nullopt;
  return pathLink(QStringLiteral("www.facebook.com"), v);
}

std::optional<QUrl> telegramLink(const QString &value) {
  const QString v = value.trimmed();
  if (v.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
    return ownHttpsLink(v, {QStringLiteral("t.me"), QStringLiteral("telegram.me"), QStringLiteral("telegram.org")});
  QString handle = v;
  handle.remove(QLatin1Char('@'));
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]{3,64}$"));
  if (!name.match(handle).hasMatch()) return std::nullopt;
  return pathLink(QStringLiteral("t.me"), handle);
}

void open(const std::optional<QUrl> &link, const QString &failureText, bool retry) {
  const auto &launcher = Platform::services().urlLauncher;
  if (!link || !launcher) {
    SnackBar::show(failureText, SnackBarKind::error);
    return;
  }
  try {
    // The desktop has one way to open an address; a refusal is tried once more, as a phone
    // would fall back from the service's app to the browser.
    if (!launcher->open(*link) && !(retry && launcher->open(*link))) SnackBar::show(failureText, SnackBarKind::error);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfileScreens).noquote() << "TeacherContactCard.open error:" << QString::fromUtf8(e.what());
    SnackBar::show(failureText, SnackBarKind::error);
  }
}
}  // namespace teacher_contact
