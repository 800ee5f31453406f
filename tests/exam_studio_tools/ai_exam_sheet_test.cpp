#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "platform/core/http_client.h"

#include "exam_generator/ai_exam_actions.h"
#include "exam_generator/ai_exam_generator_sheet.h"
#include "services/gemini_proxy_service.h"
#include "studio_tools_fixture.h"
#include "support/ai_exam_answer.h"
#include "support/fake_ai_proxy.h"
#include "support/waits.h"

using namespace exam_generator;

namespace {

class AiExamSheetTest : public StudioToolsTest {
 protected:
  AiExamGeneratorSheet *openSheet() {
    showAiExamGeneratorDialog(*page_, window_.get());
    return sheet<AiExamGeneratorSheet>();
  }
  // Generates with the topic and waits until the sheet has closed or shows its form again.
  void generate(AiExamGeneratorSheet *s, const QString &topic) {
    s->topicField()->setText(topic);
    s->generateButton()->click();
    ASSERT_TRUE(s->isBusy());
    ASSERT_TRUE(eventually([&] { return !window_->findChild<AiExamGeneratorSheet *>() || !s->isBusy(); }));
  }
};

TEST_F(AiExamSheetTest, WritesASecondaryExamOverTwoUnitsAndSaysWhatItLeftOut) {
  FakeAiProxy proxy;
  Json answer = completeAiExamAnswer(QStringLiteral("Green Cities"));
  answer["q2_mcqs"][0]["correct"] = 7;  // keyed past its options: left out, never keyed to the last
  proxy.answerText(QString::fromUtf8(answer.dump()));
  AiExamGeneratorPageState &page = openPage("sec1");
  page.chooseUnits({1, 2});
  page.chooseSchoolType(SchoolType::language);
  page.setHeaderShown(&ExamHeaderVisibility::showMarks, false);
  page.editExamQuietly([](EditableExamState &exam) { exam.schoolName = QStringLiteral("Nile School"); });
  const EditableExamState before = *page.exam();
  const int revision = page.revision();

  AiExamGeneratorSheet *s = openSheet();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->topicField()->text(), before.unit.unitTitleEn) << "the topic starts as the unit's title";
  generate(s, QStringLiteral("  Green Cities "));

  EXPECT_TRUE(closes<AiExamGeneratorSheet>()) << "a good answer closes the sheet";
  EXPECT_TRUE(proxy.lastPrompt().contains(QStringLiteral("- Topic / Unit: Green Cities\n")));
  EXPECT_TRUE(
      proxy.lastPrompt().contains(QStringLiteral("- Grade: ") + before.unit.gradeNameAr + QStringLiteral(" (sec1)")));
  EXPECT_GT(page.revision(), revision) << "the preview renders the new exam";
  EXPECT_EQ(page.exam()->unitTitle, QStringLiteral("Green Cities"));
  EXPECT_EQ(json::asText(page.exam()->selectedMcqs.first()["q"]), QStringLiteral("Green Cities MCQ 2 ...."));
  EXPECT_EQ(page.exam()->schoolName, QStringLiteral("Nile School"));
  EXPECT_EQ(page.exam()->unit.unitNumber, before.unit.unitNumber);
  EXPECT_FALSE(page.exam()->isAdvancedLevel) << "the answer was written to the national paper";
  // The header editor shows the header the new exam prints.
  EXPECT_EQ(page.text(ExamPageText::gradeHeader), page.exam()->gradeHeaderEn);
  EXPECT_EQ(page.text(ExamPageText::totalMarks), QStringLiteral("30"));
  EXPECT_TRUE(page.headerVisibility() == page.exam()->visibility);
  EXPECT_TRUE(page.headerVisibility().showMarks);
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->actionLabel, QString()) << "the AI exam is the exam now, with no way back";
  EXPECT_TRUE(SnackBar::lastShown()->text.endsWith(
      QStringLiteral(u" تُرك فقرة واحدة من رد الذكاء الاصطناعي لأن الإجابة ليست بين الخيارات.")))
      << SnackBar::lastShown()->text.toStdString();
}

TEST_F(AiExamSheetTest, AFailedOrPartialAnswerKeepsTheExamAndSaysWhy) {
  FakeAiProxy proxy;
  AiExamGeneratorPageState &page = openPage("p6");
  const EditableExamState before = *page.exam();
  Json partial = completeAiExamAnswer();
  partial.erase("q2_mcqs");
  // Four choice items, as the paper prints, one of them with options alike: three are left.
  Json alike = completeAiExamAnswer();
  alike["q2_mcqs"] = Json::array({alike["q2_mcqs"][0], alike["q2_mcqs"][1], alike["q2_mcqs"][2], alike["q2_mcqs"][3]});
  alike["q2_mcqs"][3]["options"] = {"go", "Go", "went", "gone"};
  struct Case {
    const char *name;
    std::function<void()> answer;
    QString says;
  };
  const Case cases[] = {
      {"prose", [&] { proxy.answerText(QStringLiteral("Sorry, I cannot.")); },
       QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي امتحاناً يمكن قراءته")},
      {"server error", [&] { proxy.answerRaw("down", 500); },
       GeminiProxyService::failureReason(GeminiFailure::serverError)},
      {"unreadable", [&] { proxy.answerRaw("<html>busy</html>"); },
       GeminiProxyService::failureReason(GeminiFailure::unreadable)},
      {"partial", [&] { proxy.answerText(QString::fromUtf8(partial.dump())); },
       QStringLiteral(u"أسئلة الاختيار من متعدد")},
      {"an item left out", [&] { proxy.answerText(QString::fromUtf8(alike.dump())); },
       QStringLiteral(u"أسئلة الاختيار من متعدد. حاول التوليد مرة أخرى. تُرك فقرة واحدة من رد الذكاء الاصطناعي لأن"
                      u" الخيارات مكررة.")},
  };
  for (const Case &c : cases) {
    c.answer();
    AiExamGeneratorSheet *s = openSheet();
    ASSERT_TRUE(s) << c.name;
    generate(s, QStringLiteral("Food"));
    ASSERT_TRUE(window_->findChild<AiExamGeneratorSheet *>()) << c.name << ": the sheet stays open";
    EXPECT_TRUE(*page.exam() == before) << c.name;
    EXPECT_TRUE(s->errorLabel()->isVisibleTo(s)) << c.name;
    EXPECT_TRUE(s->errorLabel()->text().contains(c.says)) << c.name << ": " << s->errorLabel()->text().toStdString();
    EXPECT_EQ(s->topicField()->text(), QStringLiteral("Food")) << c.name;
    s->closeButton()->click();
    ASSERT_TRUE(closes<AiExamGeneratorSheet>());
  }
}

TEST_F(AiExamSheetTest, ABlankTopicSendsNothingAndUnitChipsFillTheTopic) {
  FakeAiProxy proxy;
  openPage("p5");
  AiExamGeneratorSheet *s = openSheet();
  ASSERT_TRUE(s);
  s->topicField()->setText(QStringLiteral("   "));
  s->generateButton()->click();
  EXPECT_FALSE(s->isBusy());
  // A request of our own to the proxy comes back after any the click had sent.
  runQueuedWork();
  runTask(HttpClient::get(proxy.endpoint().url(QStringLiteral("/probe"))));
  EXPECT_EQ(proxy.requestCount(), 0);

  click(s, QStringLiteral("aiTopicChip2"));
  EXPECT_EQ(s->topicField()->text(),
            ComprehensiveCurriculumBank::getUnitsForGrade(QStringLiteral("p5")).at(2)->unitTitleEn);
}

TEST_F(AiExamSheetTest, WithoutAnEndpointTheSheetExplainsThatAiIsNotSetUp) {
  openPage("p6");
  AiExamGeneratorSheet *s = openSheet();
  ASSERT_TRUE(s);
  auto *note = find<QLabel>(s, QStringLiteral("aiNotSetUpNote"));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->text().contains(QStringLiteral(u"غير مُعدّة")));
  EXPECT_FALSE(s->generateButton());
}

}  // namespace
