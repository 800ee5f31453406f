// The AI teacher reached from screens below the shell (the dictionary, the academy, an online
// exam's review) still leads a teacher to the exam generator: its chip and its top-bar button.
#include <QPushButton>

#include "academy_screens/academy_portal_hooks.h"
#include "ai_teacher/ai_smart_teacher_page.h"
#include "exam_generator/ai_exam_generator_page.h"
#include "exam_pdf_ui/exam_template_selector_view.h"
#include "online_exam_screens/online_exam_result_review_tab.h"
#include "platform/core/detached_task.h"
#include "shell/root_screen.h"
#include "shell_tools/shell_tools_test.h"
#include "support/waits.h"

namespace {
struct ChatEntry {
  const char *name;
  std::function<void()> open;
};

QPushButton *chipNamed(QWidget *page, const QString &text) {
  for (QPushButton *chip : page->findChildren<QPushButton *>(QStringLiteral("quickPrompt")))
    if (chip->text() == text) return chip;
  return nullptr;
}
}  // namespace

TEST_F(ShellToolsTest, EveryEntryToTheAiTeacherLeadsATeacherToTheGenerator) {
  openShell("teacher");
  const QList<ChatEntry> entries = {
      {"dictionary",
       [] {
         root_screen::push(ShellScreenOpeners::englishDictionaryPage());
         QPushButton *ask = nullptr;
         ASSERT_TRUE(eventually(
             [&] { return (ask = Navigator::root()->current()->findChild<QPushButton *>("askTeacher")) != nullptr; }));
         QTest::mouseClick(ask, Qt::LeftButton);
       }},
      {"academy", [] { root_screen::push(academy_portal_hooks::toolScreen(QStringLiteral("ai"), {})); }},
      {"online exam review",
       [] {
         OnlineExamQuestion question;
         question.prompt = QStringLiteral("He ___ to school every day.");
         question.correctAnswer = QStringLiteral("goes");
         online_exam_result_review::askAiTeacher(question);
       }},
  };
  for (const ChatEntry &entry : entries) {
    entry.open();
    AiSmartTeacherPage *chat = nullptr;
    ASSERT_TRUE(eventually([&] { return (chat = qobject_cast<AiSmartTeacherPage *>(navigator_->current())); }))
        << entry.name;
    EXPECT_NE(chat->findChild<QPushButton *>(QStringLiteral("examGeneratorButton")), nullptr) << entry.name;
    QPushButton *chip = chipNamed(chat, QStringLiteral(u"فتح مُولّد الامتحانات وأوراق العمل الوزاري"));
    ASSERT_NE(chip, nullptr) << entry.name;
    const qsizetype said = chat->messages().size();
    QTest::mouseClick(chip, Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return qobject_cast<AiExamGeneratorPage *>(navigator_->current()) != nullptr; }))
        << entry.name;
    EXPECT_EQ(chat->messages().size(), said) << entry.name << ": nothing added to the chat";
    navigator_->popToRoot();
    settleUi();
  }
}

// The top-bar button asks for the template first, as the shell's own chat does.
TEST_F(ShellToolsTest, TheGeneratorButtonOfAChatOpenedBelowTheShellOffersTheTemplates) {
  openShell("teacher");
  root_screen::push(academy_portal_hooks::toolScreen(QStringLiteral("ai"), {}));
  auto *chat = qobject_cast<AiSmartTeacherPage *>(navigator_->current());
  ASSERT_NE(chat, nullptr);
  QTest::mouseClick(chat->findChild<QPushButton *>(QStringLiteral("examGeneratorButton")), Qt::LeftButton);
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  runQueuedWork();
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return qobject_cast<AiExamGeneratorPage *>(navigator_->current()) != nullptr; }));
}

// The shell hands the English quiz's questions to the AI teacher: a pasted quiz question is
// solved from the quiz, with its own explanation.
TEST_F(ShellToolsTest, TheAiTeacherSolvesAPastedQuizQuestion) {
  LibraryShell *shell = openShell("student");
  shell->openers().openAiSmartTeacherPage(QStringLiteral("Yesterday, we ___ a great movie together."));
  AiSmartTeacherPage *chat = nullptr;
  ASSERT_TRUE(eventually([&] { return (chat = qobject_cast<AiSmartTeacherPage *>(navigator_->current())); }));
  // The question, then its answer, after the opening tip and welcome.
  ASSERT_TRUE(eventually([&] {
    const QList<AiChatMessage> &said = chat->messages();
    return !chat->isBusy() && said.size() >= 2 && said.at(said.size() - 2).isUser;
  }));
  const QString answer = chat->messages().last().text;
  EXPECT_TRUE(answer.startsWith(QStringLiteral(u"🎯 حل السؤال اللغوي من بنك التدريبات التفاعلي:")))
      << answer.toStdString();
  EXPECT_TRUE(answer.contains(QStringLiteral(u"كلمة Yesterday تدل على الماضي البسيط")));
}
