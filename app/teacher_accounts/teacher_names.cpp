// Teacher keys, cleaned author names, the validity test and the display forms. The patterns
// keep ECMAScript semantics (ASCII \b, Unicode \s), and the odd results that follow from them
// are part of the key's definition: stored documents are found again by it.
#include <QHash>

#include "platform/core/arabic_search_form.h"
#include "platform/core/ecma_regex.h"
#include "teacher_accounts/teacher_name_patterns.h"
#include "teacher_accounts/teachers_service.h"

namespace {

// A full memo takes no new entries and drops none: further inputs are worked out on every call,
// which bounds the memory without changing any result.
constexpr qsizetype kNameMemoCap = 4000;

template <typename V>
void remember(QHash<QString, V> &memo, const QString &input, const V &value) {
  if (memo.size() < kNameMemoCap) memo.insert(input, value);
}

// Unicode spaces count as well, so a non-breaking space or a line break also becomes one plain
// space.
QString oneSpaced(QString value) {
  static const QRegularExpression spaces = text::ecmaRegex(QStringLiteral("\\s+"));
  return text::ecmaTrimmed(value.replace(spaces, QStringLiteral(" ")));
}

QString unknownAuthor() { return QStringLiteral(u"غير مذكور"); }

bool isTitled(const QString &name) { return teacher_patterns::hasTeacherTitle().match(name).hasMatch(); }

}  // namespace

QString TeachersService::teacherKey(const QString &name) {
  // Gives an empty string that is not null, unlike QString().
  if (name.isEmpty()) return QString(0, QChar());
  // A plain static hash without a lock, as in the other functions with a memo here, so the calls
  // have to stay on one thread.
  static QHash<QString, QString> memo;
  if (const auto hit = memo.constFind(name); hit != memo.constEnd()) return *hit;
  // The search form comes first because the patterns below are written in its spelling, such as
  // "ابو" without a hamza.
  QString key = text::arabicSearchForm(name);
  key.remove(teacher_patterns::titlePrefix());
  // Brings "عبد الرحمن" and "عبدالرحمن" to one spelling, so both lead to the same key.
  key.replace(teacher_patterns::abdSpace(), QStringLiteral(u"عبد"));
  key.replace(teacher_patterns::aboSpace(), QStringLiteral(u"ابو"));
  key.replace(teacher_patterns::elDin(), QStringLiteral(u"الدين"));
  key.replace(teacher_patterns::allahSpace(), QStringLiteral(u"الله"));
  key = oneSpaced(key);
  remember(memo, name, key);
  return key;
}

QString TeachersService::stripGluedFields(const QString &value) {
  if (value.isEmpty()) return QString(0, QChar());
  QString s = text::ecmaTrimmed(value);
  // Maps the Persian forms of yeh and kaf to the Arabic ones, in which the field words of the next
  // pattern are written.
  s.replace(QChar(0x06CC), QChar(0x064A)).replace(QChar(0x06A9), QChar(0x0643));
  const QRegularExpressionMatch cut = teacher_patterns::cutGluedFields().match(s);
  if (cut.hasMatch()) s = text::ecmaTrimmed(s.remove(cut.capturedStart(), cut.capturedLength()));
  // Runs after the cut, which can leave a separator at the end: "أحمد علي - تحميل" first becomes
  // "أحمد علي -" and then "أحمد علي".
  s = text::ecmaTrimmed(s.remove(teacher_patterns::trimPunct()));
  return oneSpaced(s);
}

bool TeachersService::isValidTeacherName(const QString &value) {
  if (value.isEmpty()) return false;
  static QHash<QString, bool> memo;
  if (const auto hit = memo.constFind(value); hit != memo.constEnd()) return *hit;
  // Wrapped in a lambda so that every early return still passes through the memo below.
  const bool valid = [&] {
    const QString s = stripGluedFields(value);
    if (s.size() < 5 || s.size() > 42) return false;
    if (teacher_patterns::nonAlphaNumericOnly().match(s).hasMatch()) return false;
    const QString normalised = text::arabicSearchForm(s);
    // The phrases are compared with the search form of the name, so they have to be written in
    // that form to be found.
    for (const QString &phrase : invalidAuthorPhrases()) {
      if (normalised.contains(phrase)) return false;
    }
    // Must come before the title test: a known teacher is accepted without a title, anyone else
    // needs one.
    if (knownTeacherWithKey(teacherKey(s)) >= 0) return true;
    if (!isTitled(s)) return false;
    qsizetype pieces = 0;
    for (const QString &piece : s.split(QLatin1Char(' '))) {
      // The title counts as a piece, so "مستر أحمد علي" has three; a lone letter or slash does not
      // count.
      if (text::ecmaTrimmed(piece).size() >= 2) ++pieces;
    }
    return pieces >= 2 && pieces <= 5;
  }();
  remember(memo, value, valid);
  return valid;
}

QString TeachersService::canonicalizeTeacherName(const QString &value) {
  QString s = stripGluedFields(value);
  if (const int known = knownTeacherWithKey(teacherKey(s)); known >= 0) return knownTeachers()[known].name;
  QString rest = s;
  const QRegularExpressionMatch title = teacher_patterns::titlePrefix().match(rest);
  if (title.hasMatch()) rest.remove(title.capturedStart(), title.capturedLength());
  rest = text::ecmaTrimmed(rest);
  // When the text is nothing but a title, it is kept as it was. Otherwise the title is replaced:
  // "د/ أحمد علي" becomes "مستر أحمد علي" and "ميس منى" becomes "مس منى".
  if (!rest.isEmpty()) {
    // Tested on s because rest has already lost its title.
    const bool female = teacher_patterns::msPrefix().match(s).hasMatch();
    s = (female ? QStringLiteral(u"مس ") : QStringLiteral(u"مستر ")) + rest;
  }
  return s.replace(teacher_patterns::abdAllahDisplay(), QStringLiteral(u"عبدالله"));
}

QString TeachersService::cleanAuthorName(const QString &author, const QStringList &labels, const QString &title) {
  static QHash<QString, QString> memo;
  // The result depends on all three inputs, so all three go into the key.
  const QString memoKey = author + QLatin1Char('|') + labels.join(QLatin1Char(',')) + QLatin1Char('|') + title;
  if (const auto hit = memo.constFind(memoKey); hit != memo.constEnd()) return *hit;
  QString result = [&]() -> QString {
    // Labels outrank the author field, and the first one that fits wins. A label that names no
    // known teacher counts only if it starts with one of the two titles below and passes the
    // validity test.
    for (const QString &label : labels) {
      const QString key = teacherKey(label);
      if (key.isEmpty()) continue;
      if (const int known = knownTeacherWithKey(key); known >= 0) return knownTeachers()[known].name;
      const QString trimmed = text::ecmaTrimmed(label);
      if (trimmed.startsWith(QStringLiteral(u"مستر ")) || trimmed.startsWith(QStringLiteral(u"مس "))) {
        const QString s = stripGluedFields(label);
        if (isValidTeacherName(s)) return canonicalizeTeacherName(s);
      }
    }
    const QString s = stripGluedFields(author);
    const bool valid = isValidTeacherName(s);
    // The title of the item is searched only when the author field gives no valid name; the first
    // known teacher whose key occurs in it is taken.
    if (!valid && !title.isEmpty()) {
      const QString titleKey = teacherKey(title);
      for (const TeacherInfo &teacher : knownTeachers()) {
        const QString key = teacherKey(teacher.name);
        // An empty key must be skipped, because every string contains the empty string and any
        // title would match.
        if (!key.isEmpty() && titleKey.contains(key)) return teacher.name;
      }
    }
    if (valid) return canonicalizeTeacherName(s);
    // A cleaned author that fails the test is still shown if it has three characters or more;
    // anything shorter gives the "not mentioned" text.
    return s.size() >= 3 ? s : unknownAuthor();
  }();
  remember(memo, memoKey, result);
  return result;
}

QString TeachersService::formatTeacherName(const QString &name) {
  const QString n = text::ecmaTrimmed(name);
  if (n.isEmpty()) return QString(0, QChar());
  // "أحمد علي" becomes "أ/ أحمد علي", while a name that already has a title is not given a second
  // one.
  return isTitled(n) ? n : QStringLiteral(u"أ/ ") + n;
}

QString TeachersService::formatAttribution(const QString &name) {
  const QString n = text::ecmaTrimmed(name);
  if (n.isEmpty()) return QStringLiteral(u"الأستاذ");
  return isTitled(n) ? n : QStringLiteral(u"الأستاذ ") + n;
}

QString TeachersService::formatGreeting(const QString &name) {
  QString n = text::ecmaTrimmed(name);
  if (n.isEmpty()) return QStringLiteral(u"يا أستاذنا");
  // A text that is already a greeting comes back unchanged, so formatting it twice does no harm.
  if (n.startsWith(QStringLiteral(u"يا "))) return n;
  return isTitled(n) ? QStringLiteral(u"يا ") + n : QStringLiteral(u"يا أ/ ") + n;
}

QString TeachersService::cleanSummaryText(const QString &summary) {
  if (summary.isEmpty()) return summary;
  QString out = summary;
  // Puts back the captured character and adds a bullet: "كتابالتصنيف: علوم" becomes "كتاب •
  // التصنيف: علوم".
  out.replace(teacher_patterns::summaryGluedFields(), QStringLiteral(u"\\1 • "));
  // Line breaks turn into spaces here too, so the summary comes out as a single line.
  return oneSpaced(out);
}
