#include <gtest/gtest.h>

#include "exam_ai/ai_exam_shape.h"
#include "support/ai_exam_answer.h"

#include <functional>

namespace {

const char *kGrades[] = {"p4", "p5", "p6", "prep1", "prep2", "prep3", "sec1", "sec2_bac", "sec3"};

TEST(AiExamShape, AFullAnswerFitsEveryGrade) {
  for (const char *grade : kGrades)
    EXPECT_EQ(ai_exam_shape::problemWith(completeAiExamAnswer(), QString::fromLatin1(grade)), std::nullopt) << grade;
}

TEST(AiExamShape, APartialOrMalformedAnswerNamesWhatIsMissing) {
  struct Case {
    const char *grade;
    std::function<void(Json &)> spoil;
    QString named;  // a part the message must name
  };
  const Case cases[] = {
      {"p6", [](Json &a) { a.erase("q1_listening"); }, QStringLiteral(u"أسئلة الاستماع")},
      {"p6", [](Json &a) { a["q_reorder"] = Json::array({a["q_reorder"][0]}); }, QStringLiteral(u"جمل الترتيب")},
      {"p4",
       [](Json &a) {
         a["q2_mcqs"] = Json::array({a["q2_mcqs"][0], a["q2_mcqs"][1]});
       },
       QStringLiteral(u"أسئلة الاختيار من متعدد")},
      {"prep1",
       [](Json &a) {
         a["q3_boxFill"]["words"] = {"one", "", ""};
       },
       QStringLiteral(u"قطعة الإكمال")},
      {"sec1", [](Json &a) { a["q5_comprehension"]["mcqs"] = Json::array(); }, QStringLiteral(u"قطعة القراءة")},
      {"sec1", [](Json &a) { a["q_translation"] = "two sentences"; }, QStringLiteral(u"جمل الترجمة")},
      {"sec1", [](Json &a) { a.erase("q1_mrqs"); }, QStringLiteral(u"اختيار الإجابتين")},
      {"sec3", [](Json &a) { a["q2_mcqs"] = Json::array({a["q2_mcqs"][0]}); },
       QStringLiteral(u"أسئلة الاختيار من متعدد")},
      {"prep3", [](Json &a) { a["q7_paragraph"]["title"] = "  "; }, QStringLiteral(u"موضوع التعبير")},
      {"prep2",
       [](Json &a) {
         a["q6_punctuation"] = {1, 2, 3};
       },
       QStringLiteral(u"أسئلة القصة")},
  };
  for (const Case &c : cases) {
    Json answer = completeAiExamAnswer();
    c.spoil(answer);
    const auto problem = ai_exam_shape::problemWith(answer, QString::fromLatin1(c.grade));
    ASSERT_TRUE(problem) << c.grade << " " << c.named.toStdString();
    EXPECT_TRUE(problem->contains(c.named)) << problem->toStdString();
  }
  EXPECT_TRUE(ai_exam_shape::problemWith(Json::object(), QStringLiteral("p6")));
  EXPECT_TRUE(ai_exam_shape::problemWith(Json::array(), QStringLiteral("p6")));
}

TEST(AiExamShape, PartsAGradeDoesNotPrintAreNotAsked) {
  Json answer = completeAiExamAnswer();
  for (const char *key : {"q1_listening", "q3_boxFill", "q_reorder"}) answer.erase(key);
  EXPECT_EQ(ai_exam_shape::problemWith(answer, QStringLiteral("sec1")), std::nullopt);
  answer.erase("q4_brackets");
  answer.erase("q6_punctuation");
  EXPECT_EQ(ai_exam_shape::problemWith(answer, QStringLiteral("sec3")), std::nullopt);
}

}  // namespace
