/*
 * Turns a submission's wrong answers into an amber card that offers two ways to work on them. The
 * question list is computed once, at build time, and serves as the gate for showing the card, the
 * count in its title and the input of the drill. The PDF button hands over the whole exam and
 * submission instead. Both actions run as detached coroutines, so what they need is copied into
 * the click handlers.
 */
#include "online_exam_screens/online_exam_remedial_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_pdf_exports.h"
#include "online_exam_screens/online_exam_remedial_drill.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exams/online_exam_wrong_answers.h"
#include "platform/core/arabic_count.h"
#include "platform/core/detached_task.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/text_role.h"

namespace {}  // namespace

namespace online_exam_remedial_card {

QWidget *build(const OnlineExamData &exam, const OnlineExamSubmission &submission, QWidget *parent) {
  QList<OnlineExamQuestion> wrong;
  for (const auto &numbered : online_exam_answers::wrongQuestions(exam, submission)) wrong << numbered.question;
  // Tested before any widget is created, so the null case leaves nothing behind under the parent.
  if (wrong.isEmpty()) return nullptr;

  const QColor amber = AppTheme::current().warning;
  auto *card = new CardFrame(parent, 16);
  card->setObjectName(QStringLiteral("remedialCard"));
  card->setFill([](const ThemeColors &c) { return withAlpha(c.warning, c.dark ? 0.22 : 0.10); });
  card->setBorder([](const ThemeColors &c) { return withAlpha(c.warning, 0.45); });
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(14, 12, 14, 12);
  auto *title =
      online_exam_parts::label(QStringLiteral(u"🩺 الورقة العلاجية المخصصة (") +
                                   arabicCount(wrong.size(), arabic_nouns::strengtheningPoint) + QLatin1Char(')'),
                               card, TextRole::label);
  setAccentText(title, amber);
  title->setObjectName(QStringLiteral("remedialTitle"));
  column->addWidget(title);
  column->addWidget(online_exam_parts::label(
      QStringLiteral(u"تم حصر الأسئلة التي أخطأت فيها لتصويبها وتدريبك عليها فوراً أو طباعتها بصيغة PDF."), card));

  auto *buttons = new QHBoxLayout;
  auto *drill =
      online_exam_parts::button(QStringLiteral(u"💪 تدريب علاجي فوري"), card, QStringLiteral("remedialDrillButton"));
  applyAccentLook(drill, amber, AccentLook::filled, {}, 10, AccentPadding::roomy);
  auto *pdfButton =
      online_exam_parts::button(QStringLiteral(u"📄 ورقة علاجية PDF"), card, QStringLiteral("remedialPdfButton"));
  applyAccentLook(pdfButton, amber, AccentLook::outlined, {}, 10, AccentPadding::roomy);
  buttons->addWidget(drill, 1);
  buttons->addWidget(pdfButton, 1);
  column->addLayout(buttons);

  // The list is captured by value because a click comes long after build has returned and its
  // locals are gone.
  QObject::connect(drill, &QPushButton::clicked, card,
                   [card, wrong] { runDetached(OnlineExamRemedialDrill::open(card, wrong)); });
  QObject::connect(pdfButton, &QPushButton::clicked, card, [pdfButton, exam, submission] {
    // One worksheet at a time: building it takes a moment and a second press would save it twice.
    pdfButton->setEnabled(false);
    // The exam and submission are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures of this temporary lambda would be gone after
    // the first suspension.
    runDetached(
        [](QPointer<QPushButton> button, OnlineExamData exam, OnlineExamSubmission submission) -> QCoro::Task<> {
          co_await online_exam_pdf_exports::exportStudentRemedialPdf(std::move(exam), std::move(submission));
          // The card can be deleted while the export runs, so the button is held by a QPointer and
          // tested before it is used again.
          if (button) button->setEnabled(true);
        }(pdfButton, exam, submission));
  });
  return card;
}

}  // namespace online_exam_remedial_card
