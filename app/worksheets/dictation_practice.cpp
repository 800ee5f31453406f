#include "worksheets/dictation_practice.h"

#include <QRandomGenerator>
#include <cmath>

namespace {
constexpr int kMeaningOptions = 4;

template <typename T>
void shuffleUnseeded(QList<T> &items) {
  for (qsizetype i = items.size() - 1; i > 0; --i) {
    const qsizetype j = QRandomGenerator::global()->bounded(static_cast<int>(i + 1));
    if (j != i) items.swapItemsAt(i, j);
  }
}
}  // namespace

QString toString(DictationPracticeMode mode) {
  static const char *const names[] = {"voiceSpelling", "meaningMcq", "oralFlashcards"};
  return QStringLiteral("DictationPracticeMode.") + QLatin1String(names[static_cast<int>(mode)]);
}

void DictationPractice::start(const QList<RevisionVocabRow> &words, const QList<RevisionVocabRow> &unitWords) {
  session_ = words;
  shuffleUnseeded(session_);
  unitWords_ = unitWords;
  index_ = 0;
  correct_ = 0;
  finished_ = false;
  answer_.reset();
  chosen_.reset();
  prepareQuestion();
}

const RevisionVocabRow *DictationPractice::current() const {
  return index_ >= 0 && index_ < session_.size() ? &session_[index_] : nullptr;
}

int DictationPractice::percent() const {
  if (session_.isEmpty()) return 0;
  return static_cast<int>(std::lround(100.0 * correct_ / session_.size()));
}

void DictationPractice::prepareQuestion() {
  options_.clear();
  const RevisionVocabRow *word = current();
  if (!word) return;
  const QString right = word->meaningAr.trimmed();
  QStringList distractors;
  for (const RevisionVocabRow &row : unitWords_) {
    const QString meaning = row.meaningAr.trimmed();
    if (!meaning.isEmpty() && meaning != right && !distractors.contains(meaning)) distractors << meaning;
  }
  shuffleUnseeded(distractors);
  options_ << right << distractors.mid(0, kMeaningOptions - 1);
  shuffleUnseeded(options_);
}

void DictationPractice::checkSpelling(const QString &typed) {
  const RevisionVocabRow *word = current();
  if (!word || answer_) return;
  const QString answer = typed.trimmed().toLower();
  if (answer.isEmpty()) return;
  answer_ = answer == word->word.trimmed().toLower();
  if (*answer_) ++correct_;
}

void DictationPractice::checkMeaning(const QString &chosen) {
  const RevisionVocabRow *word = current();
  if (!word || answer_) return;
  chosen_ = chosen;
  answer_ = chosen.trimmed() == word->meaningAr.trimmed();
  if (*answer_) ++correct_;
}

void DictationPractice::recordOral(bool known) {
  if (session_.isEmpty()) return;
  if (known) ++correct_;
  advance();
}

bool DictationPractice::advance() {
  if (index_ + 1 < session_.size()) {
    ++index_;
    answer_.reset();
    chosen_.reset();
    prepareQuestion();
    return true;
  }
  finished_ = true;
  answer_.reset();
  return false;
}

QList<int> dictationCountChoices(int unitWords) {
  QList<int> out;
  for (int value : {5, 10, 15, 20, unitWords})
    if (value > 0 && !out.contains(value)) out << value;
  return out;
}

QString dictationCountLabel(int value, int unitWords) {
  return value == unitWords && value > 20 ? QStringLiteral(u"الكل (") + QString::number(value) + QStringLiteral(")")
                                          : QString::number(value);
}
