#include "curriculum/question_bank_hub_service.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <utility>

#include "curriculum/bank_item_check.h"
#include "curriculum/bank_json.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/asset_bundle.h"
#include "curriculum/curriculum_log.h"
#include "services/global_snack_bar_hook.h"

namespace {

const QString kService = QStringLiteral("QuestionBankHubService");

struct HubState {
  QHash<QString, QList<BankUnit>> cache;
  bool merged = false;
  QStringList untold;  // Arabic titles of grades on built-in content the user has not been told of
  QSet<QString> told;  // hub ids already told
  bool tellingScheduled = false;
};

HubState &state() {
  static HubState s;
  return s;
}

void tellUntold() {
  HubState &s = state();
  s.tellingScheduled = false;
  if (s.untold.isEmpty() || !GlobalSnackBarHook::isInstalled()) return;
  // The bar stays until it is acknowledged: the screen that loaded the bank may open a dialog
  // over it at once.
  GlobalSnackBarHook::show(QStringLiteral(u"تعذرت قراءة بنك الأسئلة لـ: %1. يُستخدم المحتوى المدمج بدلاً منه.")
                               .arg(std::exchange(s.untold, {}).join(QStringLiteral(u"، "))),
                           QStringLiteral(u"حسناً"), [] {});
}

// Telling waits for the event loop, so that all the grades of one merge pass share one message.
void scheduleTelling() {
  HubState &s = state();
  if (s.tellingScheduled || s.untold.isEmpty()) return;
  s.tellingScheduled = true;
  if (QCoreApplication::instance())
    QTimer::singleShot(0, QCoreApplication::instance(), tellUntold);
  else
    tellUntold();
}

// A grade that falls back to its built-in units is told once per process. Until the app's
// snack bar exists the news waits for the next load.
void tellFallback(const BankGradeInfo &grade) {
  HubState &s = state();
  if (s.told.contains(grade.hubId)) return;
  s.told.insert(grade.hubId);
  s.untold << grade.titleAr;
  scheduleTelling();
}

void logProblem(const QString &operation, const QString &problem) {
  qCWarning(lcCurriculum).noquote() << QStringLiteral("%1.%2 error:").arg(kService, operation) << problem;
}

// The assessment book's exercises that are objects; a unit number that is not a number makes
// the bank unreadable.
QList<Json> bookExercises(const Json &bank) {
  QList<Json> exercises;
  const Json *book = bankjson::object(bank, "assessment_book");
  if (!book) return exercises;
  for (const Json &exercise : bankjson::list(*book, "exercises")) {
    if (!exercise.is_object()) continue;
    bankjson::number(exercise, {"unit_number"});
    exercises << exercise;
  }
  return exercises;
}

// What the bank itself gives a unit; a unit without any of it and without a built-in unit of
// its number would reach an exam with nothing to print.
bool hasItemsOfItsOwn(const BankUnit &unit) {
  if (!unit.vocabulary.isEmpty() || !unit.mcqs.isEmpty() || !unit.conceptChecks.isEmpty() ||
      !unit.terminologyTasks.isEmpty() || !unit.novelQuestions.isEmpty() ||
      (unit.mockExam && !unit.mockExam->sections.isEmpty()))
    return true;
  for (const char *key : {"questions", "reading_passages", "assessment_book_exercises"})
    if (bankjson::isList(unit.raw, key) && !unit.raw[key].empty()) return true;
  return bankjson::isObject(unit.raw, "reading_comprehension");
}

const BankGradeInfo &gradeForHubId(const QString &hubId) {
  for (const BankGradeInfo &grade : QuestionBankHubService::supportedGrades())
    if (grade.hubId == hubId) return grade;
  return QuestionBankHubService::supportedGrades().first();
}

// Mock exams pair with units by position; exercises by unit number.
Json unitWithAttachments(const Json &unit, qsizetype position, const Json &mockExams, const QList<Json> &exercises) {
  Json copy = unit;
  const int number = bankjson::number(unit, "unit_number", static_cast<int>(position + 1));
  if (!bankjson::present(copy, "mock_exam") && position < static_cast<qsizetype>(mockExams.size()) &&
      mockExams[position].is_object())
    copy["mock_exam"] = mockExams[position];
  if (!exercises.isEmpty()) {
    Json mine = Json::array();
    for (const Json &exercise : exercises) {
      const auto exerciseUnit = bankjson::number(exercise, {"unit_number"});
      if (exerciseUnit && *exerciseUnit == number) mine.push_back(exercise);
    }
    copy["assessment_book_exercises"] = mine;
  }
  return copy;
}

BankUnit bankUnitFromBuiltIn(const ModernUnitData &builtIn, const BankGradeInfo &grade) {
  static const QRegularExpression unitLabel(QStringLiteral("^Unit\\s+\\d+\\s*:\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
  BankUnit unit;
  unit.unitNumber = builtIn.unitNumber;
  unit.assignedChapter = builtIn.unitNumber;
  unit.title = QString(builtIn.unitTitleEn).remove(unitLabel);
  unit.titleAr = builtIn.unitTitleAr;
  for (const QString &part : builtIn.grammarTitle.split(QStringLiteral(u"•")))
    if (!part.trimmed().isEmpty()) unit.grammarFocus << part.trimmed();
  unit.chapterTitle =
      grade.novelTitle + QStringLiteral(" (Chapter ") + QString::number(builtIn.unitNumber) + QStringLiteral(")");
  unit.facts = QStringList{builtIn.grammarTitle};
  for (const QString &word : builtIn.vocabulary) {
    BankVocab vocab;
    vocab.word = word;
    vocab.partOfSpeech = QStringLiteral("vocabulary");
    unit.vocabulary << vocab;
  }
  return unit;
}

}  // namespace

QList<BankUnit> QuestionBankHubService::parseBank(const BankGradeInfo &grade) {
  const auto bytes = AssetBundle::load(grade.assetPath);
  if (!bytes) throw BankFormatError("missing " + grade.assetPath.toStdString());
  QString reason;
  const auto bank = json::parse(*bytes, &reason);
  if (!bank) throw BankFormatError("not JSON (" + reason.toStdString() + "): " + grade.assetPath.toStdString());
  if (!bank->is_object()) throw BankFormatError("top level is not an object: " + grade.assetPath.toStdString());

  const Json &units = bankjson::list(*bank, "units");
  const Json &mockExams = bankjson::list(*bank, "sample_mock_exams");
  const QList<Json> exercises = bookExercises(*bank);

  // Items that cannot be printed are left out one by one. A value the readers cannot read, or a
  // unit whose titles are not text, makes the whole bank unreadable.
  QList<BankUnit> out;
  for (qsizetype i = 0; i < static_cast<qsizetype>(units.size()); ++i) {
    const QString place = grade.hubId + QStringLiteral(" unit %1").arg(i + 1);
    const auto report = [&place](const QString &problem) {
      logProblem(QStringLiteral("loadUnitsForGrade"), place + QLatin1Char(' ') + problem);
    };
    if (!units[i].is_object()) {
      report(QStringLiteral("left out: not an object"));
      continue;
    }
    if (const auto problem = bankcheck::unitProblem(units[i]))
      throw BankFormatError((place + QLatin1Char(' ') + *problem).toStdString());
    const Json unit = bankcheck::withUsableItems(unitWithAttachments(units[i], i, mockExams, exercises), report);
    out << BankUnit::fromJson(unit);
  }
  return out;
}

QList<BankUnit> QuestionBankHubService::fallbackUnits(const BankGradeInfo &grade) {
  QList<BankUnit> out;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade.examEngineGradeId()))
    out << bankUnitFromBuiltIn(*unit, grade);
  return out;
}

QCoro::Task<QList<BankUnit>> QuestionBankHubService::loadUnitsForGrade(QString hubId) {
  scheduleTelling();
  auto cached = state().cache.constFind(hubId);
  if (cached != state().cache.constEnd()) co_return *cached;

  const BankGradeInfo &grade = gradeForHubId(hubId);
  QList<BankUnit> units;
  if (!grade.assetPath.isEmpty()) {
    try {
      units = parseBank(grade);
      if (units.isEmpty()) throw BankFormatError("no units in " + grade.assetPath.toStdString());
    } catch (const std::exception &e) {
      // An unreadable bank turns the whole grade to its built-in units, so a half-read bank
      // never shows; the user hears of it once.
      units.clear();
      qCWarning(lcCurriculum).noquote()
          << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("loadUnitsForGrade"))
          << grade.hubId + QStringLiteral(": ") + QString::fromStdString(e.what());
      tellFallback(grade);
    }
  }
  if (units.isEmpty()) units = fallbackUnits(grade);
  state().cache.insert(hubId, units);
  co_return units;
}

UnitList QuestionBankHubService::mergeGrade(const BankGradeInfo &grade, const QList<BankUnit> &units) {
  const UnitList builtIn = ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade.examEngineGradeId());
  // A bank unit takes the built-in items only of the built-in unit with its own number; one
  // without such a partner stands on its own, paired with an empty unit, so that no unit prints
  // another unit's items under its title, and with nothing of its own it is left out.
  const ModernUnitData none;
  UnitList merged;
  for (const BankUnit &unit : units) {
    const ModernUnitData *partner = &none;
    for (const UnitRef &candidate : builtIn) {
      if (candidate->unitNumber == unit.unitNumber) {
        partner = candidate.get();
        break;
      }
    }
    if (partner == &none && !hasItemsOfItsOwn(unit)) {
      logProblem(QStringLiteral("ensureExamBankMerged"),
                 grade.hubId + QStringLiteral(" unit %1 \"%2\" left out: no items of its own and no built-in unit %1")
                                   .arg(unit.unitNumber)
                                   .arg(unit.title));
      continue;
    }
    merged << buildModernUnitFromVerifiedBank(*partner, unit, grade);
  }
  return merged;
}

QCoro::Task<> QuestionBankHubService::ensureExamBankMerged() {
  if (state().merged && ComprehensiveCurriculumBank::isMergedWithJsonBanks()) co_return;
  for (const BankGradeInfo &grade : supportedGrades()) {
    if (grade.assetPath.isEmpty()) continue;
    const QList<BankUnit> units = co_await loadUnitsForGrade(grade.hubId);
    if (units.isEmpty()) continue;
    UnitList merged;
    try {
      merged = mergeGrade(grade, units);
    } catch (const std::exception &e) {
      // A bank value the merge cannot read costs that grade its JSON units, not the whole pass.
      qCWarning(lcCurriculum).noquote()
          << QStringLiteral("%1.%2 error:").arg(kService, QStringLiteral("ensureExamBankMerged"))
          << grade.hubId + QStringLiteral(": ") + QString::fromStdString(e.what());
      tellFallback(grade);
      merged = mergeGrade(grade, fallbackUnits(grade));
    }
    ComprehensiveCurriculumBank::registerMergedGradeUnits(grade.examEngineGradeId(), merged);
  }
  state().merged = true;
}

void QuestionBankHubService::resetForTesting() { state() = HubState(); }
