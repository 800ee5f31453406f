#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ai_teacher/ai_chat_bubble.h"
#include "ai_teacher/ai_smart_teacher_page.h"
#include "ai_teacher/ai_teacher_greetings.h"
#include "ai_teacher_fixture.h"
#include "platform/core/bidi_text.h"
#include "platform/core/number_forms.h"
#include "platform/core/platform_services.h"
#include "services/cloud_tts_service.h"
#include "services/tts_service.h"
#include "support/fake_ai_proxy.h"
#include "support/fake_devices.h"
#include "support/local_time_zone.h"
#include "support/waits.h"
#include "curriculum/curriculum_daily_tips.h"

using ai_fixture::AiTeacherTest;

namespace {

QPushButton *buttonNamed(QWidget *page, const QString &text) {
  for (QPushButton *button : page->findChildren<QPushButton *>())
    if (button->text() == text) return button;
  return nullptr;
}

class ChatScreenTest : public AiTeacherTest {
 protected:
  std::unique_ptr<AiSmartTeacherPage> open(AiSmartTeacherInputs inputs = {}) {
    auto page = std::make_unique<AiSmartTeacherPage>(std::move(inputs));
    page->resize(1000, 700);
    page->show();
    return page;
  }
  static bool answered(const AiSmartTeacherPage &page, int count) {
    return !page.isBusy() && page.messages().size() == count;
  }
};

}  // namespace

TEST_F(ChatScreenTest, OpensWithTheTipAndWelcomeAndAnswersTheInitialPrompt) {
  preferGrade(QStringLiteral("p6"));
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
  AiSmartTeacherInputs inputs;
  inputs.initialPrompt = QStringLiteral(u"اشرح الفرق بين المضارع التام والماضي البسيط");
  auto page = open(inputs);
  ASSERT_GE(page->messages().size(), 2);
  const QString tip = page->messages().at(0).text;
  EXPECT_TRUE(tip.startsWith(
      QStringLiteral(u"معلومة اليوم (الصف السادس الابتدائي): ") +
      getCurriculumTipsForGrade(QStringLiteral("p6"), false).at(1).title));  // the second day: the second tip
  EXPECT_TRUE(page->messages().at(1).text.startsWith(QStringLiteral(u"أهلاً بك يا بطل (الصف السادس الابتدائي)!")));
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  EXPECT_TRUE(page->messages().at(2).isUser);
  EXPECT_TRUE(page->messages().at(3).text.startsWith(QStringLiteral(u"📘 مقارنة وشرح القواعد النحوية المطلوبة")));
  EXPECT_TRUE(page->findChild<QPlainTextEdit *>(QStringLiteral("questionField"))->toPlainText().isEmpty());
  // Answers are plain text, never rich text.
  for (AiChatBubble *bubble : page->findChildren<AiChatBubble *>())
    for (QLabel *label : bubble->findChildren<QLabel *>())
      if (!label->text().isEmpty()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
      }
}

// The tip follows the local calendar: in Cairo the clocks skip the hour after midnight on the
// last Friday of April, and the next midnight still brings the next tip.
TEST_F(ChatScreenTest, TheTipOfTheDayChangesAtLocalMidnightInSummerTimeToo) {
  const LocalTimeZone cairo("Africa/Cairo");
  preferGrade(QStringLiteral("p6"));
  const QList<EnglishTip> &tips = getCurriculumTipsForGrade(QStringLiteral("p6"), false);
  const struct {
    QDateTime now;
    qint64 days;  // since 1 January 2026
  } cases[] = {{QDateTime(QDate(2026, 1, 1), QTime(0, 0)), 0},     {QDateTime(QDate(2025, 12, 31), QTime(12, 0)), 0},
               {QDateTime(QDate(2025, 12, 30), QTime(12, 0)), -1}, {QDateTime(QDate(2027, 4, 30), QTime(1, 30)), 484},
               {QDateTime(QDate(2027, 5, 1), QTime(0, 30)), 485},  {QDateTime(QDate(2027, 8, 15), QTime(0, 20)), 591}};
  for (const auto &c : cases) {
    const EnglishTip &tip = tips.at(((c.days % tips.size()) + tips.size()) % tips.size());
    const QString shown = ai_teacher_greetings::tipOfTheDay(c.now);
    EXPECT_TRUE(shown.startsWith(QStringLiteral(u"معلومة اليوم (الصف السادس الابتدائي): ") + tip.title) &&
                shown.contains(tip.explanationAr))
        << c.now.toString(Qt::ISODate).toStdString();
  }
}

// Opened, the conversation shows its first message whole; a question then scrolls to the end.
TEST_F(ChatScreenTest, OpensAtItsFirstMessage) {
  preferGrade(QStringLiteral("p6"));
  auto page = open();
  page->resize(1000, 420);
  QScrollArea *messages = nullptr;
  for (QScrollArea *area : page->findChildren<QScrollArea *>())
    if (area->widget() && area->widget()->objectName() == u"messageHost") messages = area;
  ASSERT_NE(messages, nullptr);
  ASSERT_TRUE(eventually([&] { return messages->verticalScrollBar()->maximum() > 0; })) << "the window is short";
  settleUi();
  EXPECT_EQ(messages->verticalScrollBar()->value(), 0);
  page->findChild<QPlainTextEdit *>(QStringLiteral("questionField"))
      ->setPlainText(QStringLiteral(u"اشرح الفرق بين المضارع التام والماضي البسيط"));
  QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("sendButton")), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  EXPECT_TRUE(eventually([&] { return messages->verticalScrollBar()->value() > 0; }))
      << "an answer is followed towards the end";
}

// The question field holds its lines without a scroll bar up to three lines, and grows with them.
TEST_F(ChatScreenTest, TheQuestionFieldFitsItsLines) {
  auto page = open();
  auto *field = page->findChild<QPlainTextEdit *>(QStringLiteral("questionField"));
  ASSERT_NE(field, nullptr);
  settleUi();
  const int oneLine = field->height();
  for (const QString &text : {QString(), QStringLiteral("Since"), QStringLiteral("Since\nFor\nAgo")}) {
    field->setPlainText(text);
    settleUi();
    EXPECT_EQ(field->verticalScrollBar()->maximum(), 0) << text.count(u'\n') + 1 << " line(s)";
  }
  EXPECT_GT(field->height(), oneLine) << "three lines take more room than one";
}

TEST_F(ChatScreenTest, TypedQuestionsClearTheFieldAndOneIsInFlightAtATime) {
  Clock::setTimeScaleForTesting(0.05);
  FakeAiProxy proxy;
  proxy.stall();
  auto page = open();
  auto *field = page->findChild<QPlainTextEdit *>(QStringLiteral("questionField"));
  field->setPlainText(QStringLiteral("what does 'journey' mean"));
  QPushButton *send = page->findChild<QPushButton *>(QStringLiteral("sendButton"));
  QTest::mouseClick(send, Qt::LeftButton);
  EXPECT_TRUE(page->isBusy());  // the proxy is still thinking
  EXPECT_FALSE(send->isEnabled());
  EXPECT_TRUE(field->toPlainText().isEmpty());
  field->setPlainText(QStringLiteral("a second question"));
  page->sendMessage();  // ignored while busy; the typed text stays
  EXPECT_EQ(field->toPlainText(), QStringLiteral("a second question"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  EXPECT_TRUE(page->messages().last().text.contains(QStringLiteral(u"رحلة")));
}

// A failed AI is said in the answer's bubble, above the answer from the curriculum, and the
// notice is never sent back to the AI as part of the conversation.
TEST_F(ChatScreenTest, TheBubbleSaysTheAiDidNotAnswerBeforeTheStandIn) {
  FakeAiProxy proxy;
  proxy.answerRaw("<html><body>Bad gateway</body></html>", 502);
  auto page = open();
  page->sendMessage(QStringLiteral("what does 'journey' mean"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  const AiChatMessage &reply = page->messages().last();
  EXPECT_TRUE(reply.text.contains(QStringLiteral(u"رحلة")));
  QList<QLabel *> notices;
  for (AiChatBubble *bubble : page->findChildren<AiChatBubble *>())
    notices << bubble->findChildren<QLabel *>(QStringLiteral("aiFailureNotice"));
  ASSERT_EQ(notices.size(), 1);
  EXPECT_EQ(notices[0]->text(), reply.notice);
  EXPECT_TRUE(reply.notice.contains(QStringLiteral(u"خدمة الذكاء الاصطناعي بها عطل الآن ولم ترسل إجابة.")));
  proxy.answerText(QStringLiteral("It means a long trip."));
  page->sendMessage(QStringLiteral("and in a sentence?"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 6); }));
  EXPECT_EQ(page->messages().last().text, QStringLiteral("It means a long trip."));
  EXPECT_FALSE(QString::fromStdString(proxy.lastBody()->dump()).contains(QStringLiteral(u"لم يُجب")));
}

// The wait on an answer can be cancelled; a new conversation started while an answer is prepared
// takes the answer when it arrives; an AI answer longer than a bubble is refused with the reason.
TEST_F(ChatScreenTest, AnAnswerJoinsTheConversationShownAndItsWaitIsCancelled) {
  Clock::setTimeScaleForTesting(0.05);
  FakeAiProxy proxy;
  proxy.stall();
  auto page = open();
  const qsizetype opening = page->messages().size();
  page->sendMessage(QStringLiteral("what does 'journey' mean"));
  ASSERT_TRUE(page->isBusy());
  auto *waitRow = page->findChild<QWidget *>(QStringLiteral("answerWaitRow"));
  ASSERT_TRUE(waitRow);
  EXPECT_TRUE(waitRow->isVisible()) << "the librarian's avatar beside the wait";
  auto *status = page->findChild<QLabel *>(QStringLiteral("cancellableWaitStatus"));
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->text().contains(QStringLiteral(u"قد يستغرق ذلك حتى 40 ثانية"))) << status->text().toStdString();
  page->findChild<QPushButton *>(QStringLiteral("cancellableWaitCancel"))->click();
  ASSERT_TRUE(eventually([&] { return !page->isBusy(); }));
  EXPECT_FALSE(waitRow->isVisible()) << "no avatar is left under the messages";
  EXPECT_EQ(page->messages().size(), opening + 1) << "the question stays, no answer follows";
  EXPECT_TRUE(page->findChild<QPushButton *>(QStringLiteral("sendButton"))->isEnabled());

  page->sendMessage(QStringLiteral("what does 'journey' mean"));
  ASSERT_TRUE(page->isBusy());
  page->startNewConversation();
  EXPECT_TRUE(page->isBusy());
  ASSERT_TRUE(eventually([&] { return !page->isBusy(); }));
  ASSERT_EQ(page->messages().size(), 2) << "the new conversation's greeting, then the answer";
  EXPECT_TRUE(page->messages().first().offersRoleChoice);
  EXPECT_TRUE(page->messages().last().text.contains(QStringLiteral(u"رحلة")));
  EXPECT_EQ(page->findChildren<AiChatBubble *>().size(), 2);

  proxy.answerText(QString(12001, u'a'));
  page->sendMessage(QStringLiteral("explain the present perfect"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  EXPECT_TRUE(page->messages().last().text.contains(QStringLiteral(u"12001 حرف، والحد الأقصى 12000")))
      << page->messages().last().text.toStdString();
}

TEST_F(ChatScreenTest, RolesQuickPromptsAndNewConversation) {
  const QList<QPair<std::optional<QString>, QString>> roles = {
      {QStringLiteral("student"), QStringLiteral(u"طالب")},
      {QStringLiteral(u"ولي الأمر"), QStringLiteral(u"ولي أمر")},
      {QStringLiteral(u"معلم"), QStringLiteral(u"معلم")},
      {std::nullopt, QStringLiteral(u"طالب")}};
  for (const auto &[hint, role] : roles) EXPECT_EQ(ai_teacher_greetings::detectDefaultUserRole(hint), role);

  auto page = open();
  EXPECT_EQ(page->shownQuickPrompts().size(), 6);
  QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("newConversationButton")), Qt::LeftButton);
  ASSERT_EQ(page->messages().size(), 1);
  EXPECT_TRUE(page->messages().first().offersRoleChoice);
  EXPECT_FALSE(page->quickPromptsShown());

  QPushButton *teacher = buttonNamed(page.get(), QStringLiteral(u"أنا معلم"));
  ASSERT_NE(teacher, nullptr);
  QTest::mouseClick(teacher, Qt::LeftButton);
  EXPECT_EQ(page->userRole(), QStringLiteral(u"معلم"));
  const QStringList prompts = page->shownQuickPrompts();
  EXPECT_EQ(prompts.size(), 4);  // a student installation drops the generator prompt
  EXPECT_FALSE(prompts.join(QString()).contains(QStringLiteral(u"مُولّد الامتحانات")));
  EXPECT_EQ(page->messages().at(1).text, QStringLiteral(u"أنا معلم"));

  // On a student installation the generator words are an ordinary exam question.
  page->sendMessage(QStringLiteral(u"فتح مولد الامتحانات"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 5); }));
  EXPECT_TRUE(page->messages().last().text.startsWith(QStringLiteral(u"أهلاً بك يا أستاذنا الفاضل!")));
}

// The header names the role the librarian talks to, and follows a role chosen in the chat.
TEST_F(ChatScreenTest, TheHeaderNamesTheUsersRole) {
  auto page = open();
  auto *status = page->findChild<QLabel *>(QStringLiteral("chatStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), QStringLiteral(u"متصل الآن • يحادثك كـ طالب"));
  page->startNewConversation();
  page->selectRole(QStringLiteral(u"ولي أمر"));
  EXPECT_EQ(status->text(), QStringLiteral(u"متصل الآن • يحادثك كـ ولي أمر"));
}

// Each new message brings the list to its end, a long answer too, however many passes its
// layout takes; scrolled back up, the next question brings it down again.
TEST_F(ChatScreenTest, TheListGoesToTheEndOfEachNewMessage) {
  auto page = open();
  QScrollBar *bar = nullptr;
  for (QScrollArea *area : page->findChildren<QScrollArea *>())
    if (area->widget() && area->widget()->objectName() == QStringLiteral("messageHost"))
      bar = area->verticalScrollBar();
  ASSERT_NE(bar, nullptr);
  const auto atEnd = [&] { return !page->isBusy() && bar->maximum() > 0 && bar->value() == bar->maximum(); };
  page->sendMessage(QStringLiteral(u"اعمل امتحان على الوحدة الأولى"));
  ASSERT_TRUE(eventually(atEnd)) << bar->value() << " of " << bar->maximum();
  const int afterExam = bar->maximum();
  bar->setValue(0);
  page->sendMessage(QStringLiteral(u"اشرح الوحدة الثانية للصف السادس الابتدائي"));
  ASSERT_TRUE(eventually([&] { return atEnd() && bar->maximum() > afterExam; }))
      << bar->value() << " of " << bar->maximum();
}

TEST_F(ChatScreenTest, ATeacherInstallationOpensTheGeneratorAndShowsFileCards) {
  UserRoleService::currentRoleNotifier().set(UserRole::teacher);
  QList<bool> generatorOpened;
  QStringList filesOpened;
  AiSmartTeacherInputs inputs;
  Post post;
  post.id = QStringLiteral("f1");
  post.title = QStringLiteral(u"مذكرة مراجعة الوحدة الأولى");
  post.kind = QStringLiteral(u"مراجعات");
  inputs.posts = {post};
  inputs.openExamGenerator = [&](bool chooseTemplate) { generatorOpened << chooseTemplate; };
  inputs.openFile = [&](const Post &file, bool) { filesOpened << file.id; };
  auto page = open(inputs);
  EXPECT_EQ(page->userRole(), QStringLiteral(u"معلم"));
  EXPECT_TRUE(page->messages().first().text.startsWith(QStringLiteral(u"إضاءة تربوية للمعلم: ")));

  page->sendMessage(QStringLiteral(u"فتح مُولّد الامتحانات وأوراق العمل الوزاري"));
  EXPECT_EQ(generatorOpened, QList<bool>{false});
  EXPECT_EQ(page->messages().size(), 2);  // nothing added to the chat
  QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("examGeneratorButton")), Qt::LeftButton);
  EXPECT_EQ(generatorOpened, (QList<bool>{false, true}));

  page->sendMessage(QStringLiteral(u"عاوز مذكرة مراجعة"));
  ASSERT_TRUE(eventually([&] { return answered(*page, 4); }));
  EXPECT_EQ(page->messages().last().matchedPosts.size(), 1);
  QPushButton *openFile = nullptr;
  ASSERT_TRUE(
      eventually([&] { return (openFile = buttonNamed(page.get(), QStringLiteral(u"فتح الملف"))) != nullptr; }));
  QTest::mouseClick(openFile, Qt::LeftButton);
  EXPECT_EQ(filesOpened, QStringList{QStringLiteral("f1")});
}

// A file card's second line: the grade's short label ("عام" without one) and the author when the
// author text is a teacher's name, else the file's kind.
TEST_F(ChatScreenTest, AFileCardNamesATeachersAuthorAndOtherwiseTheKind) {
  const struct {
    const char16_t *author;
    QString shown;
  } cases[] = {{u"مستر أحمد علي", QStringLiteral(u"عام • مستر أحمد علي")},
               {u"admin", QStringLiteral(u"عام • مراجعات")},
               {u"", QStringLiteral(u"عام • مراجعات")}};
  for (const auto &c : cases) {
    Post post;
    post.id = QStringLiteral("f1");
    post.title = QStringLiteral(u"مذكرة مراجعة الوحدة الأولى");
    post.kind = QStringLiteral(u"مراجعات");
    post.author = QString::fromUtf16(c.author);
    AiChatBubble bubble(AiChatMessage{QStringLiteral(u"إليك الملف"), false, {post}, false}, {});
    auto *line = bubble.findChild<QLabel *>(QStringLiteral("fileCardSubtitle"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), bidi::rightToLeftLine(c.shown)) << line->text().toStdString();
  }
}

TEST_F(ChatScreenTest, BilingualLinesAndSpeechText) {
  EXPECT_TRUE(AiTeacherService::isMostlyEnglishLine(QStringLiteral(u"I am a boy تم")));  // 7 Latin, 2 Arabic
  EXPECT_FALSE(AiTeacherService::isMostlyEnglishLine(QStringLiteral(u"abc تم")));        // 3 is not more than 3
  EXPECT_FALSE(AiTeacherService::hasEnglishText(QStringLiteral(u"حرف a فقط")));
  EXPECT_EQ(AiTeacherService::extractEnglishText(QStringLiteral(u"استخدم since هنا\nوأيضاً already دائماً")),
            QStringLiteral("since. already"));
  EXPECT_EQ(AiTeacherService::extractEnglishText(QStringLiteral(u"كلمة for هنا")), QString());
  EXPECT_EQ(AiTeacherService::isolateInlineEnglishInArabic(QStringLiteral(u"زمن Present Perfect هنا")),
            QStringLiteral(u"زمن ") + QChar(0x2066) + QStringLiteral("Present Perfect") + QChar(0x2069) +
                QStringLiteral(u" هنا"));
}

TEST_F(ChatScreenTest, AUsersMessageReadsInItsOwnDirection) {
  // An English question in the Arabic chat reads from the left, its question mark at its end;
  // an Arabic one from the right, its English term isolated.
  const struct {
    QString text;
    QChar mark;
    Qt::Alignment side;
  } cases[] = {
      {QStringLiteral("What is the (past) tense of \"go\"?"), QChar(0x200E), Qt::AlignLeft},
      {QStringLiteral(u"ما معنى Present Perfect؟"), QChar(0x200F), Qt::AlignRight},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    AiChatMessage message;
    message.text = c.text;
    message.isUser = true;
    AiChatBubble bubble(message, {});
    auto *label = bubble.findChild<QLabel *>(QStringLiteral("userText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().front(), c.mark);
    EXPECT_EQ(label->alignment() & (Qt::AlignLeft | Qt::AlignRight), c.side);
  }
}

TEST_F(ChatScreenTest, TheListenButtonReadsTheAnswersEnglishThroughTheSpeechServiceAndASecondTapStops) {
  CloudTtsService::resetForTesting();
  TtsService::resetForTesting();
  auto voice = std::make_shared<FakeSpeech>();
  PlatformServices services;
  services.speech = voice;
  Platform::install(services);
  preferGrade(QStringLiteral("p6"));
  AiSmartTeacherInputs inputs;
  inputs.initialPrompt = QStringLiteral(u"اشرح الفرق بين المضارع التام والماضي البسيط");
  auto page = open(inputs);
  QPushButton *listen = nullptr;
  ASSERT_TRUE(eventually(
      [&] { return (listen = buttonNamed(page.get(), QStringLiteral(u"استمع للجمل الإنجليزية"))) != nullptr; }));
  listen->click();
  ASSERT_TRUE(eventually([&] { return !voice->spoken.isEmpty(); }));
  EXPECT_FALSE(voice->spoken.constFirst().contains(QRegularExpression(QStringLiteral("[\\x{0600}-\\x{06FF}]"))))
      << "only the English sentences are read";
  listen->click();
  EXPECT_TRUE(eventually([&] { return !voice->speaking; }));
  TtsService::resetForTesting();
  CloudTtsService::resetForTesting();
}

// A pasted 240 KB question is refused with the text kept in the field (the count says by how
// much), so nothing of it is searched, sent or laid out; an answer shows all its lines and a
// question its whole text.
TEST_F(ChatScreenTest, AnOutsizedQuestionIsRefusedAndAnAnswerShowsWhole) {
  auto page = open();
  const qsizetype before = page->messages().size();
  auto *field = page->findChild<QPlainTextEdit *>(QStringLiteral("questionField"));
  const QString huge = QStringLiteral("what does journey mean ").repeated(240 * 1024 / 23);
  field->setPlainText(huge);
  QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("sendButton")), Qt::LeftButton);
  EXPECT_EQ(page->messages().size(), before);
  EXPECT_FALSE(page->isBusy());
  EXPECT_EQ(field->toPlainText(), huge) << "nothing is cut";
  EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("textLengthCounter"))->text(),
            number_forms::fraction(huge.size(), kAiQuestionMaxChars));

  QStringList lines;
  for (int i = 0; i < 500; ++i) lines << QStringLiteral(u"  سطر رقم %1 من الإجابة  ").arg(i) << QString();
  AiChatBubble bubble(AiChatMessage{lines.join(QLatin1Char('\n')), false, {}, false}, {});
  int shown = 0;
  for (QLabel *label : bubble.findChildren<QLabel *>())
    if (label->text().contains(QStringLiteral(u"من الإجابة"))) ++shown;
  EXPECT_EQ(shown, 500) << "every line, the empty ones left out";

  AiChatMessage question;
  question.text = QStringLiteral(u"اشرح هذا السؤال: ").repeated(200);
  question.isUser = true;
  AiChatBubble asked(question, {});
  auto *text = asked.findChild<QLabel *>(QStringLiteral("userText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), bidi::ownDirectionLine(question.text));
}
