#include "dictionary/quick_dictionary_service.h"

#include <QHash>

#include "dictionary/curriculum_dictionary.h"
#include "dictionary/online_lookup.h"

namespace {
QHash<QString, QuickDictionaryResult> &quickCache() {
  static QHash<QString, QuickDictionaryResult> cache;
  return cache;
}
}  // namespace

QString QuickDictionaryService::failureText() {
  return QStringLiteral(u"تعذر الحصول على الترجمة، تأكد من اتصال الإنترنت");
}

QString QuickDictionaryService::cleanWord(const QString &text) {
  QString out;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || c.isSpace()) out += c;
  }
  return out.trimmed().toLower();
}

QCoro::Task<QuickDictionaryResult> QuickDictionaryService::lookup(QString text) {
  const QString q = text.trimmed();
  if (q.isEmpty()) co_return QuickDictionaryResult{QStringLiteral(""), QStringLiteral(""), QStringLiteral(u"نص")};
  const QString key = q.toLower();
  if (quickCache().contains(key)) co_return quickCache().value(key);
  const bool single = !q.contains(QLatin1Char(' '));
  if (single) {
    if (const auto entry = CurriculumDictionary::find(cleanWord(q))) {
      const QuickDictionaryResult r{
          q, entry->ar, entry->type, entry->phonetic, entry->exampleEn, entry->exampleAr, entry->synonyms, true};
      quickCache().insert(key, r);
      co_return r;
    }
  }
  const std::optional<QString> t =
      co_await online_lookup::translateTextPublic(q, QStringLiteral("en"), QStringLiteral("ar"));
  QuickDictionaryResult r;
  r.word = q;
  r.translation = t.value_or(failureText());
  r.kind = single ? QStringLiteral(u"مفردة") : QStringLiteral(u"جملة / تعبير");
  if (single) r.phonetic = QLatin1Char('/') + key + QLatin1Char('/');
  if (t) quickCache().insert(key, r);
  co_return r;
}

void QuickDictionaryService::resetForTesting() { quickCache().clear(); }
