#include "games/educational_games_content_service.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_service.h"
#include "curriculum/question_bank_hub_service.h"
#include "curriculum_units/modern_unit_data.h"
#include "platform/core/ecma_regex.h"
#include "platform/core/json.h"
#include "platform/core/random.h"

namespace {

const QRegularExpression &gamesGapPattern() {
  static const QRegularExpression pattern = text::ecmaRegex(QStringLiteral("\\.{3,}|_+"));
  return pattern;
}

QRegularExpression gamesWholeWordPattern(const QString &word) {
  return text::ecmaRegex(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"),
                         QStringLiteral("i"));
}

const QHash<QString, QString> &gamesGlossary() {
  static const QHash<QString, QString> glossary = {
      {QStringLiteral("curator"), QStringLiteral(u"أمين المتحف")},
      {QStringLiteral("fragile"), QStringLiteral(u"هش / قابل للكسر")},
      {QStringLiteral("sustainable"), QStringLiteral(u"مستدام")},
      {QStringLiteral("conservation"), QStringLiteral(u"الحفاظ على التراث/البيئة")},
      {QStringLiteral("verify"), QStringLiteral(u"يتحقق من")},
      {QStringLiteral("heritage"), QStringLiteral(u"تراث")},
      {QStringLiteral("innovation"), QStringLiteral(u"ابتكار")},
      {QStringLiteral("initiative"), QStringLiteral(u"مبادرة")},
      {QStringLiteral("volunteer"), QStringLiteral(u"متطوع")},
      {QStringLiteral("resilience"), QStringLiteral(u"مرونة / صمود")},
      {QStringLiteral("community"), QStringLiteral(u"مجتمع")},
      {QStringLiteral("environment"), QStringLiteral(u"البيئة")},
      {QStringLiteral("pollution"), QStringLiteral(u"تلوث")},
      {QStringLiteral("recycle"), QStringLiteral(u"يعيد تدوير")},
      {QStringLiteral("ancient"), QStringLiteral(u"قديم / عريق")},
      {QStringLiteral("adventure"), QStringLiteral(u"مغامرة")},
      {QStringLiteral("courage"), QStringLiteral(u"شجاعة")},
      {QStringLiteral("cooperation"), QStringLiteral(u"تعاون")},
      {QStringLiteral("discipline"), QStringLiteral(u"انضباط")},
      {QStringLiteral("empathy"), QStringLiteral(u"تعاطف")},
      {QStringLiteral("technology"), QStringLiteral(u"تكنولوجيا")},
      {QStringLiteral("responsibility"), QStringLiteral(u"مسؤولية")},
      {QStringLiteral("tradition"), QStringLiteral(u"تقليد / موروث")},
  };
  return glossary;
}

// What every stand-in meaning begins with.
QString gamesFallbackPrefix() { return QStringLiteral(u"مصطلح منهجي"); }

QString gamesQuoted(const QString &text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

// The working lists of one build, with the sets that keep each list free of repeats.
struct GamesBuild {
  explicit GamesBuild(std::uint64_t seed) : random(seed) {}
  SeededRandom random;
  QList<GameQuestionItem> mcqs;
  QSet<QString> seenQuestions;
  QList<GameVocabItem> vocab;
  QSet<QString> takenWords;
  QList<GameTrueFalseItem> trueFalse;
  QSet<QString> seenStatements;
  QList<GameFillBlankItem> blanks;
  QSet<QString> seenSentences;

  QString nextNumber() const { return QString::number(mcqs.size() + 1); }

  void addMcq(const QString &id, const QString &question, const QStringList &options, int correctIndex,
              const QString &explanation, const QString &category) {
    const QString q = question.trimmed();
    if (q.isEmpty() || options.size() < 2) return;
    const QString key = q.toLower();
    if (seenQuestions.contains(key)) return;
    seenQuestions.insert(key);
    QStringList kept;
    int keptCorrect = -1;
    for (int i = 0; i < options.size() && kept.size() < 4; ++i) {
      const QString option = options.at(i).trimmed();
      if (option.isEmpty()) continue;
      if (i == correctIndex) keptCorrect = static_cast<int>(kept.size());
      kept.append(option);
    }
    if (kept.size() < 2) return;
    if (keptCorrect < 0) keptCorrect = std::clamp(correctIndex, 0, static_cast<int>(kept.size()) - 1);
    const GameQuestionItem item{id, q, kept, keptCorrect, explanation.trimmed(), category};
    mcqs.append(item.withShuffledOptions(random));
  }

  void addTf(const QString &statement, bool isTrue, const QString &explanation) {
    const QString s = statement.trimmed();
    if (s.isEmpty() || seenStatements.contains(s.toLower())) return;
    seenStatements.insert(s.toLower());
    trueFalse.append({s, isTrue, explanation.trimmed()});
  }

  void addBlank(const QString &sentence, const QString &answer) {
    const QString key = sentence.toLower();
    if (seenSentences.contains(key)) return;
    seenSentences.insert(key);
    blanks.append({sentence, answer});
  }

  bool takeWord(const QString &word) {
    const QString key = word.toLower();
    if (word.isEmpty() || takenWords.contains(key)) return false;
    takenWords.insert(key);
    return true;
  }
};

QString gamesCut(const QString &text, int length) {
  return text.size() > length ? text.left(length) + QStringLiteral("...") : text;
}

void gamesAddBankQuestions(GamesBuild &b, const BankUnit *bankUnit) {
  if (!bankUnit) return;
  for (const BankMcq &mcq : bankUnit->mcqs) {
    QList<QPair<QString, QString>> labelled = mcq.options;
    std::stable_sort(labelled.begin(), labelled.end(), [](const auto &a, const auto &c) { return a.first < c.first; });
    QStringList options;
    int correct = 0;
    for (int i = 0; i < labelled.size(); ++i) {
      options.append(labelled.at(i).second);
      if (labelled.at(i).first.compare(mcq.answerLabel, Qt::CaseInsensitive) == 0) correct = i;
    }
    const QString id = mcq.id.isEmpty() ? QStringLiteral("mcq_") + b.nextNumber() : mcq.id;
    b.addMcq(id, mcq.q, options, correct, mcq.explanationAr,
             EducationalGamesContentService::normalizeCategory(mcq.focus));
  }
}

void gamesAddPoolQuestions(GamesBuild &b, const ModernUnitData &unit) {
  for (const Json &item : unit.mcqs) {
    if (!item.is_object()) continue;
    QStringList options;
    if (const auto it = item.find("options"); it != item.end() && it->is_array()) {
      for (const Json &option : *it) options.append(json::asText(option).section(QLatin1Char('/'), 0, 0).trimmed());
    }
    QString explanation = json::string(item, "rationale");
    if (explanation.isEmpty()) explanation = json::string(item, "explanation");
    const QString focus = item.contains("focus") ? json::asText(item.at("focus")) : QStringLiteral("Curriculum");
    b.addMcq(QStringLiteral("pool_") + b.nextNumber(), json::asText(item.value("q", Json())), options,
             json::integer(item, "correct"), explanation, EducationalGamesContentService::normalizeCategory(focus));
  }
}

void gamesAddVocabulary(GamesBuild &b, const BankUnit *bankUnit, const ModernUnitData &unit, const QString &unitLabel) {
  if (bankUnit) {
    for (const BankVocab &entry : bankUnit->vocabulary) {
      const QString word = entry.word.trimmed();
      if (!b.takeWord(word)) continue;
      QString meaning = entry.definitionAr.trimmed();
      if (meaning.isEmpty())
        meaning = EducationalGamesContentService::deriveFallbackMeaningAr(word, entry.partOfSpeech, unitLabel);
      b.vocab.append({word, meaning, entry.example.trimmed()});
    }
  }
  for (const QString &raw : unit.vocabulary) {
    const QString word = raw.trimmed();
    if (!b.takeWord(word)) continue;
    b.vocab.append(
        {word, EducationalGamesContentService::deriveFallbackMeaningAr(word, QStringLiteral("vocabulary"), unitLabel),
         EducationalGamesContentService::findExampleForWord(word, b.mcqs)});
  }
  if (b.vocab.size() >= 8) return;
  static const QRegularExpression shortAnswer = text::ecmaRegex(QStringLiteral("^[a-zA-Z\\s\\-]+$"));
  for (const GameQuestionItem &q : std::as_const(b.mcqs)) {
    if (b.vocab.size() >= 12) break;
    const QString word = q.correctOption().trimmed();
    if (word.split(QLatin1Char(' ')).size() > 3 || !shortAnswer.match(word).hasMatch()) continue;
    if (!b.takeWord(word)) continue;
    const QString meaning =
        q.explanation.isEmpty() ? QStringLiteral(u"الإجابة الصحيحة لـ: ") + gamesCut(q.question, 42) : q.explanation;
    b.vocab.append({word, meaning, EducationalGamesContentService::replaceGaps(q.question, word)});
  }
}

void gamesAddWordMeaningQuestions(GamesBuild &b) {
  const int words = static_cast<int>(b.vocab.size());
  if (words < 4) return;
  for (int k = 0; b.mcqs.size() < 10 && k <= 2 * words; ++k) {
    const GameVocabItem item = b.vocab.at(k % words);
    if (EducationalGamesContentService::isFallbackMeaning(item.meaningAr)) continue;
    const QStringList options = EducationalGamesContentService::meaningOptions(item, b.vocab);
    if (options.isEmpty()) return;
    const QString explanation = item.exampleSentence.isEmpty() ? item.word + QStringLiteral(" = ") + item.meaningAr
                                                               : QStringLiteral("Example: ") + item.exampleSentence;
    b.addMcq(QStringLiteral("vocab_mcq_") + b.nextNumber(),
             QStringLiteral("What is the Arabic meaning of \"%1\"?").arg(item.word), options, 0, explanation,
             QStringLiteral("Vocabulary"));
  }
}

void gamesAddStatements(GamesBuild &b, const BankUnit *bankUnit, const ModernUnitData &unit) {
  if (bankUnit) {
    for (const BankConceptVerification &check : bankUnit->conceptChecks)
      b.addTf(check.statement, check.isTrue, check.justificationAr);
  }
  for (const Json &item : unit.listening) {
    if (!item.is_object()) continue;
    const auto questions = item.find("questions");
    if (questions == item.end() || !questions->is_array()) continue;
    for (const Json &q : *questions) {
      if (!q.is_object()) continue;
      const QString answer = json::asText(q.value("ans", Json())).trimmed().toLower();
      if (answer != QLatin1String("true") && answer != QLatin1String("false")) continue;
      b.addTf(json::asText(q.value("q", Json())), answer == QLatin1String("true"),
              QStringLiteral(u"من نص الاستماع والمفاهيم المعتمدة في الوحدة."));
    }
  }
  for (int j = 0; j < b.mcqs.size() && b.trueFalse.size() < 10; ++j) {
    const GameQuestionItem q = b.mcqs.at(j);
    if (!EducationalGamesContentService::hasGap(q.question) || q.options.size() < 2) continue;
    const QString correct = q.correctOption();
    QString statement;
    QString explanation;
    if (j % 2 == 0) {
      statement = EducationalGamesContentService::replaceGaps(q.question, gamesQuoted(correct));
      explanation = QStringLiteral(u"جملة صحيحة: \"%1\" تناسب المعنى والقواعد هنا.").arg(correct);
    } else {
      const QString wrong = q.options.at((q.correctIndex + 1) % q.options.size());
      statement = EducationalGamesContentService::replaceGaps(q.question, gamesQuoted(wrong));
      explanation = QStringLiteral(u"التصويب: الصحيح هو \"%1\" وليس \"%2\".").arg(correct, wrong);
    }
    if (!q.explanation.isEmpty()) explanation += QLatin1Char('\n') + q.explanation;
    b.addTf(statement, j % 2 == 0, explanation);
  }
  const int words = static_cast<int>(b.vocab.size());
  for (int m = 0; m < words && b.trueFalse.size() < 8; ++m) {
    const GameVocabItem &w = b.vocab.at(m);
    if (m % 2 == 1) {
      const GameVocabItem &next = b.vocab.at((m + 1) % words);
      b.addTf(QStringLiteral("Word Match: \"%1\" means (%2).").arg(w.word, next.meaningAr), false,
              QStringLiteral(u"خطأ: كلمة \"%1\" تعني (%2) وليس (%3).").arg(w.word, w.meaningAr, next.meaningAr));
    } else {
      b.addTf(QStringLiteral("Word Match: \"%1\" means (%2).").arg(w.word, w.meaningAr), true,
              QStringLiteral(u"إجابة صحيحة: كلمة %1 تعني %2.").arg(w.word, w.meaningAr));
    }
  }
}

void gamesAddBlanks(GamesBuild &b) {
  const QString gap = QString::fromUtf16(kGameBlankGap);
  for (const GameQuestionItem &q : std::as_const(b.mcqs)) {
    if (EducationalGamesContentService::hasGap(q.question))
      b.addBlank(EducationalGamesContentService::replaceGaps(q.question, gap), q.correctOption());
  }
  for (const GameVocabItem &w : std::as_const(b.vocab)) {
    if (b.blanks.size() >= 10) break;
    if (w.exampleSentence.isEmpty() || !gamesWholeWordPattern(w.word).match(w.exampleSentence).hasMatch()) continue;
    b.addBlank(EducationalGamesContentService::replaceWholeWord(w.exampleSentence, w.word, gap, true), w.word);
  }
  if (b.blanks.size() >= 6) return;
  for (int i = 0; i < b.vocab.size() && i < 8; ++i) {
    const GameVocabItem &w = b.vocab.at(i);
    b.addBlank(QStringLiteral(u"اختر الكلمة الإنجليزية التي تعني (%1): ").arg(w.meaningAr) + gap, w.word);
  }
}

}  // namespace

QString EducationalGamesContentService::normalizeHubGradeId(const QString &gradeId) {
  // The hub names the primary grades in full; every other grade as the curriculum bank does.
  const QString grade = ComprehensiveCurriculumBank::normalizeGradeId(gradeId);
  static const QSet<QString> primary = {QStringLiteral("p4"), QStringLiteral("p5"), QStringLiteral("p6")};
  return primary.contains(grade) ? QStringLiteral("primary") + grade.mid(1) : grade;
}

QCoro::Task<GameContentBundle> EducationalGamesContentService::loadBundle(QString gradeId, int unitNumber,
                                                                          std::optional<int> lessonNumber) {
  const QString hub = normalizeHubGradeId(gradeId);
  const QList<BankUnit> bankUnits = co_await QuestionBankHubService::loadUnitsForGrade(hub);
  co_return buildBundle(hub, bankUnits, unitNumber, lessonNumber, QRandomGenerator::global()->generate64());
}

GameContentBundle EducationalGamesContentService::buildBundle(const QString &hubGradeId,
                                                              const QList<BankUnit> &bankUnits, int unitNumber,
                                                              std::optional<int> lessonNumber, std::uint64_t seed) {
  const QList<BankGradeInfo> &grades = QuestionBankHubService::supportedGrades();
  const auto gradeInfo =
      std::find_if(grades.begin(), grades.end(), [&](const BankGradeInfo &g) { return g.hubId == hubGradeId; });
  const QString gradeTitle =
      gradeInfo != grades.end() ? gradeInfo->titleAr : (grades.isEmpty() ? QString() : grades.last().titleAr);

  const BankUnit *bankUnit = nullptr;
  for (const BankUnit &unit : bankUnits) {
    if (unit.unitNumber == unitNumber) {
      bankUnit = &unit;
      break;
    }
  }
  if (!bankUnit && !bankUnits.isEmpty()) bankUnit = &bankUnits.first();
  // The built-in unit beside the bank's: the merged unit repeats the bank's items and drops the
  // built-in ones, so a bundle read after the exam generator merged the banks would differ.
  const UnitRef unit =
      ComprehensiveCurriculumBank::findBaseUnit(ComprehensiveCurriculumBank::normalizeGradeId(hubGradeId), unitNumber);
  QString unitLabel = bankUnit ? bankUnit->cleanEnglishUnitHeader() : QString();
  if (unitLabel.isEmpty()) unitLabel = unit->unitTitleEn;

  GamesBuild b(seed);
  gamesAddBankQuestions(b, bankUnit);
  gamesAddPoolQuestions(b, *unit);
  gamesAddVocabulary(b, bankUnit, *unit, unitLabel);
  gamesAddWordMeaningQuestions(b);
  gamesAddStatements(b, bankUnit, *unit);
  gamesAddBlanks(b);

  GameContentBundle bundle;
  bundle.gradeId = hubGradeId;
  bundle.gradeTitleAr = gradeTitle;
  bundle.unitNumber = bankUnit ? bankUnit->unitNumber : unit->unitNumber;
  bundle.unitLabel = unitLabel;
  bundle.mcqs = b.mcqs;
  bundle.vocab = b.vocab;
  bundle.trueFalse = b.trueFalse;
  bundle.blanks = b.blanks;
  if (!lessonNumber) return bundle;
  const std::optional<CurriculumLesson> lesson =
      CurriculumMapService::lessonFor(hubGradeId, bundle.unitNumber, *lessonNumber);
  return lesson ? applyLessonScope(bundle, *lesson, seed ^ 0x9e3779b97f4a7c15ULL) : bundle;
}

QString EducationalGamesContentService::findExampleForWord(const QString &word,
                                                           const QList<GameQuestionItem> &questions) {
  if (word.isEmpty()) return {};
  const QRegularExpression pattern = gamesWholeWordPattern(word);
  for (const GameQuestionItem &q : questions) {
    if (pattern.match(q.question).hasMatch()) return q.question;
  }
  return {};
}

QString EducationalGamesContentService::deriveFallbackMeaningAr(const QString &word, const QString &kind,
                                                                const QString &unitLabel) {
  const auto known = gamesGlossary().constFind(word.toLower());
  if (known != gamesGlossary().constEnd()) return *known;
  const QString kindPart = kind.isEmpty() ? QString() : QStringLiteral("(") + kind + QStringLiteral(")");
  return (gamesFallbackPrefix() + QLatin1Char(' ') + kindPart + QStringLiteral(u" — ") + compactUnitLabel(unitLabel))
      .trimmed();
}

bool EducationalGamesContentService::isFallbackMeaning(const QString &meaning) {
  return meaning.startsWith(gamesFallbackPrefix());
}

QStringList EducationalGamesContentService::meaningOptions(const GameVocabItem &item,
                                                           const QList<GameVocabItem> &words) {
  const auto usable = [](const QString &meaning) {
    return !meaning.trimmed().isEmpty() && !isFallbackMeaning(meaning);
  };
  if (!usable(item.meaningAr)) return {};
  QStringList options{item.meaningAr};
  QSet<QString> shown{item.meaningAr.trimmed()};
  for (const GameVocabItem &other : words) {
    if (options.size() == 4) break;
    const QString meaning = other.meaningAr.trimmed();
    if (other.word.compare(item.word, Qt::CaseInsensitive) == 0 || !usable(meaning) || shown.contains(meaning))
      continue;
    shown.insert(meaning);
    options.append(other.meaningAr);
  }
  return options.size() == 4 ? options : QStringList{};
}

QString EducationalGamesContentService::compactUnitLabel(const QString &label) {
  static const QRegularExpression prefix =
      text::ecmaRegex(QStringLiteral("^Unit\\s+\\d+\\s*:\\s*"), QStringLiteral("i"));
  QString rest = label;
  rest.remove(prefix);
  return rest.trimmed();
}

QString EducationalGamesContentService::normalizeCategory(const QString &focus) {
  const QString f = focus.toLower();
  if (f.contains(QLatin1String("grammar")) || f.contains(QLatin1String("structure"))) return QStringLiteral("Grammar");
  if (f.contains(QLatin1String("novel")) || f.contains(QLatin1String("story"))) return QStringLiteral("Novel");
  if (f.contains(QLatin1String("read")) || f.contains(QLatin1String("passage"))) return QStringLiteral("Reading");
  return QStringLiteral("Vocabulary");
}

bool EducationalGamesContentService::hasGap(const QString &text) { return gamesGapPattern().match(text).hasMatch(); }

QString EducationalGamesContentService::replaceGaps(const QString &text, const QString &with) {
  QString result = text;
  return result.replace(gamesGapPattern(), with);
}

QString EducationalGamesContentService::replaceWholeWord(const QString &text, const QString &word, const QString &with,
                                                         bool firstOnly) {
  if (word.isEmpty()) return text;
  const QRegularExpression pattern = gamesWholeWordPattern(word);
  if (!firstOnly) {
    QString result = text;
    return result.replace(pattern, with);
  }
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return text;
  QString result = text;
  return result.replace(match.capturedStart(), match.capturedLength(), with);
}
