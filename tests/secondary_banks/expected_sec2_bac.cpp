#include "bank_expectations.h"

namespace expected_sec2_bac {

QStringList chapters(std::initializer_list<const char *> list) {
  QStringList out;
  for (const char *c : list) out << QStringLiteral("[The Lost World Ch %1] ").arg(QString::fromUtf8(c));
  return out;
}

ListeningExpectation set(const char *name, const char *material, int falseCount = 1) {
  return {QString::fromUtf8(name), {}, QString::fromUtf8(material), {}, falseCount, -1};
}

BoxFillExpectation box(const char *name, BoxForm form, BoxOrder order = BoxOrder::differs) {
  return {QString::fromUtf8(name), {}, form, 5, 5, order, {}};
}

const QList<QPair<int, int>> kFirstAndThird(4, {0, 2});

}  // namespace expected_sec2_bac

GradeExpectation sec2BaccalaureateExpectation() {
  using namespace expected_sec2_bac;
  GradeExpectation g;
  g.gradeId = QStringLiteral("sec2_bac");
  g.gradeNameAr = QStringLiteral(u"الصف الثاني الثانوي (بكالوريا)");
  g.curriculumTitle = QStringLiteral(u"Egyptian Baccalaureate 2nd Year (تانية بكالوريا)");

  UnitExpectation u;
  u.titleEn = QStringLiteral("Unit 1: Living Well in a Complex World");
  u.titleAr = QStringLiteral(u"الوحدة الأولى: الحياة المتوازنة في عالم معقد + The Lost World (Ch 1-2)");
  u.grammar = QStringLiteral(
      u"Participle Clauses (-ing / P.P. / Having been + P.P.) • Relative Clauses • Conditionals (Types 1, 2, 3) • Novel: The Lost World (Ch 1-2)");
  u.vocabulary = 22;
  u.listening = {set("Concept Verification 1: Persuasive Techniques & Social Media Bias",
                     "Case-Study & Persuasive Language Analysis (Unit 1 Lessons 1–2)", 2),
                 set("Concept Verification 2: Agency, Resilience & Mental Health",
                     "Shared Responsibility & Well-Being (Unit 1 Lessons 3–4)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {7, 11};
  u.boxFill = {box("نموذج 1: استبدال المصطلحات (Find & Replace - Unit 1)", BoxForm::findReplace),
               box("نموذج 2: المسؤولية المشتركة والصحة النفسية", BoxForm::gaps)};
  u.passageTitle = QStringLiteral("Case-Study Passage: Digital Feeds and Adolescent Well-Being");
  u.novelPrefixes = chapters({"1", "2", "1-2", "2"});
  u.writingTitleStart = QStringLiteral(u"An Analytical Essay (150–180 words): ");
  u.mrqPairs = {{1, 2}, {1, 3}, {1, 2}, {0, 2}};
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 2: Leisure Time");
  u.titleAr = QStringLiteral(u"الوحدة الثانية: وقت الفراغ + The Lost World (Ch 2)");
  u.grammar = QStringLiteral(
      u"Verb + -ing (Gerund) vs to + Infinitive • Narrative Past Tenses (Past Simple, Past Continuous, Past Perfect) • Novel: The Lost World (Ch 3-4)");
  u.vocabulary = 18;
  u.listening = {set("Concept Verification 1: Mindful Leisure & Creative Flow",
                     "Creative Arts & Screen Dependence (Unit 2 Lessons 1–2)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {7, 11};
  u.boxFill = {box("نموذج 1: استبدال المصطلحات (Find & Replace - Unit 2)", BoxForm::findReplace)};
  u.passageTitle = QStringLiteral("Passage 1: Creative Arts and Sports as Authentic Leisure");
  u.novelPrefixes = chapters({"3", "4", "3", "4"});
  u.writingTitleStart = QStringLiteral(u"An Analytical Essay / Diary Reflection (150–180 words): ");
  u.mrqPairs = {{0, 2}, {0, 2}, {0, 3}, {0, 2}};
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 3: Echoes of the Past");
  u.titleAr = QStringLiteral(u"الوحدة الثالثة: أصداء الماضي والمتاحف والتوثيق الرقمي + The Lost World (Ch 5-6)");
  u.grammar = QStringLiteral(
      u"Prepositional Phrases of Time & Place • Concession Connectors (Although, Despite, In spite of, However, On the other hand) • Novel: The Lost World (Ch 5-6)");
  u.vocabulary = 24;
  u.listening = {set("Concept Verification 1: Museums as Storytellers & Viral History",
                     "Sites of Memory & Media Literacy (Unit 3 Lessons 1–4)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {7, 11};
  u.boxFill = {box("نموذج 1: المتحف كراوٍ للتاريخ والتوثيق الرقمي", BoxForm::gaps)};
  u.passageTitle = QStringLiteral("Passage 1: Preserving Heritage in the Age of Viral Media");
  u.novelPrefixes = chapters({"5", "6", "5", "6"});
  u.writingTitleStart = QStringLiteral(u"A Discursive Essay (150–180 words): ");
  u.mrqPairs = kFirstAndThird;
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 4: The Power of Choice");
  u.titleAr = QStringLiteral(u"الوحدة الرابعة: قوة الاختيار وثقافة الاستهلاك + The Lost World (Ch 7-8)");
  u.grammar = QStringLiteral(
      u"Fronting to Emphasize Cause (As a result of / Due to...) • Present Perfect Active & Passive • Negative Inversion (Only after... did...) • Novel: The Lost World (Ch 7-8)");
  u.vocabulary = 18;
  u.listening = {set("Concept Verification 1: Consumer Psychology & Sales Culture",
                     "Food Waste, Brand Loyalty & Black Friday Tactics (Unit 4 Lessons 1–4)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {7, 11};
  u.boxFill = {box("نموذج 1: سيكولوجية التخفيضات والشراء الاندفاعي", BoxForm::gaps)};
  u.passageTitle = QStringLiteral("Passage 1: Beyond the Brand and the Countdown Clock");
  u.bracketsStartingWith = {3};
  u.novelPrefixes = chapters({"7", "8", "7", "8"});
  u.writingTitleStart = QStringLiteral(u"A Formal Report / Opinion Article (150–180 words): ");
  u.mrqPairs = kFirstAndThird;
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 5: The Greenhouse Effect");
  u.titleAr = QStringLiteral(u"الوحدة الخامسة: ظاهرة الاحتباس الحراري + The Lost World (Ch 5)");
  u.grammar = QStringLiteral(
      u"Cause-and-Effect Connectors (Because/Since, due to/owing to, therefore/consequently) • Modals of Possibility, Recommendation & Necessity • Adverbs of Degree & Frequency • Novel: The Lost World (Ch 9-10)");
  u.vocabulary = 18;
  u.listening = {set("Concept Verification 1: Climate Science & Renewable Energy in Egypt",
                     "The Climate Crisis & Benban Solar Park (Unit 5 Lessons 1–4)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {7, 11, 12};
  u.boxFill = {box("نموذج 1: أزمة المناخ والطاقة المتجددة في مصر", BoxForm::gaps, BoxOrder::sameAsGaps)};
  u.passageTitle = QStringLiteral("Passage 1: Powering a Sustainable Future in Egypt");
  u.bracketsStartingWith = {3};
  u.novelPrefixes = chapters({"9", "10", "9", "10"});
  u.writingTitleStart = QStringLiteral(u"An Argumentative Essay / Eco-Project Proposal (150–180 words): ");
  u.mrqPairs = kFirstAndThird;
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral(u"Unit 6: Integrated Review (Units 1–5 & The Lost World)");
  u.titleAr =
      QStringLiteral(u"الوحدة السادسة: المراجعة النهائية الشاملة للبكالوريا المصرية (Units 1–5 + The Lost World)");
  u.grammar = QStringLiteral(
      u"Participle & Relative Clauses • Conditionals • Gerund vs Infinitive • Narrative Past Tenses • Concession & Cause/Effect Connectors • Present Perfect & Inversion • Novel: The Lost World (Ch 1–10)");
  u.vocabulary = 16;
  u.vocabularyFromEarlierUnits = 14;
  u.listening = {set("Comprehensive Verification: Media, Heritage, Choice & Sustainability",
                     "Integrated Case-Study Verification (Egyptian Baccalaureate Final Review)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {6, 11};
  u.boxFill = {box("نموذج 1: مراجعة مصطلحات البكالوريا الشاملة (Find & Replace)", BoxForm::gaps)};
  u.passageTitle = QStringLiteral("Integrated Case-Study: Navigating the Modern World Wisely");
  u.novelPrefixes = chapters({"1–10", "1–10", "1–10", "1–10"});
  u.writingTitleStart = QStringLiteral(u"A Comprehensive Discursive / Analytical Essay (150–180 words): ");
  u.guiding = 3;
  u.mrqPairs = kFirstAndThird;
  g.units << u;
  return g;
}
