#include <utility>

#include "bank_expectations.h"

namespace expected_sec1 {

QStringList chapter(int n) { return QStringList(4, QStringLiteral("[The Old Man and the Sea Ch %1] ").arg(n)); }

ListeningExpectation set(const char *name, const char *material) {
  return {QString::fromUtf8(name), {}, QString::fromUtf8(material), {}, 1, 1};
}

BoxFillExpectation dialogue(const char *name, int gaps, int box, QList<int> extraAt) {
  return {QString::fromUtf8(name), {}, BoxForm::dialogue, gaps, box, BoxOrder::sameAsGaps, std::move(extraAt)};
}

using Pairs = QList<QPair<int, int>>;
const Pairs kFirstAndThird(4, {0, 2});

}  // namespace expected_sec1

GradeExpectation sec1Expectation() {
  using namespace expected_sec1;
  GradeExpectation g;
  g.gradeId = QStringLiteral("sec1");
  g.gradeNameAr = QStringLiteral(u"الصف الأول الثانوي العام");
  g.curriculumTitle = QStringLiteral(u"Secondary 1 General (أولى ثانوي عام)");
  g.boxGapDots = 48;
  g.passageWordsMin = 142;
  g.passageWordsMax = 165;
  g.sampleWordsMin = 96;
  g.sampleWordsMax = 105;
  g.gaplessMcqStart = QStringLiteral("Which");
  g.mrqSingleWordOptions = true;
  g.passageStemsWithGap = 19;

  UnitExpectation u;
  u.titleEn = QStringLiteral("Unit 1: Egypt’s Heritage");
  u.titleAr = QStringLiteral(u"الوحدة الأولى: تراث مصر");
  u.grammar = QStringLiteral(
      u"Past Simple & Past Continuous (While / When / Just as / During / On) • Used to / Be used to / Get used to");
  u.vocabulary = 21;
  u.listening = {
      set("Synonyms & Antonyms Mastery 1 (Choose TWO / Verify)",
          "Vocabulary Synonyms, Antonyms & Collocations (Unit 1: Egypt's Heritage)"),
      set("Synonyms & Antonyms Mastery 2 (Heritage & Identity)", "Lexical & Structural Verification (Unit 1)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {11};
  u.boxFill = {dialogue("نموذج 1: محادثة إرشاد سائح لزيارة المتحف المصري الكبير (Language Functions)", 4, 5, {4})};
  u.passageTitle = QStringLiteral(u"Passage 1: The Grand Egyptian Museum – Where Past Meets Future");
  u.novelPrefixes = chapter(1);
  u.writingTitle =
      QStringLiteral("An Essay (150 words): The Importance of Protecting Our Historical Sites and National Heritage");
  u.mrqPairs = {{1, 3}, {1, 3}, {0, 2}, {1, 3}};
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 2: Hands Help, Hearts Care");
  u.titleAr = QStringLiteral(u"الوحدة الثانية: العمل التطوعي والتكافل المجتمعي");
  u.grammar = QStringLiteral(
      u"Modals of Necessity, Prohibition & Advice (must / have to / had to / needn't / don't have to / mustn't / should / ought to / had better / needn't have + P.P.) • Unreal Past (It's time / I'd rather / I wish)");
  u.vocabulary = 20;
  u.listening = {set("Synonyms & Antonyms Mastery (Unit 2: Voluntary Work)",
                     "Lexical Synonyms, Antonyms & Modals Verification (Unit 2)")};
  u.mcqs = 13;
  u.mcqsWithoutGap = {10};
  u.boxFill = {dialogue("نموذج 1: محادثة المشاركة في حملة تطوعية (Community Cleanup)", 3, 5, {3, 4})};
  u.passageTitle = QStringLiteral("Passage 1: The \"Warm Winter\" Youth Initiative");
  u.bracketsStartingWith = {4};
  u.novelPrefixes = chapter(2);
  u.writingTitle = QStringLiteral("An Email / Essay (150 words): How Voluntary Work Builds a Compassionate Society");
  u.mrqPairs = {{0, 2}, {0, 3}, {0, 2}, {1, 2}};
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 3: Truth Vs. Lies");
  u.titleAr = QStringLiteral(u"الوحدة الثالثة: الحقيقة في مواجهة الشائعات والأخبار الزائفة");
  u.grammar = QStringLiteral(
      "Conditionals: Zero, First, and Second Conditionals (If / Unless / Provided that / In case of / Without)");
  u.vocabulary = 16;
  u.listening = {set("Media Verification & Conditionals Check (Unit 3)",
                     "Spotting Scams, Fake News & Conditional Rules (Unit 3)")};
  u.mcqs = 12;
  u.mcqsWithoutGap = {10};
  u.boxFill = {dialogue("نموذج 1: محادثة التحذير من روابط الاحتيال الإلكتروني (Phishing Scam)", 4, 4, {})};
  u.passageTitle = QStringLiteral("Passage 1: Combating Fake News with a Questioning Mind");
  u.novelPrefixes = chapter(3);
  u.writingTitle = QStringLiteral("An Essay (150 words): How to Avoid Fake News and Online Scams");
  u.mrqPairs = {{1, 3}, {0, 2}, {0, 2}, {0, 2}};
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 4: Save and Shine");
  u.titleAr = QStringLiteral(u"الوحدة الرابعة: التنمية المستدامة والطاقة النظيفة وحماية البيئة");
  u.grammar = QStringLiteral(
      u"Verbs followed by (to + infinitive) vs Verbs followed by Gerund (V-ing) • Expressions with (to + V-ing) like look forward to");
  u.vocabulary = 16;
  u.listening = {set("Green Vocabulary & Verb Patterns Check (Unit 4)",
                     "Sustainability Vocabulary & Gerund/Infinitive Rules (Unit 4)")};
  u.mcqs = 12;
  u.mcqsWithoutGap = {11};
  u.boxFill = {dialogue("نموذج 1: محادثة إطلاق حملة المدرسة الخضراء (Go Green Campaign)", 3, 4, {2})};
  u.passageTitle = QStringLiteral("Passage 1: Green Manufacturing and Our Planet's Future");
  u.novelPrefixes = chapter(4);
  u.writingTitle =
      QStringLiteral("A Formal Email / Essay (150 words): Adopting Eco-Friendly Practices to Save Our Planet");
  u.mrqPairs = kFirstAndThird;
  u.mrqQualifierAt2 = QStringLiteral(" (practices)");
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 5: Using Technology at Schools");
  u.titleAr = QStringLiteral(u"الوحدة الخامسة: تكنولوجيا التعليم والذكاء الاصطناعي وتعلم اللغات");
  u.grammar = QStringLiteral(
      u"Countable & Uncountable Nouns • Quantifiers (many / much / a lot of / few / a few / little / a little / some / any)");
  u.vocabulary = 15;
  u.listening = {
      set("EdTech Vocabulary & Quantifiers Check (Unit 5)", "AI in Education & Countable/Uncountable Nouns (Unit 5)")};
  u.mcqs = 12;
  u.mcqsWithoutGap = {10};
  u.boxFill = {dialogue("نموذج 1: محادثة تطوير طلاقة اللغة الإنجليزية عبر التطبيقات الذكية", 3, 4, {2})};
  u.passageTitle = QStringLiteral("Passage 1: Artificial Intelligence in Modern Classrooms");
  u.novelPrefixes = QStringList(3, QStringLiteral("[The Old Man and the Sea Ch 5] "))
                    << QStringLiteral(u"[The Old Man and the Sea Ch 1–5] ");
  u.writingTitle =
      QStringLiteral("An Essay (150 words): The Benefits of Learning Foreign Languages and Using Technology at School");
  u.mrqPairs = kFirstAndThird;
  g.units << u;

  u = {};
  u.titleEn = QStringLiteral("Unit 6: Job Hunting");
  u.titleAr = QStringLiteral(u"الوحدة السادسة: البحث عن وظيفة والمهارات المهنية وسوق العمل");
  u.grammar = QStringLiteral("Definite & Indefinite Articles (a / an / the / no article)");
  u.vocabulary = 15;
  u.listening = {
      set("Career Skills & Articles Mastery (Unit 6)", "Job Market Vocabulary & Article Usage Rules (Unit 6)")};
  u.mcqs = 12;
  u.mcqsWithoutGap = {11};
  u.boxFill = {dialogue("نموذج 1: محادثة مقابلة عمل رسمية (Job Interview)", 4, 4, {})};
  u.passageTitle = QStringLiteral("Passage 1: Succeeding in the Modern Job Market");
  u.bracketsStartingWith = {0};
  u.novelPrefixes = QStringList(4, QStringLiteral("[The Old Man and the Sea Review] "));
  u.writingTitle = QStringLiteral("An Essay (150 words): The Importance of Developing Soft Skills for Career Success");
  u.mrqPairs = kFirstAndThird;
  g.units << u;
  return g;
}
