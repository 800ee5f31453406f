#include "bank_expectations.h"

namespace expected_sec2_gen {

ListeningExpectation set(int unit, int falseAt) {
  const QString scope = unit == 6 ? QStringLiteral(u"Units 1–6") : QStringLiteral("Unit %1").arg(unit);
  return {{}, QStringLiteral("(Sec 2 General - %1)").arg(scope), {}, QStringLiteral("(Unit %1)").arg(unit), 1, falseAt};
}

UnitExpectation unit(int number, const char *titleEn, const char *titleAr, const char *grammar, int vocabulary,
                     int mcqs, int falseAt) {
  UnitExpectation u;
  u.titleEn = QString::fromUtf8(titleEn);
  u.titleAr = QString::fromUtf8(titleAr);
  u.grammar = QString::fromUtf8(grammar);
  u.vocabulary = vocabulary;
  u.listening = {set(number, falseAt)};
  u.mcqs = mcqs;
  u.boxFill = {{{}, QStringLiteral(u"نموذج 1: "), BoxForm::gaps, 5, 5, BoxOrder::differs, {}}};
  u.novelPrefixes = QStringList(4, QStringLiteral("[Around the World in 80 Days] "));
  u.writingTitleStart = QStringLiteral("An Essay (180 words): ");
  u.mrqPairs = QList<QPair<int, int>>(4, {0, 2});
  return u;
}

}  // namespace expected_sec2_gen

GradeExpectation sec2GeneralExpectation() {
  using namespace expected_sec2_gen;
  GradeExpectation g;
  g.gradeId = QStringLiteral("sec2_gen");
  g.gradeNameAr = QStringLiteral(u"الصف الثاني الثانوي العام");
  g.curriculumTitle = QStringLiteral(u"Secondary 2 General (تانية ثانوي عام)");
  g.mrqKindsBalanced = false;
  g.lastPassageMcqAsksTitle = true;
  // Each reading runs to about 140 to 150 words.
  g.passageWordsMin = 140;
  g.passageWordsMax = 150;

  UnitExpectation u = unit(
      1, "Unit 1: Building Bridges & Global Partnerships",
      "الوحدة الأولى: الشراكات الدولية والتكامل الأفريقي + Around the World in 80 Days",
      "Dynamic vs Stative Verbs in Present Continuous (is being / tastes / is weighing / think vs am thinking) • Present Continuous Passive (is/are being + P.P.)",
      25, 13, 1);
  u.mcqsWithTwoGaps = {5};
  g.units << u;

  u = unit(
      2, "Unit 2: Innovation, Startups & Sustainable Farming",
      "الوحدة الثانية: ريادة الأعمال والابتكار والزراعة المستدامة + Around the World in 80 Days",
      "Past Perfect Simple & Continuous (had + P.P. / had been + V-ing) • Inversion (No sooner... than / Hardly... when) • Participle Clauses (Having + P.P. / Having been + P.P.) • Unreal Past (I wish I had + P.P.)",
      22, 14, 1);
  u.mcqsWithoutGap = {13};
  u.boxFill[0].order = BoxOrder::sameAsGaps;
  u.bracketsStartingWith = {4};
  u.mrqPairs[3] = {1, 2};
  g.units << u;

  u = unit(
      3, "Unit 3: Sustainable Development & Egypt Vision 2030",
      "الوحدة الثالثة: التنمية المستدامة ورؤية مصر 2030 + Around the World in 80 Days",
      "Adjectives & Adverbs • Comparatives & Superlatives (as...as / much more... than / the most... / The more..., the more...)",
      14, 12, 2);
  u.mcqsWithoutGap = {11};
  g.units << u;

  u = unit(
      4, "Unit 4: Media Literacy, AI & Future Perspectives",
      "الوحدة الرابعة: الإعلام الرقمي والذكاء الاصطناعي وأزمنة المستقبل + Around the World in 80 Days",
      "Future Forms: (will + inf / be going to / Present Continuous for arrangements / Present Simple for timetables / Future Continuous / Future Perfect)",
      15, 12, 2);
  u.mcqsWithoutGap = {10, 11};
  g.units << u;

  u = unit(
      5, "Unit 5: Future Careers & Financial Independence",
      "الوحدة الخامسة: مهن المستقبل والاستقلال المالي وعبارات الوصل + Around the World in 80 Days",
      "Relative Clauses (who / whom / which / that / whose / where / when) • Omission of Relative Pronouns & Reduced Relative Clauses",
      15, 12, 2);
  u.mcqsWithoutGap = {11};
  u.bracketsOmitting = {2};
  u.bracketsStartingWith = {4};
  g.units << u;

  u = unit(
      6, "Unit 6: Global Challenges & Comprehensive Review",
      "الوحدة السادسة: التحديات العالمية والصحة العامة والمراجعة الشاملة + Around the World in 80 Days",
      "Comprehensive Grammar Review: Dynamic/Stative Verbs • Past Perfect & Inversion • Passive Voice • Conditionals • Relative Clauses",
      14, 12, 3);
  u.mcqsWithoutGap = {11};
  g.units << u;
  return g;
}
