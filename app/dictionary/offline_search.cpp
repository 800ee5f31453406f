#include "dictionary/offline_search.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "dictionary/dictionary_text.h"

namespace {

class OfflineSearchResult {
 public:
  void add(const DictionaryEntry &e) {
    const QString k = e.word.toLower();
    if (seen_.contains(k)) return;
    seen_.insert(k);
    entries_ << e;
  }
  qsizetype size() const { return entries_.size(); }
  QList<DictionaryEntry> take() { return std::move(entries_); }

 private:
  QSet<QString> seen_;
  QList<DictionaryEntry> entries_;
};

template <typename Fn>
void offlineSearchPass(const QList<const QList<DictionaryEntry> *> &lists, OfflineSearchResult &result, Fn matches) {
  for (const QList<DictionaryEntry> *list : lists)
    for (const DictionaryEntry &e : *list)
      if (matches(e)) result.add(e);
}

bool offlineSearchFormsHold(const QString &forms, const QString &q) {
  if (forms.isEmpty()) return false;
  static const QRegularExpression separators(QStringLiteral("[^a-z]+"));
  for (const QString &part : forms.toLower().split(separators, Qt::SkipEmptyParts))
    if (part.size() >= 2 && part == q) return true;
  return false;
}

}  // namespace

QList<DictionaryEntry> offline_search::search(const QList<const QList<DictionaryEntry> *> &lists,
                                              const QString &query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return {};
  OfflineSearchResult result;
  if (dictionary_text::isArabic(trimmed)) {
    const QString q = dictionary_text::normalizeArabic(trimmed);
    const QString stripped = q.startsWith(QStringLiteral(u"ال")) && q.size() > 3 ? q.mid(2) : q;
    static const QRegularExpression parts(QStringLiteral(u"[/،,\\-\\s]+"));
    offlineSearchPass(lists, result, [&](const DictionaryEntry &e) {
      const QString meaning = dictionary_text::normalizeArabic(e.ar);
      return meaning == q || meaning.split(parts).contains(q);
    });
    offlineSearchPass(lists, result, [&](const DictionaryEntry &e) {
      const QString meaning = dictionary_text::normalizeArabic(e.ar);
      if (meaning.contains(q) || (stripped.size() >= 3 && meaning.contains(stripped))) return true;
      const QString example = dictionary_text::normalizeArabic(e.exampleAr);
      return !example.isEmpty() && example.contains(q);
    });
    return result.take();
  }
  const QString q = trimmed.toLower();
  const QSet<QString> stems = dictionary_text::stemWordCandidates(q);
  offlineSearchPass(lists, result, [&](const DictionaryEntry &e) { return e.word.toLower() == q; });
  offlineSearchPass(lists, result, [&](const DictionaryEntry &e) {
    return stems.contains(e.word.toLower()) || offlineSearchFormsHold(e.forms, q);
  });
  offlineSearchPass(lists, result, [&](const DictionaryEntry &e) { return e.word.toLower().startsWith(q); });
  offlineSearchPass(lists, result, [&](const DictionaryEntry &e) {
    for (const QString &s : e.synonyms)
      if (s.toLower() == q) return true;
    for (const QString &c : e.collocations)
      if (c.toLower().contains(q)) return true;
    return false;
  });
  offlineSearchPass(lists, result, [&](const DictionaryEntry &e) { return e.word.toLower().contains(q); });
  if (result.size() < 3 && q.size() >= 4 && !q.contains(QLatin1Char(' '))) {
    const int limit = q.size() >= 7 ? 2 : 1;
    QList<std::pair<int, const DictionaryEntry *>> candidates;
    for (const QList<DictionaryEntry> *list : lists)
      for (const DictionaryEntry &e : *list) {
        const QString w = e.word.toLower();
        if (std::abs(w.size() - q.size()) > 2) continue;
        const int d = dictionary_text::levenshteinDistance(q, w);
        if (d <= limit) candidates << std::pair{d, &e};
      }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < candidates.size() && i < 5; ++i) result.add(*candidates[i].second);
  }
  return result.take();
}
