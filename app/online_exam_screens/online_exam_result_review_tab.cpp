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
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_tier_look.h"
#include "online_exams/online_exam_wrong_answers.h"
#include "online_exams/student_performance_tier.h"
#include "platform/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"

namespace online_exam_result_review {

namespace {

constexpr double kCertificateFrom = 80;

QString css(const QColor &c) { return styleSheetColor(c); }

QLabel *whitePill(const QString &text, QWidget *parent) {
  auto *pill = online_exam_parts::label(text, parent,
                                        QStringLiteral("color:white;background:rgba(255,255,255,40);border-radius:12px;padding:4px 10px"),
                                        false);
  return pill;
}

QWidget *scoreCard(const OnlineExamData &exam, const OnlineExamSubmission &s, const QList<OnlineExamSubmission> &leaderboard,
                   const OnlineExamReviewActions &actions, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  const StudentPerformanceTier &tier = StudentPerformanceTier::forPercent(s.percent);
  const std::optional<int> rank = rankOf(s, leaderboard);

  auto *card = new QWidget(parent);
  card->setObjectName(QStringLiteral("scoreCard"));
  card->setAttribute(Qt::WA_StyledBackground);
  // From the tier's colour at the top right to the brand navy at the bottom left.
  card->setStyleSheet(QStringLiteral("#scoreCard{border-radius:18px;background:qlineargradient(x1:1,y1:0,x2:0,y2:1,"
                                     "stop:0 %1,stop:1 %2)}")
                          .arg(css(tier.color), css(colors.brand)));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);

  auto centred = [&](QLabel *label) {
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return label;
  };
  centred(online_exam_parts::label(online_exam_tier_look::icon(tier), card,
                                   QStringLiteral("font-size:44px;color:%1").arg(css(colors.brandAccent))));
  centred(online_exam_parts::label(tier.motto, card, QStringLiteral("color:white;font-weight:800;font-size:16px")))
      ->setObjectName(QStringLiteral("tierMotto"));
  QLabel *score = centred(online_exam_parts::label(
      QStringLiteral("%1 / %2  (%3%)").arg(s.score).arg(s.totalMarks).arg(std::lround(s.percent)), card,
      QStringLiteral("color:white;font-weight:900;font-size:30px")));
  score->setObjectName(QStringLiteral("scoreLine"));
  online_exam_parts::leftToRight(score);

  auto *pills = new QHBoxLayout;
  pills->addStretch();
  pills->addWidget(whitePill(QStringLiteral(u"✓ صحيح: %1 / %2").arg(s.correctCount).arg(s.totalQuestions), card));
  pills->addWidget(whitePill(QStringLiteral(u"⏱ الزمن: ") + s.formattedDuration(), card));
  if (rank) {
    QLabel *rankPill = whitePill(QStringLiteral(u"📊 الترتيب: #%1 من %2").arg(*rank).arg(leaderboard.size()), card);
    rankPill->setObjectName(QStringLiteral("rankPill"));
    pills->addWidget(rankPill);
  }
  pills->addStretch();
  column->addLayout(pills);

  auto *buttons = new QHBoxLayout;
  auto *share = online_exam_parts::button(QStringLiteral(u"↗ شارك نتيجتك وتحدّ أصحابك"), card, QStringLiteral("shareResultButton"));
  share->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border-radius:10px;padding:8px;font-weight:800}")
                           .arg(css(colors.brand)));
  QObject::connect(share, &QPushButton::clicked, card, [card, exam, s] {
    OnlineExamShareOptions options;
    options.highlightSubmission = s;
    runDetached(OnlineExamShareSheet::show(card, exam, options));
  });
  buttons->addWidget(share, 1);
  if (exam.allowRetake && !exam.isClosed) {
    auto *retake = online_exam_parts::button(QStringLiteral(u"⟳ إعادة"), card, QStringLiteral("retakeButton"));
    retake->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:white;border:1px solid white;border-radius:10px;"
                                         "padding:8px}"));
    const auto again = actions.retake;
    QObject::connect(retake, &QPushButton::clicked, card, [again] {
      if (again) again();
    });
    buttons->addWidget(retake);
  }
  column->addLayout(buttons);

  if (s.percent >= kCertificateFrom) {
    auto *certificate =
        online_exam_parts::button(QStringLiteral(u"🏅 تحميل شهادة تقدير تفوق PDF"), card, QStringLiteral("certificateButton"));
    certificate->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:10px;padding:9px;font-weight:800}")
                                   .arg(css(colors.brandAccent), css(colors.brand)));
    QObject::connect(certificate, &QPushButton::clicked, card, [certificate, exam, s, rank] {
      certificate->setEnabled(false);
      runDetached([](QPointer<QPushButton> button, OnlineExamData exam, OnlineExamSubmission s, std::optional<int> rank) -> QCoro::Task<> {
        co_await online_exam_pdf_exports::downloadStudentCertificate(std::move(exam), std::move(s), rank);
        if (button) button->setEnabled(true);
      }(certificate, exam, s, rank));
    });
    column->addWidget(certificate);
  }
  return card;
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
  card->setStyleSheet(QStringLiteral("#%1{background:%2;border:1.5px solid %3;border-radius:14px}")
                          .arg(card->objectName(), css(colors.surface), css(withAlpha(tone, 0.35))));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);

  auto *header = new QHBoxLayout;
  header->addWidget(online_exam_parts::label(correct ? QStringLiteral("✔") : QStringLiteral("✘"), card,
                                             QStringLiteral("color:%1;font-size:18px").arg(css(tone)), false));
  header->addWidget(online_exam_parts::label(
                        QStringLiteral(u"سؤال %1 (%2 / %3)").arg(number).arg(correct ? q.marks : 0).arg(q.marks), card,
                        QStringLiteral("color:%1;font-weight:800").arg(css(tone)), false),
                    1);
  if (!correct) {
    auto *explain = online_exam_parts::button(QStringLiteral(u"✨ اشرح لي"), card, QStringLiteral("askAiButton"), false);
    QObject::connect(explain, &QPushButton::clicked, card, [q] { askAiTeacher(q); });
    header->addWidget(explain);
  }
  column->addLayout(header);

  QLabel *prompt = online_exam_parts::label(q.prompt, card, QStringLiteral("font-weight:800"));
  online_exam_parts::examTextDirection(prompt);
  column->addWidget(prompt);

  QLabel *given = online_exam_parts::label(
      QStringLiteral(u"إجابتك: ") + (answer.isEmpty() ? QStringLiteral(u"لم تتم الإجابة") : answer), card,
      QStringLiteral("color:%1").arg(css(tone)));
  given->setObjectName(QStringLiteral("givenAnswer"));
  column->addWidget(given);
  if (!correct) {
    QLabel *model = online_exam_parts::label(QStringLiteral(u"الإجابة النموذجية: ") + q.correctAnswer, card,
                                             QStringLiteral("color:%1;font-weight:800").arg(css(colors.success)));
    model->setObjectName(QStringLiteral("modelAnswer"));
    column->addWidget(model);
  }
  if (!q.explanationAr.trimmed().isEmpty()) {
    QLabel *explanation = online_exam_parts::label(QStringLiteral(u"💡 الشرح: ") + q.explanationAr, card,
                                                   QStringLiteral("background:%1;border-radius:10px;padding:8px")
                                                       .arg(css(withAlpha(colors.brandAccent, dark ? 0.22 : 0.12))));
    explanation->setObjectName(QStringLiteral("explanation"));
    column->addWidget(explanation);
  }
  return card;
}

}  // namespace

std::optional<int> rankOf(const OnlineExamSubmission &submission, const QList<OnlineExamSubmission> &leaderboard) {
  for (qsizetype i = 0; i < leaderboard.size(); ++i)
    if (leaderboard[i].id == submission.id) return static_cast<int>(i + 1);
  return std::nullopt;
}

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

QWidget *build(bool dark, const OnlineExamData &exam, const OnlineExamSubmission &submission,
               const QList<OnlineExamSubmission> &leaderboard, const OnlineExamReviewActions &actions, QWidget *parent) {
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::tabColumn(parent, QStringLiteral("resultReviewTab"), &column);
  QWidget *host = column->parentWidget();
  column->addWidget(scoreCard(exam, submission, leaderboard, actions, host));

  const ThemeColors colors = AppTheme::current();
  if (!exam.showAnswersAfterSubmit) {
    QLabel *hidden = online_exam_parts::label(QStringLiteral(u"أخفى المعلم مراجعة الإجابات النموذجية لهذا الاختبار."), host,
                                              QStringLiteral("background:%1;border:1px solid %2;border-radius:12px;padding:12px")
                                                  .arg(css(withAlpha(colors.warning, 0.10)), css(withAlpha(colors.warning, 0.4))));
    hidden->setObjectName(QStringLiteral("answersHidden"));
    column->addWidget(hidden);
    return scroll;
  }
  if (submission.correctCount < submission.totalQuestions)
    if (QWidget *remedial = online_exam_remedial_card::build(dark, exam, submission, host)) column->addWidget(remedial);
  column->addWidget(online_exam_parts::label(QStringLiteral(u"مراجعة الإجابات والتصحيح الإلكتروني"), host,
                                             QStringLiteral("font-size:16px;font-weight:900")));
  for (qsizetype i = 0; i < exam.questions.size(); ++i)
    column->addWidget(questionCard(dark, static_cast<int>(i + 1), exam.questions[i], submission, host));
  return scroll;
}

}  // namespace online_exam_result_review
