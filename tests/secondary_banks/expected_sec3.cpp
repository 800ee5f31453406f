#include "bank_expectations.h"

namespace expected_sec3 {

const QStringList kNovel(2, QStringLiteral("[The Count of Monte Cristo] "));
const QStringList kBothTranslations{QStringLiteral("Arabic"), QStringLiteral("English")};

ListeningExpectation set(const char *name, const char *material) {
  return {QString::fromUtf8(name), {}, QString::fromUtf8(material), {}, 1, -1};
}

BoxFillExpectation box(const char *name) {
  return {QString::fromUtf8(name), {}, BoxForm::gaps, 5, 5, BoxOrder::differs, {}};
}

UnitExpectation unit(const char *titleEn, const char *titleAr, const char *grammar, int vocabulary) {
  UnitExpectation u;
  u.titleEn = QString::fromUtf8(titleEn);
  u.titleAr = QString::fromUtf8(titleAr);
  u.grammar = QString::fromUtf8(grammar);
  u.vocabulary = vocabulary;
  u.passageMcqs = 2;
  u.passageOpen = 2;
  u.brackets = 4;
  u.novelPrefixes = kNovel;
  u.translations = 0;
  u.translationMcqTail = kBothTranslations;
  return u;
}

}  // namespace expected_sec3

GradeExpectation sec3Expectation() {
  using namespace expected_sec3;
  GradeExpectation g;
  g.gradeId = QStringLiteral("sec3");
  g.gradeNameAr = QStringLiteral(u"الصف الثالث الثانوي العام");
  g.curriculumTitle = QStringLiteral(u"Secondary 3 General (تالتة ثانوي عام 2027)");
  g.brackets = BracketForm::correction;
  g.passageParagraphs = 2;
  g.sampleParagraphs = 1;
  g.gaplessMcqStart = QStringLiteral("Which of the following");
  g.mrqKindsBalanced = false;
  g.writingTopicQuoted = true;

  UnitExpectation u = unit(
      "Unit 1: Inside the World of Care", "الوحدة الأولى: عالم الرعاية الصحية والطوارئ + The Count of Monte Cristo",
      "Present Perfect Simple vs Present Perfect Continuous • Past Simple vs Present Perfect • Novel: The Count of Monte Cristo (Ch 1)",
      16);
  u.listening = {set("Idioms, Synonyms & Writing Skills Check (Sec 3 - Unit 1)",
                     "Objective 1-Mark Vocabulary, Idioms & Structure Check (Unit 1)")};
  u.mcqs = 12;
  u.mcqsWithoutGap = {10, 11};
  u.boxFill = {box("نموذج 1: مصطلحات الرعاية الصحية والأسنان (Unit 1 Mastery)")};
  u.passageTitle = QStringLiteral("Passage 1: Oral Hygiene and Systemic Health");
  u.writingTitleStart = QStringLiteral("An Essay / Paragraph of at least SIX (6) lines: ");
  g.units << u;

  u = unit(
      "Unit 2: The Power of Machines", "الوحدة الثانية: قوة الآلات والتكنولوجيا الحديثة + The Count of Monte Cristo",
      "Reported Speech: Statements, Orders, Requests & Warnings (told / ordered / warned / begged / pretended) • Novel: The Count of Monte Cristo (Ch 2)",
      14);
  u.listening = {
      set("Technology Idioms & Reported Speech Check (Sec 3 - Unit 2)", "Objective 1-Mark & 2-Mark Mastery (Unit 2)")};
  u.mcqs = 11;
  u.mcqsWithoutGap = {9, 10};
  u.boxFill = {box("نموذج 1: الطاقة المتجددة وتحديث الصناعة (Unit 2 Mastery)")};
  u.passageTitle = QStringLiteral("Passage 1: Renewable Energy and the Future of Industry");
  u.writingTitleStart = QStringLiteral("An Argumentative / Expository Paragraph of at least SIX (6) lines: ");
  g.units << u;

  u = unit(
      "Unit 3: Protect Nature, Protect Future",
      "الوحدة الثالثة: حماية الطبيعة والمستقبل والاستنتاج في الماضي + The Count of Monte Cristo",
      "Past Modals of Deduction & Regret (must have + P.P. / can't have + P.P. / might have + P.P. / should have + P.P. / shouldn't have + P.P.) • Novel: The Count of Monte Cristo (Ch 3)",
      15);
  u.listening = {
      set("Nature Idioms & Past Modals Check (Sec 3 - Unit 3)", "Objective 1-Mark & 2-Mark Mastery (Unit 3)")};
  u.mcqs = 11;
  u.mcqsWithoutGap = {8, 9, 10};
  u.boxFill = {box("نموذج 1: حماية التنوع البيولوجي ومواجهة الانقراض (Unit 3 Mastery)")};
  u.passageTitle = QStringLiteral("Passage 1: Balancing AI Potential with Ethical and Environmental Responsibility");
  u.writingTitleStart = QStringLiteral("A Concluding / Persuasive Paragraph of SIX (6) lines: ");
  g.units << u;

  u = unit(
      "Unit 4: Marine Life", "الوحدة الرابعة: الحياة البحرية والصفات المركبة + The Count of Monte Cristo",
      "Compound Adjectives (four-wheel-drive / far-reaching / left-handed / five-page / six-year-old vs six-year-olds / best-educated / air-conditioned) • So vs Such • Novel: The Count of Monte Cristo (Ch 4)",
      15);
  u.listening = {
      set("Marine Idioms & Compound Adjectives Check (Sec 3 - Unit 4)", "Objective 1-Mark & 2-Mark Mastery (Unit 4)")};
  u.mcqs = 9;
  u.mcqsWithoutGap = {6, 7, 8};
  u.translationMcqTail = {QStringLiteral("English")};
  u.boxFill = {box("نموذج 1: حماية الشعاب المرجانية والبيئة البحرية (Unit 4 Mastery)")};
  u.passageTitle = QStringLiteral("Passage 1: Exploring Unknown Marine Worlds Responsibly");
  u.writingTitleStart = QStringLiteral("A Narrative / Reflective Paragraph of SIX (6) lines: ");
  g.units << u;

  u = unit(
      "Unit 5: From Muscles to Mindset",
      "الوحدة الخامسة: من القوة البدنية إلى عقلية الإنجاز والسببية + The Count of Monte Cristo",
      "Causative Verbs: Active & Passive (have/get + object + P.P. • have + person + inf • get + person + to inf • make/let + person + inf) • Novel: The Count of Monte Cristo (Ch 5)",
      13);
  u.listening = {
      set("Mindset Idioms & Causative Verbs Check (Sec 3 - Unit 5)", "Objective 1-Mark & 2-Mark Mastery (Unit 5)")};
  u.mcqs = 11;
  u.mcqsWithoutGap = {8, 9, 10};
  u.boxFill = {box("نموذج 1: عقلية النجاح والعمل الحر والطب عن بُعد (Unit 5 Mastery)")};
  u.passageTitle = QStringLiteral(u"Passage 1: Technology in Classrooms – Enhancing Motivation vs Distraction");
  u.writingTitleStart = QStringLiteral("A Narrative / Expository Paragraph of SIX (6) lines: ");
  g.units << u;

  u = unit(
      "Unit 6: Let’s Hang Out!", "الوحدة السادسة: هيا نخرج معًا! + The Count of Monte Cristo",
      "Reported Questions (asked / wondered / wanted to know + if / whether / Wh-word + Subject + Verb) • Subjunctive (It is important that there be...) • Novel: The Count of Monte Cristo (Ch 6)",
      15);
  u.listening = {set("Collocations, Subjunctive & Reported Questions Check (Sec 3 - Unit 6)",
                     "Objective 1-Mark & 2-Mark Mastery (Unit 6)")};
  u.mcqs = 11;
  u.mcqsWithoutGap = {9, 10};
  u.boxFill = {box("نموذج 1: اتخاذ القرار والمرونة النفسية والترفيه الإيجابي (Unit 6 Mastery)")};
  u.passageTitle = QStringLiteral("Passage 1: The Psychology of Decision-Making");
  u.bracketWithoutParens = 2;
  u.writingTitleStart = QStringLiteral("A Concluding / Analytical Paragraph of SIX (6) lines: ");
  g.units << u;
  return g;
}
