/*
 * Flattens the vocabulary of the question banks into one list and answers lookups from it. init
 * fills the list through add, which also indexes each entry by its lower-cased word. English
 * queries go through that index, while Arabic ones scan the meanings in list order. search loads
 * the banks first; searchOfflineInstant only sees what has been loaded so far.
 */
#include "ai_teacher/bank_vocabulary_dictionary.h"

#include <QRegularExpression>

#include "ai_teacher/smart_librarian_engine.h"
#include "curriculum/question_bank_hub_service.h"

namespace {

// The forms a learner types for a word the banks list in its base form.
QStringList wordForms(const QString &word) {
  // The typed word comes first, then each form with an ending cut off, provided at least three
  // letters remain. "studies" gives studies, stud, studi, studie and finally study, from the rule
  // that turns "ies" into "y".
  QStringList forms = {word};
  for (const QString &ending : {QStringLiteral("ies"), QStringLiteral("es"), QStringLiteral("s"),
                                QStringLiteral("ed"), QStringLiteral("ing"), QStringLiteral("ly")})
    if (word.size() > ending.size() + 2 && word.endsWith(ending)) forms << word.chopped(ending.size());
  if (word.endsWith(QLatin1String("ies")) && word.size() > 4) forms << word.chopped(3) + QLatin1Char('y');
  return forms;
}

}  // namespace

void BankVocabularyDictionary::add(const DictionaryEntry &entry) {
  const QString key = entry.word.trimmed().toLower();
  // The first entry for a word wins and later duplicates are dropped. The index stores positions
  // in entries_, so that list may only grow at its end.
  if (key.isEmpty() || byWord_.contains(key)) return;
  byWord_.insert(key, static_cast<int>(entries_.size()));
  entries_.append(entry);
}

QCoro::Task<> BankVocabularyDictionary::init() {
  if (loaded_) co_return;
  // Set before the first co_await, so a second call made while the banks are loading does not load
  // them again.
  loaded_ = true;
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades()) {
    const QList<BankUnit> units = co_await QuestionBankHubService::loadUnitsForGrade(grade.hubId);
    for (const BankUnit &unit : units)
      for (const BankVocab &vocab : unit.vocabulary) {
        DictionaryEntry entry;
        entry.word = vocab.word.trimmed();
        entry.ar = vocab.definitionAr.trimmed();
        entry.type = vocab.partOfSpeech.trimmed();
        entry.exampleEn = vocab.example.trimmed();
        entry.synonyms = vocab.synonyms;
        entry.antonyms = vocab.antonyms;
        entry.collocations = vocab.collocations;
        entry.unitLabel = grade.titleAr + QStringLiteral(" • Unit ") + QString::number(unit.unitNumber);
        add(entry);
      }
  }
}

QList<DictionaryEntry> BankVocabularyDictionary::searchOfflineInstant(const QString &query) const {
  const QString trimmed = query.trimmed().toLower();
  QList<DictionaryEntry> found;
  if (trimmed.isEmpty()) return found;
  QSet<int> taken;
  auto take = [&](int index) {
    if (!taken.contains(index)) {
      taken.insert(index);
      found.append(entries_.at(index));
    }
  };
  if (DictionaryService::isArabicQuery(trimmed)) {
    const QString wanted = SmartLibrarianEngine::normalizeAr(trimmed);
    for (int i = 0; i < entries_.size(); ++i)
      if (SmartLibrarianEngine::normalizeAr(entries_.at(i).ar).contains(wanted)) take(i);
    return found;
  }
  // The whole query is tried before its separate words, so an entry of several words heads the
  // results.
  if (const auto whole = byWord_.constFind(trimmed); whole != byWord_.constEnd()) take(*whole);
  static const QRegularExpression separators(QStringLiteral("[^a-z'\\-]+"));
  for (const QString &word : trimmed.split(separators, Qt::SkipEmptyParts))
    for (const QString &form : wordForms(word))
      if (const auto hit = byWord_.constFind(form); hit != byWord_.constEnd()) {
        take(*hit);
        // Each typed word yields at most one entry, its exact form being preferred to a shortened
        // one.
        break;
      }
  return found;
}

QCoro::Task<QList<DictionaryEntry>> BankVocabularyDictionary::search(QString query) {
  co_await init();
  co_return searchOfflineInstant(query);
}

QCoro::Task<std::optional<QString>> BankVocabularyDictionary::translateTextPublic(QString text, QString from, QString to) {
  co_return co_await translateThroughPublicEndpoint(std::move(text), std::move(from), std::move(to));
}
