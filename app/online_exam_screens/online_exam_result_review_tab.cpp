/*
 * Lays out a student's result from top to bottom in one scrolling column: score card, certificate
 * offer, remedial card, then a card for each exam question. The score card comes from
 * online_exam_result_tabs and is extended here through its own layout. The exam's
 * showAnswersAfterSubmit flag decides how far the build goes; without it a note takes the place of
 * everything below the score card. Question cards judge the stored answers afresh instead of
 * reading a saved verdict, and a wrong one offers to put the question to the AI teacher.
 */
#include "online_exam_screens/online_exam_result_review_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "ai_teacher/ai_smart_teacher_page.h"
#include "online_exam_screens/online_exam_pdf_exports.h"
#include "online_exam_screens/online_exam_remedial_card.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exams/online_exam_wrong_answers.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/ui/text_role.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/note_label.h"
#include "platform/ui/navigator.h"

namespace online_exam_result_review {

namespace {

// In percent, and inclusive: 80 gets the offer, 79.9 does not.
constexpr double kCertificateFrom = 80;

// The certificate offer under the score card's buttons, from 80 %.
void addCertificateButton(const OnlineExamResultContext &context, QWidget *card) {
  // Dereferenced without a test, so the caller must have made sure there is a submission; build
  // returns early when there is none.
  const OnlineExamSubmission &s = *context.mySubmission;
  auto *column = qobject_cast<QVBoxLayout *>(card->layout());
  // The button goes into the score card's own vertical layout. A card without such a layout makes
  // the cast null and is left as it is.
  if (s.percent < kCertificateFrom || !column) return;
  // Looked up now and copied into the handler, so the certificate gets the place held when this
  // tab was built. It is none when the submission is not in the leaderboard.
  const std::optional<int> rank = online_exam_result_tabs::rankOf(context.leaderboard, s.id);
  auto *certificate = online_exam_parts::button(QStringLiteral(u"🏅 تحميل شهادة تقدير تفوق PDF"), card,
                                                QStringLiteral("certificateButton"));
  // The brand's amber, with the navy that reads on it.
  applyAccentLook(certificate, AppTheme::current().brandAccent, AccentLook::filled, {}, 10, AccentPadding::roomy);
  const OnlineExamData exam = context.exam;
  QObject::connect(certificate, &QPushButton::clicked, card, [certificate, exam, s, rank] {
    // One certificate at a time: a second press while it is made would save it twice.
    certificate->setEnabled(false);
    // Parameters live in the coroutine's frame, so they remain valid across the wait even if the
    // card, and with it the click handler, is deleted meanwhile.
    runDetached([](QPointer<QPushButton> button, OnlineExamData exam, OnlineExamSubmission s,
                   std::optional<int> rank) -> QCoro::Task<> {
      co_await online_exam_pdf_exports::downloadStudentCertificate(std::move(exam), std::move(s), rank);
      if (button) button->setEnabled(true);
    }(certificate, exam, s, rank));
  });
  column->addWidget(certificate);
}

QWidget *questionCard(int number, const OnlineExamQuestion &q, const OnlineExamSubmission &s, QWidget *parent) {
  // A question missing from the answers gives an empty string, which is judged like any other
  // answer and shown below as not answered.
  const QString answer = s.answers.value(q.id);
  const bool correct = q.isAnswerCorrect(answer);
  const auto tone = [correct](const ThemeColors &c) { return correct ? c.success : c.danger; };

  // The card's surface and its question text come from the theme's roles together, and follow
  // a theme switch together: a card kept light under text turned light would hide the question.
  auto *card = new CardFrame(parent, 14);
  card->setObjectName(QStringLiteral("reviewCard%1").arg(number));
  card->setProperty("correct", correct);
  card->setBorder([tone](const ThemeColors &c) { return withAlpha(tone(c), 0.35); }, 1.5);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);

  auto *header = new QHBoxLayout;
  QLabel *mark = glyphLabel(correct ? QStringLiteral("✔") : QStringLiteral("✘"), 18, card);
  setLabelColor(mark, tone);
  header->addWidget(mark);
  // Marks are all or nothing here: a question worth 2 shows 2 of 2 when right and 0 of 2 when
  // wrong.
  QLabel *heading = online_exam_parts::label(
      QStringLiteral(u"سؤال %1 (").arg(number) + number_forms::fraction(correct ? q.marks : 0, q.marks) + u')', card,
      TextRole::label, false);
  setLabelColor(heading, tone);
  header->addWidget(heading, 1);
  if (!correct) {
    auto *explain =
        online_exam_parts::button(QStringLiteral(u"✨ اشرح لي"), card, QStringLiteral("askAiButton"), false);
    // The question is copied into the handler, because q refers to the exam of a context that need
    // not outlive the build.
    QObject::connect(explain, &QPushButton::clicked, card, [q] { askAiTeacher(q); });
    header->addWidget(explain);
  }
  column->addLayout(header);

  QLabel *prompt = online_exam_parts::label(q.prompt, card);
  prompt->setObjectName(QStringLiteral("questionPrompt"));
  setTextRole(prompt, TextRole::label);
  online_exam_parts::examTextDirection(prompt);
  column->addWidget(prompt);
  QLabel *given = online_exam_parts::label(
      QStringLiteral(u"إجابتك: ") + (answer.isEmpty() ? QStringLiteral(u"لم تتم الإجابة") : answer), card);
  setLabelColor(given, tone);
  given->setObjectName(QStringLiteral("givenAnswer"));
  column->addWidget(given);
  if (!correct) {
    QLabel *model =
        online_exam_parts::label(QStringLiteral(u"الإجابة النموذجية: ") + q.correctAnswer, card, TextRole::label);
    setLabelColor(model, [](const ThemeColors &c) { return c.success; });
    model->setObjectName(QStringLiteral("modelAnswer"));
    column->addWidget(model);
  }
  // Outside the test above, so a correct answer gets its explanation too; one of spaces alone adds
  // no empty note.
  if (!q.explanationAr.trimmed().isEmpty()) {
    auto *explanation = new NoteLabel(QStringLiteral(u"💡 الشرح: ") + q.explanationAr, card);
    explanation->setAccent([](const ThemeColors &c) { return c.brandAccent; });
    explanation->setObjectName(QStringLiteral("explanation"));
    column->addWidget(explanation);
  }
  return card;
}

}  // namespace

// Three lines: the request to explain with the grammar rule, the question's text, and its correct
// answer. The student's own answer is not included.
QString aiTeacherPrompt(const OnlineExamQuestion &question) {
  return QStringLiteral(u"اشرح لي هذا السؤال في اللغة الإنجليزية بالتفصيل مع القاعدة:") + QLatin1Char('\n') +
         question.prompt + QLatin1Char('\n') + QStringLiteral(u"الإجابة الصحيحة: ") + question.correctAnswer;
}

void askAiTeacher(const OnlineExamQuestion &question) {
  Navigator *nav = Navigator::root();
  // Without a root navigator there is nowhere to show the page, so the request is dropped before a
  // page is created.
  if (!nav) return;
  AiSmartTeacherInputs inputs;
  // The page's favourite callback is given a handler that does nothing, so toggling a favourite
  // has no effect from here.
  inputs.onToggleFavorite = [](const Post &) {};
  inputs.initialPrompt = aiTeacherPrompt(question);
  inputs.initialRole = QStringLiteral(u"طالب");
  auto *page = new AiSmartTeacherPage(std::move(inputs));
  page->setLayoutDirection(Qt::RightToLeft);
  nav->push(page);
}

QWidget *build(const OnlineExamResultContext &context) {
  if (!context.mySubmission) return nullptr;
  const OnlineExamData &exam = context.exam;
  const OnlineExamSubmission &submission = *context.mySubmission;
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::tabColumn(nullptr, QStringLiteral("resultReviewTab"), &column);
  QWidget *host = column->parentWidget();
  // Created without a parent; adding it to the column below hands it to the scroll area's content.
  // The certificate button is added first, while the card is still on its own.
  QWidget *card = online_exam_result_tabs::scoreCard(context);
  addCertificateButton(context, card);
  column->addWidget(card);

  // The early return also leaves out the remedial card, since its drill and worksheet would reveal
  // the answers being withheld.
  if (!exam.showAnswersAfterSubmit) {
    auto *hidden = new NoteLabel(QStringLiteral(u"أخفى المعلم مراجعة الإجابات النموذجية لهذا الاختبار."), host);
    hidden->setAccent([](const ThemeColors &c) { return c.warning; }, true);
    hidden->setObjectName(QStringLiteral("answersHidden"));
    column->addWidget(hidden);
    return scroll;
  }
  // Two gates: the stored counts skip the card for a full score such as 10 of 10, while at 8 of 10
  // the card checks the answers itself and may still return null.
  if (submission.correctCount < submission.totalQuestions)
    if (QWidget *remedial = online_exam_remedial_card::build(exam, submission, host)) column->addWidget(remedial);
  column->addWidget(
      online_exam_parts::label(QStringLiteral(u"مراجعة الإجابات والتصحيح الإلكتروني"), host, TextRole::subtitle));
  // Every question is listed in the exam's order, right ones included, and numbered from 1.
  for (qsizetype i = 0; i < exam.questions.size(); ++i)
    column->addWidget(questionCard(static_cast<int>(i + 1), exam.questions[i], submission, host));
  return scroll;
}

}  // namespace online_exam_result_review
