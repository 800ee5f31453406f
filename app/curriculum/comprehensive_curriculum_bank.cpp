#include "curriculum/comprehensive_curriculum_bank.h"

#include "preparatory_banks/prep_stage_bank.h"
#include "primary_banks/primary_connect_bank.h"
#include "primary_banks/primary_upper_bank.h"
#include "secondary_banks/sec3_bank.h"
#include "secondary_banks/sec_baccalaureate_bank.h"
#include "secondary_banks/sec_general_bank.h"

namespace {

std::optional<UnitList> &testBaseUnits() {
  static std::optional<UnitList> units;
  return units;
}

void appendWhere(UnitList &out, const UnitList &from, std::initializer_list<const char *> grades) {
  for (const UnitRef &unit : from) {
    for (const char *grade : grades) {
      if (unit && unit->gradeId == QLatin1String(grade)) {
        out << unit;
        break;
      }
    }
  }
}

UnitList unitsOfGrade(const UnitList &units, const QString &grade) {
  UnitList out;
  for (const UnitRef &unit : units)
    if (unit && unit->gradeId == grade) out << unit;
  return out;
}

}  // namespace

const QList<GradeCatalogEntry> &ComprehensiveCurriculumBank::gradeCatalog() {
  static const QList<GradeCatalogEntry> catalog = {
      {QStringLiteral("p4"), QStringLiteral(u"الصف الرابع الابتدائي — 4th Primary (English 4)"),
       QStringLiteral("4th Primary (English 4)"), QStringLiteral(u"المرحلة الابتدائية"),
       QStringLiteral(u"مواصفات الرابع الابتدائي 2026/2027 (30 درجة • 7 أسئلة • فقرة 4 جمل / 20 كلمة)")},
      {QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي — 5th Primary (English 5)"),
       QStringLiteral("5th Primary (English 5)"), QStringLiteral(u"المرحلة الابتدائية"),
       QStringLiteral(u"مواصفات الخامس الابتدائي 2026/2027 (30 درجة • 8 أسئلة • سؤال الأقواس نقطتان • نص 40 كلمة)")},
      {QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي — 6th Primary (English 6)"),
       QStringLiteral("6th Primary (English 6)"), QStringLiteral(u"المرحلة الابتدائية"),
       QStringLiteral(
           u"مواصفات السادس الابتدائي 2026/2027 (30 درجة • 8 أسئلة • سؤال الأقواس نقطتان • نص 60 كلمة بعنصرين)")},
      {QStringLiteral("prep1"), QStringLiteral(u"الصف الأول الإعدادي — 1st Preparatory (English 7)"),
       QStringLiteral("1st Preparatory (English 7)"), QStringLiteral(u"المرحلة الإعدادية"),
       QStringLiteral(u"مواصفات الأول الإعدادي 2026/2027 (30 درجة • استماع 3 جمل إكمال بكلمة واحدة • محادثة • قصة "
                      u"The Magic Classroom • نص 90 كلمة)")},
      {QStringLiteral("prep2"), QStringLiteral(u"الصف الثاني الإعدادي — 2nd Preparatory (English 8)"),
       QStringLiteral("2nd Preparatory (English 8)"), QStringLiteral(u"المرحلة الإعدادية"),
       QStringLiteral(u"مواصفات الثاني الإعدادي 2026/2027 (30 درجة • استماع 3 أسئلة مفتوحة • محادثة • قصة The "
                      u"Adventure of the Hidden Island • نص 100 كلمة)")},
      {QStringLiteral("prep3"), QStringLiteral(u"الصف الثالث الإعدادي — 3rd Preparatory (English 9)"),
       QStringLiteral("3rd Preparatory (English 9)"), QStringLiteral(u"المرحلة الإعدادية"),
       QStringLiteral(u"مواصفات الشهادة الإعدادية 2026/2027 (30 درجة • محادثة 4 فراغات • Rewrite & Brackets • قصة "
                      u"The School Garden Project • نص 110 كلمة)")},
      {QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي العام — 1st Secondary (General)"),
       QStringLiteral("1st Year Secondary (General)"), QStringLiteral(u"المرحلة الثانوية"),
       QStringLiteral(u"مواصفات الأول الثانوي 2026/2027 (30 درجة • 2 MRQ من 5 • 12 MCQ • قطعة 7 اختيارات • ترجمة "
                      u"تحريرية اتجاهين • رواية 3 أسئلة • 3 Rewrite • مقال 150 كلمة)")},
      {QStringLiteral("sec2_bac"),
       QStringLiteral(u"الصف الثاني الثانوي (البكالوريا المصرية) — 2nd Secondary (Baccalaureate)"),
       QStringLiteral("2nd Year Secondary (Egyptian Baccalaureate)"), QStringLiteral(u"المرحلة الثانوية"),
       QStringLiteral(u"مواصفات الثاني الثانوي (عام وبكالوريا) 2026/2027 (30 درجة • 2 MRQ من 5 • 12 MCQ • قطعة 7 "
                      u"اختيارات • ترجمة تحريرية اتجاهين • رواية 3 أسئلة • 3 Rewrite • مقال 180 كلمة)")},
      {QStringLiteral("sec3"), QStringLiteral(u"الصف الثالث الثانوي العام — 3rd Secondary (Thanaweya Amma)"),
       QStringLiteral("3rd Year Secondary (General Certificate)"), QStringLiteral(u"المرحلة الثانوية"),
       QStringLiteral(
           u"مواصفات الثانوية العامة 2026/2027 (60 درجة • رواية The Count of Monte Cristo • ترجمة • مقال تحليلي)")},
  };
  return catalog;
}

QString ComprehensiveCurriculumBank::normalizeGradeId(const QString &grade) {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("m1"), QStringLiteral("prep1")},
      {QStringLiteral("prep1"), QStringLiteral("prep1")},
      {QStringLiteral("m2"), QStringLiteral("prep2")},
      {QStringLiteral("prep2"), QStringLiteral("prep2")},
      {QStringLiteral("m3"), QStringLiteral("prep3")},
      {QStringLiteral("prep3"), QStringLiteral("prep3")},
      {QStringLiteral("s1"), QStringLiteral("sec1")},
      {QStringLiteral("sec1"), QStringLiteral("sec1")},
      {QStringLiteral("s2"), QStringLiteral("sec2_bac")},
      {QStringLiteral("sec2"), QStringLiteral("sec2_bac")},
      {QStringLiteral("sec2_gen"), QStringLiteral("sec2_bac")},
      {QStringLiteral("sec2_bac"), QStringLiteral("sec2_bac")},
      {QStringLiteral("bac"), QStringLiteral("sec2_bac")},
      {QStringLiteral("s3"), QStringLiteral("sec3")},
      {QStringLiteral("sec3"), QStringLiteral("sec3")},
      {QStringLiteral("p5"), QStringLiteral("p5")},
      {QStringLiteral("primary5"), QStringLiteral("p5")},
      {QStringLiteral("p6"), QStringLiteral("p6")},
      {QStringLiteral("primary6"), QStringLiteral("p6")},
      {QStringLiteral("p4"), QStringLiteral("p4")},
      {QStringLiteral("primary4"), QStringLiteral("p4")},
  };
  return aliases.value(grade.trimmed().toLower(), QStringLiteral("p6"));
}

QString ComprehensiveCurriculumBank::getEnglishGradeHeader(const QString &grade) {
  const QString id = normalizeGradeId(grade);
  for (const GradeCatalogEntry &entry : gradeCatalog())
    if (entry.id == id && !entry.nameEn.isEmpty()) return entry.nameEn;
  return QStringLiteral("6th Primary (English 6)");
}

UnitList ComprehensiveCurriculumBank::baseUnits() {
  if (testBaseUnits()) return *testBaseUnits();
  UnitList out;
  appendWhere(out, PrimaryConnectBank::english4Units(), {"p4"});
  appendWhere(out, PrimaryUpperBank::units(), {"p5", "p6"});
  out << PrepStageBank::units();
  // The general bank also builds the second-year general track; that track is served by the
  // baccalaureate units, so only its first-year units are taken.
  appendWhere(out, SecGeneralBank::units(), {"sec1"});
  out << SecBaccalaureateBank::baccalaureateUnits();
  out << Sec3Bank::sec3Units();
  return out;
}

UnitList ComprehensiveCurriculumBank::getBaseUnitsForGrade(const QString &grade) {
  const UnitList all = baseUnits();
  UnitList units = unitsOfGrade(all, normalizeGradeId(grade));
  return units.isEmpty() ? unitsOfGrade(all, QStringLiteral("p6")) : units;
}

UnitList ComprehensiveCurriculumBank::getUnitsForGrade(const QString &grade) {
  const UnitList merged = mergedUnitsByGrade().value(normalizeGradeId(grade));
  return merged.isEmpty() ? getBaseUnitsForGrade(grade) : merged;
}

namespace {
UnitRef unitNumbered(const UnitList &units, const QString &grade, int unitNumber) {
  for (const UnitRef &unit : units)
    if (unit->unitNumber == unitNumber) return unit;
  if (!units.isEmpty()) return units.first();
  ModernUnitData placeholder;
  placeholder.gradeId = grade;
  placeholder.unitNumber = unitNumber;
  return std::make_shared<const ModernUnitData>(std::move(placeholder));
}
}  // namespace

UnitRef ComprehensiveCurriculumBank::findUnit(const QString &grade, int unitNumber) {
  return unitNumbered(getUnitsForGrade(grade), normalizeGradeId(grade), unitNumber);
}

UnitRef ComprehensiveCurriculumBank::findBaseUnit(const QString &grade, int unitNumber) {
  return unitNumbered(getBaseUnitsForGrade(grade), normalizeGradeId(grade), unitNumber);
}

UnitList ComprehensiveCurriculumBank::allUnits() {
  UnitList base = baseUnits();
  if (mergedUnitsByGrade().isEmpty()) return base;
  UnitList out;
  for (const GradeCatalogEntry &entry : gradeCatalog()) {
    auto merged = mergedUnitsByGrade().constFind(entry.id);
    out << (merged != mergedUnitsByGrade().constEnd() ? *merged : unitsOfGrade(base, entry.id));
  }
  return out;
}

bool ComprehensiveCurriculumBank::isMergedWithJsonBanks() { return !mergedUnitsByGrade().isEmpty(); }

void ComprehensiveCurriculumBank::registerMergedGradeUnits(const QString &grade, const UnitList &units) {
  if (units.isEmpty()) return;
  mergedUnitsByGrade().insert(normalizeGradeId(grade), units);
}

QHash<QString, UnitList> &ComprehensiveCurriculumBank::mergedUnitsByGrade() {
  static QHash<QString, UnitList> table;
  return table;
}

void ComprehensiveCurriculumBank::setBaseUnitsForTesting(const std::optional<UnitList> &units) {
  testBaseUnits() = units;
}

void ComprehensiveCurriculumBank::resetForTesting() {
  testBaseUnits().reset();
  mergedUnitsByGrade().clear();
}
