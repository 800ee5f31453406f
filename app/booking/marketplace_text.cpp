/*
 * Folds and parses short texts by character code and pattern, keeping no state but compiled
 * patterns. Prices pass through the digit conversion before they are matched, so Arabic-Indic and
 * ASCII prices read alike. Phone checks rest on the digits typed_phone extracts, while chat
 * numbers are left to WhatsAppLaunchHelper.
 */
#include "booking/marketplace_text.h"

#include <QRegularExpression>

#include "platform/core/typed_phone.h"
#include "teacher_accounts/whatsapp_launch_helper.h"

namespace marketplace_text {

QString normAr(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (QChar ch : text.toLower()) {
    const char16_t u = ch.unicode();
    // Drops the marks U+064B to U+065F and the tatweel, so a vowelled word matches its bare
    // spelling.
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0640) continue;
    if (u == 0x0623 || u == 0x0625 || u == 0x0622 || u == 0x0671)
      ch = QChar(0x0627);
    else if (u == 0x0649)
      ch = QChar(0x064A);
    else if (u == 0x0629)
      ch = QChar(0x0647);
    out.append(ch);
  }
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  return out.replace(spaces, QStringLiteral(" ")).trimmed();
}

QString toWesternDigits(const QString &text) {
  QString out = text;
  for (QChar &ch : out) {
    const char16_t u = ch.unicode();
    if (u >= 0x0660 && u <= 0x0669)
      ch = QChar(u'0' + (u - 0x0660));
    else if (u >= 0x06F0 && u <= 0x06F9)
      ch = QChar(u'0' + (u - 0x06F0));
  }
  return out;
}

int parseEgpAmount(const QString &text) {
  static const QRegularExpression digits(QStringLiteral("[0-9]+"));
  // Only the first run counts: "150-200" gives 150.
  const QRegularExpressionMatch match = digits.match(toWesternDigits(text));
  if (!match.hasMatch()) return 0;
  bool ok = false;
  const int value = match.captured(0).toInt(&ok);
  // A run too large for an int fails the conversion and gives 0, like a text without digits.
  return ok ? value : 0;
}

QColor parseHexColor(const QString &text) {
  QString hex = text.trimmed();
  if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
  static const QRegularExpression six(QStringLiteral("^[0-9A-Fa-f]{6}$"));
  if (!six.match(hex).hasMatch()) return QColor(0x0B, 0x2C, 0x59);
  return QColor(hex.left(2).toInt(nullptr, 16), hex.mid(2, 2).toInt(nullptr, 16), hex.mid(4, 2).toInt(nullptr, 16));
}

bool isValidWhatsAppPhone(const QString &text) {
  // A letter among the digits is no number at all, however many digits are left around it.
  const typed_phone::Reading reading = typed_phone::read(QString(), text);
  if (!reading.refusal.isEmpty()) return false;
  const QString &digits = reading.digits;
  static const QRegularExpression local(QStringLiteral("^01[0125][0-9]{8}$"));
  static const QRegularExpression international(QStringLiteral("^201[0125][0-9]{8}$"));
  // The prefix picks the rule, so 01312345678 is refused for its third digit although its 11
  // digits would pass the general length check below.
  if (digits.startsWith(QStringLiteral("01"))) return local.match(digits).hasMatch();
  if (digits.startsWith(QStringLiteral("201"))) return international.match(digits).hasMatch();
  return digits.size() >= 10 && digits.size() <= 15;
}

QString cleanPhoneForWa(const QString &text) { return WhatsAppLaunchHelper::normalizePhone(text); }

}  // namespace marketplace_text
