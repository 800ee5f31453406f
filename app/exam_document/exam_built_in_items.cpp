#include "exam_document/exam_built_in_items.h"

namespace exam_built_in {
namespace {

Json question(const char *q, const char *ans) { return Json{{"q", q}, {"ans", ans}}; }

Json translation(const char *direction, const char *text, const char *ans) {
  return Json{{"direction", direction}, {"text", text}, {"ans", ans}};
}

QString numbered(int n, const char *text) {
  return QString::number(n) + QStringLiteral(". ") + QString::fromUtf8(text);
}

}  // namespace

QList<Json> primaryPassageQuestions() {
  return {question("What is the main idea of the text?",
                   "The passage gives important information about nature and healthy living."),
          question("Why is this important according to the passage?",
                   "Because it helps living creatures stay healthy, strong, and safe."),
          question("Summarize the text in one sentence.",
                   "We should always protect our environment and appreciate nature.")};
}

QList<Json> prepPairPassageQuestions() {
  return {question("Suggest a suitable title for the passage.", "A Helpful Lesson / The Value of Hard Work"),
          // The paper prints passages as plain text, so the second question asks for the writer's
          // purpose rather than about an underlined word the pupil would not find.
          question("Why do you think the writer wrote this passage?",
                   "To share useful information and advice about the topic with the reader."),
          question("In your opinion, how can students benefit from this passage in their daily life?",
                   "By cooperating with others and building good habits."),
          question("Summarize the main idea of the text in one sentence.",
                   "The passage gives important advice about learning and life skills.")};
}

QList<Json> prep3PassageQuestions() {
  return {question("Suggest a suitable title for the passage.", "Building Self-Confidence & True Identity"),
          question("Why do you think the writer wrote this passage?",
                   "To explain the main idea of the topic and encourage the reader to act on it."),
          question("Summarize the main idea of the text in one sentence.",
                   "Self-confidence and cooperation are essential for personal growth."),
          // A fallback fits any passage, so it asks nothing about a topic the passage may not treat.
          question("What lesson can you learn from this passage?",
                   "We should put the advice of the passage into practice in our daily life.")};
}

QList<Json> secondaryMultiSelectItems() {
  return {Json{{"q", "Choose the TWO synonyms of \"enormous\":"},
               {"options", {"huge", "tiny", "vast", "weak", "narrow"}},
               {"correctIndices", {0, 2}}},
          Json{{"q", "Choose the TWO antonyms of \"generous\":"},
               {"options", {"kind", "mean", "giving", "selfish", "open"}},
               {"correctIndices", {1, 3}}}};
}

QList<Json> englishToArabicTranslations() {
  return {translation("en_to_ar", "Reading every day widens our knowledge and improves our language.",
                      "القراءة كل يوم توسّع معارفنا وتحسّن لغتنا."),
          translation("en_to_ar", "Protecting the environment is the duty of every citizen.",
                      "حماية البيئة واجب على كل مواطن.")};
}

QList<Json> arabicToEnglishTranslations() {
  return {translation("ar_to_en", "جعلت التكنولوجيا الحديثة التواصل بين الناس أسهل.",
                      "Modern technology has made communication between people easier."),
          translation("ar_to_en", "يجب أن نحافظ على المياه لأنها أساس الحياة.",
                      "We must save water because it is the basis of life.")};
}

Json numberedChoicePlaceholder(int n) {
  return Json{{"q", json::toStd(numbered(n, "Choose the correct answer to complete the sentence."))},
              {"options", {"Option A", "Option B", "Option C", "Option D"}},
              {"correct", 0}};
}

Json numberedPoolChoicePlaceholder(int n) {
  return Json{{"q", json::toStd(numbered(n, "Choose the correct word or phrase to complete the sentence."))},
              {"options", {"kicks off", "knocks over", "turns down", "gives in"}},
              {"correct", 0},
              {"ans", "a) kicks off"}};
}

QList<Json> thirdSecondaryTranslationItems() {
  return {Json{{"q",
                "1. Translate into Arabic:\n\"Scientific innovation and artificial intelligence are changing "
                "modern health care.\""},
               {"options",
                {"الابتكار العلمي والذكاء الاصطناعي يغيّران الرعاية الصحية الحديثة.",
                 "الرعاية الصحية الحديثة لا تحتاج إلى الابتكار العلمي.",
                 "الذكاء الاصطناعي يعالج جميع الأمراض من دون أطباء.", "الابتكار العلمي بعيد عن مجال الصحة."}},
               {"correct", 0}},
          Json{{"q",
                "2. Translate into English:\n\"الاستثمار في رأس المال البشري والتعليم الفني هو أساس النهضة "
                "الاقتصادية.\""},
               {"options",
                {"Investing in human capital and technical education is the basis of economic revival.",
                 "Human capital matters less than modern machines.",
                 "Technical education slows down the growth of the economy.",
                 "Economic revival depends only on foreign loans."}},
               {"correct", 0}}};
}

QList<Json> thirdSecondaryNovelQuestions() {
  return {question("1. What does the hero finally learn about revenge? Explain.",
                   "He learns that human revenge hurts the innocent as well, so he turns to mercy, forgiveness "
                   "and trust in divine justice."),
          question("2. How does the old prisoner he meets in jail change the hero's life?",
                   "He teaches him science, languages and wisdom, turning a simple sailor into an educated man "
                   "with a strong moral sense.")};
}

QString advancedQuotation() {
  return QStringLiteral("\"The greatest victories belong to those who keep learning from their own mistakes.\"");
}

Json advancedEnglishSentence() {
  return Json{{"text", "Teamwork turns a group of ordinary people into an extraordinary team."},
              {"ans", "العمل الجماعي يحوّل مجموعة من الناس العاديين إلى فريق استثنائي."}};
}

Json advancedArabicSentence() {
  return Json{{"text", "القراءة غذاء العقل ونافذة نطلّ منها على العالم."},
              {"ans", "Reading is food for the mind and a window through which we look at the world."}};
}

}  // namespace exam_built_in
