#include "dictionary/offline_search.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "dictionary/dictionary_text.h"

namespace {

class OfflineSearchResult {
 public:
  void add(const DictionaryEntry &e, const QString &lowerWord) {
    if (seen_.contains(lowerWord)) return;
    seen_.insert(lowerWord);
    entries_ << e;
  }
  qsizetype size() const { return entries_.size(); }
  QList<DictionaryEntry> take() { return std::move(entries_); }

 private:
  QSet<QString> seen_;
  QList<DictionaryEntry> entries_;
};

using Forms = OfflineSearchIndex::Forms;

template <typename Fn>
void offlineSearchPass(const QList<const OfflineSearchIndex *> &lists, OfflineSearchResult &result, Fn matches) {
  for (const OfflineSearchIndex *list : lists)
    for (qsizetype i = 0; i < list->entries().size(); ++i) {
      const Forms &forms = list->forms()[i];
      if (matches(forms)) result.add(list->entries()[i], forms.word);
    }
}

QStringList lowered(const QStringList &texts) {
  QStringList out;
  out.reserve(texts.size());
  for (const QString &text : texts) out << text.toLower();
  return out;
}

QStringList offlineSearchFormWords(const QString &forms) {
  static const QRegularExpression separators(QStringLiteral("[^a-z]+"));
  QStringList out = forms.toLower().split(separators, Qt::SkipEmptyParts);
  out.removeIf([](const QString &part) { return part.size() < 2; });
  return out;
}

}  // namespace

OfflineSearchIndex::OfflineSearchIndex(const QList<DictionaryEntry> &entries) : entries_(entries) {
  static const QRegularExpression meaningSeparators(QStringLiteral(u"[/،,\\-\\s]+"));
  forms_.reserve(entries.size());
  for (const DictionaryEntry &e : entries) {
    Forms f;
    f.word = e.word.toLower();
    f.synonyms = lowered(e.synonyms);
    f.collocations = lowered(e.collocations);
    f.formWords = offlineSearchFormWords(e.forms);
    f.meaning = dictionary_text::normalizeArabic(e.ar);
    f.meaningParts = f.meaning.split(meaningSeparators);
    f.example = dictionary_text::normalizeArabic(e.exampleAr);
    forms_ << std::move(f);
  }
}

bool OfflineSearchIndex::isOf(const QList<DictionaryEntry> &entries) const {
  return entries.size() == entries_.size() && entries.constData() == entries_.constData();
}

QList<DictionaryEntry> offline_search::search(const QList<const OfflineSearchIndex *> &lists, const QString &query) {
  const QString trimmed = query.trimmed();
  if (trimmed.isEmpty()) return {};
  OfflineSearchResult result;
  if (dictionary_text::isArabic(trimmed)) {
    const QString q = dictionary_text::normalizeArabic(trimmed);
    const QString stripped = q.startsWith(QStringLiteral(u"ال")) && q.size() > 3 ? q.mid(2) : q;
    offlineSearchPass(lists, result, [&](const Forms &f) { return f.meaning == q || f.meaningParts.contains(q); });
    offlineSearchPass(lists, result, [&](const Forms &f) {
      if (f.meaning.contains(q) || (stripped.size() >= 3 && f.meaning.contains(stripped))) return true;
      return !f.example.isEmpty() && f.example.contains(q);
    });
    return result.take();
  }
  const QString q = trimmed.toLower();
  const QSet<QString> stems = dictionary_text::stemWordCandidates(q);
  offlineSearchPass(lists, result, [&](const Forms &f) { return f.word == q; });
  offlineSearchPass(lists, result, [&](const Forms &f) { return stems.contains(f.word) || f.formWords.contains(q); });
  offlineSearchPass(lists, result, [&](const Forms &f) { return f.word.startsWith(q); });
  offlineSearchPass(lists, result, [&](const Forms &f) {
    if (f.synonyms.contains(q)) return true;
    return std::any_of(f.collocations.begin(), f.collocations.end(), [&q](const QString &c) { return c.contains(q); });
  });
  offlineSearchPass(lists, result, [&](const Forms &f) { return f.word.contains(q); });
  if (result.size() < 3 && q.size() >= 4 && !q.contains(QLatin1Char(' '))) {
    const int limit = q.size() >= 7 ? 2 : 1;
    struct Candidate {
      int distance;
      const DictionaryEntry *entry;
      const QString *lowerWord;
    };
    QList<Candidate> candidates;
    for (const OfflineSearchIndex *list : lists)
      for (qsizetype i = 0; i < list->entries().size(); ++i) {
        const QString &w = list->forms()[i].word;
        if (std::abs(w.size() - q.size()) > 2) continue;
        const int d = dictionary_text::levenshteinDistanceWithin(q, w, limit);
        if (d <= limit) candidates << Candidate{d, &list->entries()[i], &w};
      }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.distance < b.distance; });
    for (qsizetype i = 0; i < candidates.size() && i < 5; ++i)
      result.add(*candidates[i].entry, *candidates[i].lowerWord);
  }
  return result.take();
}
