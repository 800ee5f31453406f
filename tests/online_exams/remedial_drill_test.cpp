// The remedial drill and the card that offers it: which questions are drilled, each judged once
// at its check, and the count of right answers at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "online_exam_screens/online_exam_remedial_card.h"
#include "online_exam_screens/online_exam_remedial_drill.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"
#include "platform/ui/app_theme.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

OnlineExamQuestion choice(const QString &id, const QString &right, const QString &wrong) {
  OnlineExamQuestion q;
  q.id = id;
  q.prompt = QStringLiteral("Pick ") + id;
  q.options = {wrong, right};
  q.correctIndex = 1;
  q.correctAnswer = right;
  q.explanationAr = QStringLiteral(u"الماضي البسيط");
  return q;
}

OnlineExamQuestion written(const QString &id, const QString &answer) {
  OnlineExamQuestion q;
  q.id = id;
  q.type = OnlineExamQuestionType::shortAnswer;
  q.prompt = QStringLiteral("Write ") + id;
  q.correctAnswer = answer;
  return q;
}

class RemedialDrillTest : public PlatformTest {
 protected:
  void SetUp() override { AppTheme::apply(*qApp, false); }

  QPushButton *button(const char *name) { return drill_->findChild<QPushButton *>(QString::fromLatin1(name)); }
  void press(const char *name) {
    QPushButton *b = button(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
    runQueuedWork();
  }
  void type(const QString &text) {
    auto *field = drill_->findChild<QLineEdit *>(QStringLiteral("drillAnswerField"));
    ASSERT_NE(field, nullptr);
    field->setText(text);
  }
  QString label(const char *name) {
    auto *l = drill_->findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QString();
  }

  std::unique_ptr<OnlineExamRemedialDrill> drill_;
};

TEST_F(RemedialDrillTest, EachQuestionIsJudgedOnceAndTheSummaryCountsTheRightOnes) {
  drill_ = std::make_unique<OnlineExamRemedialDrill>(
      QList<OnlineExamQuestion>{choice("q1", "went", "go"), written("q2", "taken"), choice("q3", "saw", "see")});
  drill_->show();

  // Nothing chosen: the check does nothing.
  press("drillMainButton");
  EXPECT_FALSE(drill_->result());
  EXPECT_TRUE(label("drillProgress").contains(QStringLiteral("1 / 3")));

  // The answer changes the question's card in place: its options stay the same widgets.
  QPushButton *wrong = button("drillOption0");
  QPushButton *right = button("drillOption1");
  press("drillOption1");
  press("drillMainButton");
  ASSERT_EQ(drill_->result(), true);
  EXPECT_TRUE(label("drillFeedback").contains(QStringLiteral(u"أحسنت")));
  EXPECT_EQ(button("drillOption0"), wrong);
  EXPECT_EQ(button("drillOption1"), right);
  EXPECT_FALSE(wrong->isEnabled()) << "a judged answer cannot be changed";
  press("drillMainButton");  // next

  type(QStringLiteral("   "));
  press("drillMainButton");
  EXPECT_FALSE(drill_->result()) << "spaces only are no answer";
  type(QStringLiteral("took"));
  press("drillMainButton");
  ASSERT_EQ(drill_->result(), false);
  EXPECT_TRUE(label("drillFeedback").contains(QStringLiteral(u"الإجابة الصحيحة هي: taken")));
  press("drillMainButton");
  EXPECT_TRUE(drill_->findChild<QLineEdit *>(QStringLiteral("drillAnswerField")) == nullptr);

  press("drillOption1");
  press("drillMainButton");
  press("drillMainButton");
  ASSERT_TRUE(drill_->finished());
  EXPECT_EQ(label("drillSummary"), QStringLiteral(u"أتممت 2 من أصل 3 نقاط ضعف."));
}

TEST_F(RemedialDrillTest, TheCardCountsWrongAnswersByTheAnswerTestNotTheStoredCounts) {
  OnlineExamData exam;
  exam.questions = {choice("q1", "went", "go"), written("q2", "taken"), choice("q3", "saw", "see")};
  OnlineExamSubmission s;
  s.correctCount = 1;  // stored counts say two were missed
  s.totalQuestions = 3;
  s.answers = {{"q1", "went"}, {"q2", " Taken. "}, {"q3", "saw"}};
  QWidget parent;
  EXPECT_EQ(online_exam_remedial_card::build(exam, s, &parent), nullptr);

  s.answers.remove("q2");   // unanswered
  s.answers["q3"] = "see";  // a wrong option
  QWidget *card = online_exam_remedial_card::build(exam, s, &parent);
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(
      card->findChild<QLabel *>(QStringLiteral("remedialTitle"))->text().contains(QStringLiteral(u"(نقطتا تقوية)")));
}

}  // namespace
