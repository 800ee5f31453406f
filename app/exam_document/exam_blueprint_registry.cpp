#include "exam_document/exam_blueprint_registry.h"

#include "exam_document/exam_header_data.h"
#include "exam_document/national_exam_blueprints.h"

namespace {

const QString kAdvancedSuffix = QStringLiteral("_adv");

QString advancedKeyFor(QString id) {
  id.remove(kAdvancedSuffix);
  if (id == u"primary4" || id == u"p4") return QStringLiteral("p4_adv");
  if (id == u"primary5" || id == u"p5") return QStringLiteral("p5_adv");
  if (id == u"primary6" || id == u"p6") return QStringLiteral("p6_adv");
  if (id == u"prep1") return QStringLiteral("prep1_adv");
  if (id == u"prep2") return QStringLiteral("prep2_adv");
  if (id == u"sec1") return QStringLiteral("sec1_adv");
  if (id == u"sec2" || id == u"sec2_gen" || id == u"sec2_bac") return QStringLiteral("sec2_adv");
  if (id == u"sec3") return QStringLiteral("sec3_adv");
  return QStringLiteral("prep3_adv");
}

QString nationalFallbackFor(const QString &id) {
  if (id == u"primary4") return QStringLiteral("p4");
  if (id == u"primary5") return QStringLiteral("p5");
  if (id == u"primary6") return QStringLiteral("p6");
  if (id == u"sec2" || id == u"sec2_bac") return QStringLiteral("sec2_gen");
  if (id.startsWith(u'p')) {
    if (id.contains(u'4')) return QStringLiteral("p4");
    if (id.contains(u'5')) return QStringLiteral("p5");
    return QStringLiteral("p6");
  }
  if (id.startsWith(u"sec")) return QStringLiteral("sec1");
  return QStringLiteral("prep1");
}

}  // namespace

const QMap<QString, ExamBlueprint> &ExamBlueprintRegistry::nationalBlueprints() {
  static const QMap<QString, ExamBlueprint> map = buildNationalExamBlueprints();
  return map;
}

const QMap<QString, ExamBlueprint> &ExamBlueprintRegistry::advancedBlueprints() {
  static const QMap<QString, ExamBlueprint> map = [] {
    const QList<ExamBlueprint> all = {
        buildAdvancedBlueprint(QStringLiteral("p4"), QStringLiteral(u"الصف الرابع الابتدائي"),
                               QStringLiteral("4th Primary"), false, QStringLiteral(u"المرحلة الابتدائية"),
                               QStringLiteral("2 Hours"), 40, 6, 80),
        buildAdvancedBlueprint(QStringLiteral("p5"), QStringLiteral(u"الصف الخامس الابتدائي"),
                               QStringLiteral("5th Primary"), false, QStringLiteral(u"المرحلة الابتدائية"),
                               QStringLiteral("2 Hours"), 40, 7, 90),
        buildAdvancedBlueprint(QStringLiteral("p6"), QStringLiteral(u"الصف السادس الابتدائي"),
                               QStringLiteral("6th Primary"), false, QStringLiteral(u"المرحلة الابتدائية"),
                               QStringLiteral("2 Hours"), 40, 7, 100),
        buildAdvancedBlueprint(QStringLiteral("prep1"), QStringLiteral(u"الصف الأول الإعدادي"),
                               QStringLiteral("1st Preparatory"), false, QStringLiteral(u"المرحلة الإعدادية"),
                               QStringLiteral("2.5 Hours"), 50, 8, 120),
        buildAdvancedBlueprint(QStringLiteral("prep2"), QStringLiteral(u"الصف الثاني الإعدادي"),
                               QStringLiteral("2nd Preparatory"), false, QStringLiteral(u"المرحلة الإعدادية"),
                               QStringLiteral("2.5 Hours"), 50, 8, 130),
        buildAdvancedBlueprint(QStringLiteral("prep3"), QStringLiteral(u"الصف الثالث الإعدادي"),
                               QStringLiteral("3rd Preparatory"), false, QStringLiteral(u"المرحلة الإعدادية"),
                               QStringLiteral("2.5 Hours"), 50, 9, 150),
        buildAdvancedBlueprint(QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي"),
                               QStringLiteral("1st Secondary"), true, QStringLiteral(u"المرحلة الثانوية"),
                               QStringLiteral("3 Hours"), 50, 10, 180),
        buildAdvancedBlueprint(QStringLiteral("sec2"), QStringLiteral(u"الصف الثاني الثانوي"),
                               QStringLiteral("2nd Secondary"), true, QStringLiteral(u"المرحلة الثانوية"),
                               QStringLiteral("3 Hours"), 50, 10, 190),
        buildAdvancedBlueprint(QStringLiteral("sec3"), QStringLiteral(u"الصف الثالث الثانوي"),
                               QStringLiteral("3rd Secondary"), true, QStringLiteral(u"المرحلة الثانوية"),
                               QStringLiteral("3 Hours"), 50, 11, 200),
    };
    QMap<QString, ExamBlueprint> out;
    for (const ExamBlueprint &b : all) out.insert(b.gradeId, b);
    return out;
  }();
  return map;
}

const ExamBlueprint &ExamBlueprintRegistry::getBlueprint(const QString &gradeId, bool isLanguageAdvanced) {
  const QString id = gradeId.toLower().trimmed();
  if (isLanguageAdvanced || id.endsWith(kAdvancedSuffix)) {
    const auto &advanced = advancedBlueprints();
    auto it = advanced.constFind(advancedKeyFor(id));
    if (it != advanced.constEnd()) return *it;
  }
  const auto &national = nationalBlueprints();
  auto it = national.constFind(id);
  if (it != national.constEnd()) return *it;
  return *national.constFind(nationalFallbackFor(id));
}

ExamBlueprint ExamBlueprintRegistry::buildAdvancedBlueprint(const QString &grade, const QString &gradeNameAr,
                                                            const QString &gradeNameEn, bool secondary,
                                                            const QString &stageNameAr, const QString &timeAllowed,
                                                            int totalMarks, int writingLines, int targetWords) {
  using QT = BlueprintQuestionType;
  const bool primary = grade == u"p4" || grade == u"p5" || grade == u"p6";
  // Marks of the shared questions: primary / preparatory / secondary.
  auto byStage = [&](int p, int prep, int sec) { return primary ? p : (secondary ? sec : prep); };
  const int items1 = primary ? 4 : 5;
  const int items4 = primary ? 5 : 6;
  const int items5 = primary ? 3 : 4;

  QList<QuestionBlueprint> qs;
  qs << QuestionBlueprint{1,
                          1,
                          QStringLiteral("1. Language Functions: Supply the missing parts in the following dialogue:"),
                          byStage(5, 5, 4),
                          QT::dialogue,
                          items1};
  qs << QuestionBlueprint{2,
                          1,
                          QStringLiteral("2. Vocabulary & Structure: Choose the correct word(s) in brackets:"),
                          10,
                          QT::mcq,
                          10,
                          {SubItemRule{10, BlueprintSubItemType::multipleChoice}}};
  qs << QuestionBlueprint{
      3,           1, QStringLiteral("3. Rewrite the following sentences using the word(s) in brackets:"), 5,
      QT::rewrite, 5, {SubItemRule{5, BlueprintSubItemType::rewriteWithBracket, {}, false, true, true}}};
  qs << QuestionBlueprint{
      4,
      2,
      QStringLiteral("4. Reading Comprehension: Read the following passage and answer the questions:"),
      byStage(8, 10, 9),
      QT::comprehensionPassage,
      items4};
  qs << QuestionBlueprint{5,
                          2,
                          primary ? QStringLiteral("5. The Reader (Story): Answer & comment on the following:")
                                  : QStringLiteral("5. Literature (Novel / Play & Poetry): Answer & comment:"),
                          byStage(6, 10, 8),
                          QT::story,
                          items5,
                          {SubItemRule{items5, BlueprintSubItemType::openQuestionWithLine, {}, false, false, true}}};
  const QString words = QString::number(targetWords);
  if (!secondary) {
    qs << QuestionBlueprint{
        6,
        2,
        QStringLiteral("6. Writing: Write a composition of about ") + words + QStringLiteral(" words on:"),
        primary ? 6 : 10,
        QT::writing,
        0,
        {},
        writingLines,
        targetWords};
  } else {
    qs << QuestionBlueprint{6,
                            3,
                            QStringLiteral("6. Translation (Translate into Arabic & Translate into English):"),
                            6,
                            QT::translation,
                            2,
                            {},
                            0,
                            0,
                            true};
    qs << QuestionBlueprint{
        7,
        3,
        QStringLiteral("7. Essay Writing: Write an essay of about ") + words + QStringLiteral(" words on:"),
        8,
        QT::writing,
        0,
        {},
        writingLines,
        targetWords};
  }
  return ExamBlueprint{grade + kAdvancedSuffix,
                       stageNameAr,
                       gradeNameAr + QStringLiteral(u" — المستوى الرفيع (مدارس اللغات)"),
                       gradeNameEn + QStringLiteral(" (Advanced Level)"),
                       defaultExamTerm(),
                       timeAllowed,
                       totalMarks,
                       qs,
                       secondary};
}
