#include "curriculum/question_bank_hub_service.h"

#include <QHash>
#include <QRegularExpression>

#include "curriculum/bank_json.h"
#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/asset_bundle.h"
#include "platform/log.h"

namespace {

const QString kService = QStringLiteral("QuestionBankHubService");

struct HubState {
  QHash<QString, QList<BankUnit>> cache;
  bool merged = false;
};

HubState &state() {
  static HubState s;
  return s;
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
  unit.chapterTitle = grade.novelTitle + QStringLiteral(" (Chapter ") + QString::number(builtIn.unitNumber) +
                      QStringLiteral(")");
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

QList<BankUnit> QuestionBankHubService::_parseBank(const BankGradeInfo &grade) {
  const auto bytes = AssetBundle::load(grade.assetPath);
  if (!bytes) throw BankFormatError("missing " + grade.assetPath.toStdString());
  const auto bank = json::parse(*bytes);
  if (!bank) throw BankFormatError("not JSON: " + grade.assetPath.toStdString());
  if (!bank->is_object()) throw BankFormatError("top level is not an object: " + grade.assetPath.toStdString());

  const Json &units = bankjson::list(*bank, "units");
  const Json &mockExams = bankjson::list(*bank, "sample_mock_exams");
  QList<Json> exercises;
  if (const Json *book = bankjson::object(*bank, "assessment_book"))
    for (const Json &exercise : bankjson::list(*book, "exercises"))
      if (exercise.is_object()) exercises << exercise;

  QList<BankUnit> out;
  for (qsizetype i = 0; i < static_cast<qsizetype>(units.size()); ++i)
    if (units[i].is_object()) out << BankUnit::fromJson(unitWithAttachments(units[i], i, mockExams, exercises));
  return out;
}

QList<BankUnit> QuestionBankHubService::_fallbackUnits(const BankGradeInfo &grade) {
  QList<BankUnit> out;
  for (const UnitRef &unit : ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade.examEngineGradeId()))
    out << bankUnitFromBuiltIn(*unit, grade);
  return out;
}

QCoro::Task<QList<BankUnit>> QuestionBankHubService::loadUnitsForGrade(QString hubId) {
  auto cached = state().cache.constFind(hubId);
  if (cached != state().cache.constEnd()) co_return *cached;

  const BankGradeInfo &grade = gradeForHubId(hubId);
  QList<BankUnit> units;
  if (!grade.assetPath.isEmpty()) {
    try {
      units = _parseBank(grade);
      if (units.isEmpty()) throw BankFormatError("no units in " + grade.assetPath.toStdString());
    } catch (const std::exception &e) {
      // One bad unit turns the whole grade to its built-in units, so a half-read bank never shows.
      units.clear();
      logging::error(kService, QStringLiteral("loadUnitsForGrade"), QString::fromStdString(e.what()));
    }
  }
  if (units.isEmpty()) units = _fallbackUnits(grade);
  state().cache.insert(hubId, units);
  co_return units;
}

UnitList QuestionBankHubService::_mergeGrade(const BankGradeInfo &grade, const QList<BankUnit> &units) {
  const UnitList builtIn = ComprehensiveCurriculumBank::getBaseUnitsForGrade(grade.examEngineGradeId());
  // Without any built-in content the bank units stand on their own, paired with an empty unit.
  const ModernUnitData none;
  UnitList merged;
  for (const BankUnit &unit : units) {
    const ModernUnitData *partner = builtIn.isEmpty() ? &none : builtIn.first().get();
    for (const UnitRef &candidate : builtIn) {
      if (candidate->unitNumber == unit.unitNumber) {
        partner = candidate.get();
        break;
      }
    }
    merged << _buildModernUnitFromVerifiedBank(*partner, unit, grade);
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
      merged = _mergeGrade(grade, units);
    } catch (const std::exception &e) {
      // A bank value the merge cannot read costs that grade its JSON units, not the whole pass.
      logging::error(kService, QStringLiteral("ensureExamBankMerged"),
                     grade.hubId + QStringLiteral(": ") + QString::fromStdString(e.what()));
      merged = _mergeGrade(grade, _fallbackUnits(grade));
    }
    ComprehensiveCurriculumBank::registerMergedGradeUnits(grade.examEngineGradeId(), merged);
  }
  state().merged = true;
}

void QuestionBankHubService::resetForTesting() { state() = HubState(); }
