#include "community/teacher_key.h"

#include "platform/core/ecma_regex.h"

namespace community {
namespace {
const QRegularExpression &diacritics() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral(u"[\u064B-\u065F\u0640]"));
  return re;
}
const QRegularExpression &spaces() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral("\\s+"));
  return re;
}
// One or more titles at the very start, each followed by separators and space. The titles are
// tried in this order; the folded forms are the only ones that can still occur.
const QRegularExpression &titlePrefix() {
  static const QRegularExpression re = text::ecmaRegex(
      QStringLiteral(
          u"^(?:(?:مستر\\s*|مس\\s+|ميس\\s*|الأستاذة\\s*|الاستاذة\\s*|أستاذة\\s*|استاذة\\s*|الأستاذ\\s*|الاستاذ\\s*"
          u"|أستاذ\\s*|استاذ\\s*|دكتور\\s*|د\\s*[/\\\\.:\\-]\\s*|د\\s+|أ\\s*[/\\\\.:\\-]\\s*|أ\\s+"
          u"|ا\\s*[/\\\\.:\\-]\\s*|mr\\.?\\s*|miss\\s*|mrs\\.?\\s*|ms\\.?\\s*)[/\\\\.:\\-]*\\s*)+"),
      QStringLiteral("i"));
  return re;
}
const QRegularExpression &abdSpace() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral(u"عبد\\s+"));
  return re;
}
const QRegularExpression &aboSpace() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral(u"ابو\\s+"));
  return re;
}
const QRegularExpression &elDin() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral(u"\\s+(الدين)\\b"));
  return re;
}
const QRegularExpression &allahSpace() {
  static const QRegularExpression re = text::ecmaRegex(QStringLiteral(u"\\s+(الله)\\b"));
  return re;
}
}  // namespace

QString normalizeTeacherKey(const QString &nameOrKey) {
  if (nameOrKey.isEmpty()) return {};
  QString s = nameOrKey.toLower();
  for (QChar &c : s) {
    const char16_t u = c.unicode();
    if (u == u'أ' || u == u'إ' || u == u'آ')
      c = QChar(u'ا');
    else if (u == u'ى')
      c = QChar(u'ي');
    else if (u == u'ة')
      c = QChar(u'ه');
    else if (u >= 0x0660 && u <= 0x0669)
      c = QChar(u'0' + (u - 0x0660));
  }
  s.remove(diacritics());
  s = s.replace(spaces(), QStringLiteral(" ")).trimmed();
  s.remove(titlePrefix());
  s.replace(abdSpace(), QStringLiteral(u"عبد"));
  s.replace(aboSpace(), QStringLiteral(u"ابو"));
  s.replace(elDin(), QStringLiteral("\\1"));
  s.replace(allahSpace(), QStringLiteral("\\1"));
  return s.replace(spaces(), QStringLiteral(" ")).trimmed();
}

QString sanitizeId(const QString &key) {
  QString id = key;
  id.replace(QLatin1Char('/'), QLatin1Char('_'));
  id.replace(QStringLiteral(".."), QStringLiteral("_"));
  return id.trimmed();
}
}  // namespace community
