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
#include "platform/ui/text_role.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"

namespace online_exam_result_review {

namespace {

constexpr double kCertificateFrom = 80;

// The certificate offer under the score card's buttons, from 80 %.
void addCertificateButton(const OnlineExamResultContext &context, QWidget *card) {
  const OnlineExamSubmission &s = *context.mySubmission;
  auto *column = qobject_cast<QVBoxLayout *>(card->layout());
  if (s.percent < kCertificateFrom || !column) return;
  const ThemeColors colors = AppTheme::current();
  const std::optional<int> rank = online_exam_result_tabs::rankOf(context.leaderboard, s.id);
  auto *certificate = online_exam_parts::button(QStringLiteral(u"🏅 تحميل شهادة تقدير تفوق PDF"), card, QStringLiteral("certificateButton"));
  certificate->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:10px;padding:9px;font-weight:800}")
                                 .arg(styleSheetColor(colors.brandAccent), styleSheetColor(colors.brand)));
  const OnlineExamData exam = context.exam;
  QObject::connect(certificate, &QPushButton::clicked, card, [certificate, exam, s, rank] {
    // One certificate at a time: a second press while it is made would save it twice.
    certificate->setEnabled(false);
    runDetached([](QPointer<QPushButton> button, OnlineExamData exam, OnlineExamSubmission s, std::optional<int> rank) -> QCoro::Task<> {
      co_await online_exam_pdf_exports::downloadStudentCertificate(std::move(exam), std::move(s), rank);
      if (button) button->setEnabled(true);
    }(certificate, exam, s, rank));
  });
  column->addWidget(certificate);
}

QWidget *questionCard(bool dark, int number, const OnlineExamQuestion &q, const OnlineExamSubmission &s, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  const QString answer = s.answers.value(q.id);
  const bool correct = q.isAnswerCorrect(answer);
  const QColor tone = correct ? colors.success : colors.danger;

  auto *card = new QWidget(parent);
  card->setObjectName(QStringLiteral("reviewCard%1").arg(number));
  card->setProperty("correct", correct);
  card->setAttribute(Qt::WA_StyledBackground);
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);

  auto *header = new QHBoxLayout;
  header->addWidget(online_exam_parts::label(correct ? QStringLiteral("✔") : QStringLiteral("✘"), card,
                                             QStringLiteral("color:%1;font-size:18px").arg(styleSheetColor(tone)), false));
  header->addWidget(online_exam_parts::label(
                        QStringLiteral(u"سؤال %1 (%2 / %3)").arg(number).arg(correct ? q.marks : 0).arg(q.marks), card,
                        QStringLiteral("color:%1;font-weight:800").arg(styleSheetColor(tone)), false),
                    1);
  if (!correct) {
    auto *explain = online_exam_parts::button(QStringLiteral(u"✨ اشرح لي"), card, QStringLiteral("askAiButton"), false);
    QObject::connect(explain, &QPushButton::clicked, card, [q] { askAiTeacher(q); });
    header->addWidget(explain);
  }
  column->addLayout(header);

  QLabel *prompt = online_exam_parts::label(q.prompt, card);
  prompt->setObjectName(QStringLiteral("questionPrompt"));
  setTextRole(prompt, TextRole::label);
  online_exam_parts::examTextDirection(prompt);
  column->addWidget(prompt);
  // The card's surface and its question text come from the theme's roles together, and follow
  // a theme switch together: a card kept light under text turned light would hide the question.
  AppTheme::follow(card, [card, correct] {
    const ThemeColors c = AppTheme::current();
    card->setStyleSheet(QStringLiteral("#%1{background:%2;border:1.5px solid %3;border-radius:14px}")
                            .arg(card->objectName(), styleSheetColor(c.surface), styleSheetColor(withAlpha(correct ? c.success : c.danger, 0.35))));
  });

  QLabel *given = online_exam_parts::label(
      QStringLiteral(u"إجابتك: ") + (answer.isEmpty() ? QStringLiteral(u"لم تتم الإجابة") : answer), card,
      QStringLiteral("color:%1").arg(styleSheetColor(tone)));
  given->setObjectName(QStringLiteral("givenAnswer"));
  column->addWidget(given);
  if (!correct) {
    QLabel *model = online_exam_parts::label(QStringLiteral(u"الإجابة النموذجية: ") + q.correctAnswer, card,
                                             QStringLiteral("color:%1;font-weight:800").arg(styleSheetColor(colors.success)));
    model->setObjectName(QStringLiteral("modelAnswer"));
    column->addWidget(model);
  }
  if (!q.explanationAr.trimmed().isEmpty()) {
    QLabel *explanation = online_exam_parts::label(QStringLiteral(u"💡 الشرح: ") + q.explanationAr, card,
                                                   QStringLiteral("background:%1;border-radius:10px;padding:8px")
                                                       .arg(styleSheetColor(withAlpha(colors.brandAccent, dark ? 0.22 : 0.12))));
    explanation->setObjectName(QStringLiteral("explanation"));
    column->addWidget(explanation);
  }
  return card;
}

}  // namespace

QString aiTeacherPrompt(const OnlineExamQuestion &question) {
  return QStringLiteral(u"اشرح لي هذا السؤال في اللغة الإنجليزية بالتفصيل مع القاعدة:") + QLatin1Char('\n') + question.prompt +
         QLatin1Char('\n') + QStringLiteral(u"الإجابة الصحيحة: ") + question.correctAnswer;
}

void askAiTeacher(const OnlineExamQuestion &question) {
  Navigator *nav = Navigator::root();
  if (!nav) return;
  AiSmartTeacherInputs inputs;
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
  QWidget *card = online_exam_result_tabs::scoreCard(context);
  addCertificateButton(context, card);
  column->addWidget(card);

  const ThemeColors colors = AppTheme::current();
  if (!exam.showAnswersAfterSubmit) {
    QLabel *hidden = online_exam_parts::label(QStringLiteral(u"أخفى المعلم مراجعة الإجابات النموذجية لهذا الاختبار."), host,
                                              QStringLiteral("background:%1;border:1px solid %2;border-radius:12px;padding:12px")
                                                  .arg(styleSheetColor(withAlpha(colors.warning, 0.10)), styleSheetColor(withAlpha(colors.warning, 0.4))));
    hidden->setObjectName(QStringLiteral("answersHidden"));
    column->addWidget(hidden);
    return scroll;
  }
  if (submission.correctCount < submission.totalQuestions)
    if (QWidget *remedial = online_exam_remedial_card::build(context.dark, exam, submission, host)) column->addWidget(remedial);
  column->addWidget(online_exam_parts::label(QStringLiteral(u"مراجعة الإجابات والتصحيح الإلكتروني"), host,
                                             QStringLiteral("font-size:16px;font-weight:900")));
  for (qsizetype i = 0; i < exam.questions.size(); ++i)
    column->addWidget(questionCard(context.dark, static_cast<int>(i + 1), exam.questions[i], submission, host));
  return scroll;
}

}  // namespace online_exam_result_review
