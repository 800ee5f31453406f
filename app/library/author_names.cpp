#include "library/author_names.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/core/arabic_search_form.h"
#include "platform/core/ecma_regex.h"

namespace {

const QString &fieldLabels() {
  static const QString labels = QStringLiteral(
      u"التصنيف|عدد\\s*الصفحات|الصفحات|نوع\\s*الملف|نوع\\s*الكتاب|حجم\\s*الملف|حجم\\s*الكتاب|الحجم|إعداد|اعداد|المؤلف|تأليف|"
      u"الصف\\s*الدراسي|الفصل\\s*الدراسي|صيغة\\s*الملف|معاينة|تحميل");
  return labels;
}

QString collapse(const QString &text) { return text::ecmaSpacesCollapsed(text).trimmed(); }

// Every field label is followed by a colon: a text without one has no glued field, and the
// label patterns need not be tried at each of its letters.
bool mayHoldField(const QString &text) { return text.contains(QLatin1Char(':')) || text.contains(QChar(0xFF1A)); }

// The author text up to the first description field glued after it.
QString cutGluedFields(const QString &author) {
  static const QRegularExpression glued =
      text::ecmaRegex(QStringLiteral("(?:") + fieldLabels() + QStringLiteral(")\\s*[:：]"));
  QString out = author;
  if (!mayHoldField(out)) return collapse(out);
  const auto m = glued.match(out);
  if (m.hasMatch()) out = out.left(m.capturedStart());
  return collapse(out);
}

QString canonicalTeacher(const QString &name) {
  static const QRegularExpression title = text::ecmaRegex(
      QStringLiteral(u"^(?:مستر|مسٹر|mr\\.?|الأستاذ|الاستاذ|أستاذ|استاذ|أ\\s*/|ا\\s*/)\\s*"), QStringLiteral("i"));
  static const QRegularExpression miss =
      text::ecmaRegex(QStringLiteral(u"^(?:مس|ميس|ms\\.?|miss)\\s+"), QStringLiteral("i"));
  // Both patterns hold at the start only: what follows the match is the name.
  if (const auto m = title.match(name); m.hasMatch())
    return QStringLiteral(u"مستر ") + name.mid(m.capturedEnd()).trimmed();
  if (const auto m = miss.match(name); m.hasMatch())
    return QStringLiteral(u"مس ") + name.mid(m.capturedEnd()).trimmed();
  return name;
}

QString cleanedAuthorText(const QString &author) {
  QString cut = cutGluedFields(author);
  if (AuthorNames::isValidTeacherName(cut)) return canonicalTeacher(cut);
  if (cut.isEmpty() || cut == QLatin1String("/") || cut == QLatin1String("-") || cut == QLatin1String(":") ||
      cut.size() <= 5)
    return QStringLiteral(u"غير مذكور");
  return cut;
}

}  // namespace

QString AuthorNames::cleanSummaryText(const QString &text) {
  if (text.isEmpty()) return text;
  static const QRegularExpression glued =
      text::ecmaRegex(QStringLiteral("([^\\s\\n])(?=(?:") + fieldLabels() + QStringLiteral(")\\s*[:：])"));
  QString out = text;
  if (mayHoldField(out)) out.replace(glued, QStringLiteral("\\1 • "));
  return collapse(out);
}

bool AuthorNames::isValidTeacherName(const QString &author) {
  static const QRegularExpression titled = text::ecmaRegex(
      QStringLiteral(u"^(?:مستر|مس|ميس|أستاذ|استاذ|الأستاذ|الاستاذ|أ\\s*/|ا\\s*/|mr\\.?|ms\\.?|miss)\\s*\\S"),
      QStringLiteral("i"));
  static const QRegularExpression letter = text::ecmaRegex(QStringLiteral("[A-Za-z\\u0600-\\u06FF]"));
  const QString cut = cutGluedFields(author);
  if (cut.size() < 5 || cut.size() > 42 || !letter.match(cut).hasMatch()) return false;
  qsizetype words = 0;
  for (qsizetype i = 0; i < cut.size(); ++i) {
    if (cut.at(i) != QLatin1Char(' ') && (i == 0 || cut.at(i - 1) == QLatin1Char(' '))) ++words;
  }
  return titled.match(cut).hasMatch() && words >= 2 && words <= 5;
}

QString AuthorNames::cleanAuthorName(const QString &author, const QStringList &labels, const QString &) {
  for (const QString &label : labels) {
    const QString trimmed = label.trimmed();
    if ((trimmed.startsWith(u"مستر ") || trimmed.startsWith(u"مس ")) && isValidTeacherName(trimmed))
      return canonicalTeacher(cutGluedFields(trimmed));
  }
  // A catalogue names the same few authors over and over: each author text is cleaned once
  // (the patterns above cost a tenth of reading a file), and the answers kept are bounded.
  constexpr qsizetype kKeptAuthors = 512;
  thread_local QHash<QString, QString> cleaned;
  if (const auto it = cleaned.constFind(author); it != cleaned.cend()) return *it;
  QString name = cleanedAuthorText(author);
  if (cleaned.size() >= kKeptAuthors) cleaned.clear();
  cleaned.insert(author, name);
  return name;
}
