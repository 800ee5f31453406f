/*
 * Builds the teacher's tab of an exam's results. The class figures are computed once from the
 * leaderboard and feed the stat boxes, the grade bars and the question rows, while the action card
 * above them works on copies of the exam and its submissions. Nothing here follows later changes:
 * after closing or reopening, the changed exam goes out through examChanged, and a new tab has to
 * be built to show it. The asynchronous actions hold their widgets through QPointer, because the
 * tab can be gone before they end.
 */
#include "online_exam_screens/online_exam_teacher_analytics_tab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantMap>
#include <cmath>
#include <exception>

#include "online_exam_screens/online_exam_honor_handoff.h"
#include "online_exam_screens/online_exam_pdf_exports.h"
#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_texts.h"
#include "online_exams/online_exam_class_figures.h"
#include "online_exams/online_exam_service.h"
#include "online_exams/student_performance_tier.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "services_ui/app_files_channel.h"

namespace online_exam_teacher_analytics {

namespace {

constexpr int kMasteredFrom = 70;
constexpr int kShakyFrom = 45;
constexpr int kFallbackSnackMs = 4000;

QProgressBar *thinBar(int value, int maximum, const QColor &color, QWidget *parent) {
  auto *bar = new QProgressBar(parent);
  bar->setTextVisible(false);
  bar->setFixedHeight(7);
  // A range of 0 to 0 would turn the bar into Qt's moving busy indicator. With no students it
  // becomes 0 to 1 with value 0, an empty bar; 3 of 12 fills a quarter.
  bar->setRange(0, std::max(maximum, 1));
  bar->setValue(maximum > 0 ? value : 0);
  setProgressAccent(bar, color);
  return bar;
}

QWidget *statBox(const QString &label, const QString &value, const QColor &color, const QString &name,
                 QWidget *parent) {
  auto *box = new CardFrame(parent, 14);
  box->setObjectName(name);
  box->setFill(CardFrame::fixed(color, 0.10));
  box->setBorder(CardFrame::fixed(color, 0.25));
  auto *column = new QVBoxLayout(box);
  QLabel *v = online_exam_parts::label(value, box, TextRole::display, false);
  setAccentText(v, color);
  // Each box uses the same inner name, so a value is found through its own box's name first.
  v->setObjectName(QStringLiteral("value"));
  v->setAlignment(Qt::AlignCenter);
  online_exam_parts::leftToRight(v);
  column->addWidget(v);
  QLabel *l = online_exam_parts::caption(label, box);
  l->setAlignment(Qt::AlignCenter);
  column->addWidget(l);
  return box;
}

// The bar is measured against the whole class and not against the largest group, so the bars can
// be compared as shares of all students.
QWidget *tierBar(const QString &label, int count, int total, const QColor &color, int index, QWidget *parent) {
  auto *row = new QWidget(parent);
  row->setObjectName(QStringLiteral("tierBar%1").arg(index));
  auto *column = new QVBoxLayout(row);
  column->setContentsMargins(0, 2, 0, 2);
  auto *line = new QHBoxLayout;
  line->addWidget(online_exam_parts::label(label, row, false), 1);
  QLabel *n = online_exam_parts::label(arabicCount(count, arabic_nouns::student), row, TextRole::label, false);
  setAccentText(n, color);
  n->setObjectName(QStringLiteral("count"));
  line->addWidget(n);
  column->addLayout(line);
  column->addWidget(thinBar(count, total, color, row));
  return row;
}

// Both limits belong to the better side: 70 is green, 69 and 45 are in the warning colour, and 44
// is in the danger colour.
QColor masteryColor(int mastery, const ThemeColors &colors) {
  if (mastery >= kMasteredFrom) return colors.success;
  if (mastery >= kShakyFrom) return colors.warning;
  return colors.danger;
}

QPushButton *tonal(const QString &text, const QString &name, QWidget *parent) {
  QPushButton *b = online_exam_parts::button(text, parent, name);
  const ThemeColors colors = AppTheme::current();
  setButtonFill(b, colors.tonal, colors.onTonal);
  return b;
}

// The texts of the coroutines below live outside them: string literals built inside a
// coroutine do not compile with this compiler.
QString shareArticleMethod() { return QStringLiteral("shareArticle"); }
QVariant articleArguments(const QString &text) { return QVariantMap{{QStringLiteral("text"), text}}; }
void logFailure(const char *operation, const std::exception &e) {
  qCWarning(lcOnlineExamScreens).noquote() << QStringLiteral("OnlineExamTeacherAnalytics ") + QLatin1String(operation) +
                                                  QStringLiteral(" error: ") + QString::fromUtf8(e.what());
}
// The fallback when sharing fails. The text is copied even if the tab has closed meanwhile; only
// the message depends on the widget still being there.
void copiedInstead(QWidget *context, const QString &text) {
  Clipboard::setText(text);
  if (context) SnackBar::show(QStringLiteral(u"تم نسخ كشف الدرجات والترتيب"), SnackBarKind::info, kFallbackSnackMs);
}
void toggleFailed(QPushButton *button, const std::exception &e) {
  // Logged before the button is checked, so a failure leaves a trace even when the tab is gone and
  // nobody can be told.
  logFailure("toggleExamClosed", e);
  // Telling the teacher, where the button would otherwise just stay as it was.
  if (!button) return;
  button->setEnabled(true);
  SnackBar::show(QStringLiteral(u"تعذر تغيير حالة الاختبار: ") + online_exam_texts::errorText(e), SnackBarKind::error);
}

// Closes or reopens the exam; on success the screen takes the changed copy.
QCoro::Task<> toggleClosed(QPointer<QPushButton> button, OnlineExamData exam,
                           std::function<void(const OnlineExamData &)> examChanged) {
  // The wanted state is the opposite of the one in the captured copy, so it matches the text the
  // button was built with.
  const bool closed = !exam.isClosed;
  // Blocks a second tap while the request is under way; both the success and the failure path
  // enable the button again.
  if (button) button->setEnabled(false);
  try {
    co_await OnlineExamService::toggleExamClosed(exam, closed);
  } catch (const std::exception &e) {
    toggleFailed(button, e);
    co_return;
  }
  // The button stands for the whole tab here: if it is gone, the change has been made but there is
  // no screen left to tell.
  if (!button) co_return;
  // Enabled before the callback, which may replace the tab and this button with it.
  button->setEnabled(true);
  if (examChanged) examChanged(exam.copyWith({.isClosed = closed}));
}

QWidget *actionCard(const OnlineExamData &exam, const QList<OnlineExamSubmission> &subs,
                    const std::function<void(const OnlineExamData &)> &examChanged, QWidget *parent) {
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(parent, &column);
  auto *grid = new QGridLayout;
  auto *toggle = tonal(
      exam.isClosed ? QStringLiteral(u"🔓 إعادة فتح الاختبار للطلاب") : QStringLiteral(u"🔒 إغلاق استلام الإجابات"),
      QStringLiteral("toggleClosedButton"), card);
  // The plain pointer becomes a QPointer as the coroutine's parameter, so the coroutine can tell
  // later whether the button still exists.
  QObject::connect(toggle, &QPushButton::clicked, card,
                   [toggle, exam, examChanged] { runDetached(toggleClosed(toggle, exam, examChanged)); });
  auto *share = tonal(QStringLiteral(u"↗ مشاركة كشف الدرجات"), QStringLiteral("shareGradesButton"), card);
  QObject::connect(share, &QPushButton::clicked, card,
                   [card, exam, subs] { runDetached(shareGradeSheet(card, exam, subs)); });
  auto *remedial = tonal(QStringLiteral(u"🩺 الورقة العلاجية للفصل PDF"), QStringLiteral("classRemedialButton"), card);
  QObject::connect(remedial, &QPushButton::clicked, card, [remedial, exam, subs] {
    remedial->setEnabled(false);
    // The coroutine's lambda captures nothing and takes all it needs as parameters. Parameters are
    // copied into the coroutine's own frame, while captures would stay in this temporary lambda,
    // which is gone once the statement ends and the export may still be running.
    runDetached(
        [](QPointer<QPushButton> button, OnlineExamData exam, QList<OnlineExamSubmission> subs) -> QCoro::Task<> {
          co_await online_exam_pdf_exports::exportClassRemedialPdf(std::move(exam), std::move(subs));
          if (button) button->setEnabled(true);
        }(remedial, exam, subs));
  });
  auto *honor = tonal(QStringLiteral(u"🏅 شهادات الأوائل ولوحة الشرف PDF"), QStringLiteral("honorBoardButton"), card);
  QObject::connect(honor, &QPushButton::clicked, card,
                   [exam, subs] { online_exam_honor_handoff::openHonorStudioFromExam(exam, subs); });
  // Sharing, the remedial sheet and the certificates need at least one submission; closing or
  // reopening works without any.
  for (QPushButton *listAction : {share, remedial, honor}) listAction->setEnabled(!subs.isEmpty());
  grid->addWidget(toggle, 0, 0);
  grid->addWidget(share, 0, 1);
  grid->addWidget(remedial, 1, 0);
  grid->addWidget(honor, 1, 1);
  column->addLayout(grid);
  return card;
}

QWidget *questionRows(const OnlineExamData &exam, const QList<int> &mastery, QWidget *parent) {
  const ThemeColors colors = AppTheme::current();
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(parent, &column);
  card->setObjectName(QStringLiteral("questionDifficulty"));
  column->addWidget(
      online_exam_parts::label(QStringLiteral(u"تحليل صعوبة الأسئلة (نسبة الإجابة الصحيحة)"), card, TextRole::label));
  // The two lists are matched by position, so mastery[i] must belong to question i. The loop ends
  // at the shorter one, and questions without a figure get no row.
  for (qsizetype i = 0; i < exam.questions.size() && i < mastery.size(); ++i) {
    const QColor tone = masteryColor(mastery[i], colors);
    auto *row = new QWidget(card);
    row->setObjectName(QStringLiteral("questionRow%1").arg(i + 1));
    auto *rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(0, 3, 0, 3);
    auto *line = new QHBoxLayout;
    line->addWidget(online_exam_parts::label(QStringLiteral(u"س%1: ").arg(i + 1), row, TextRole::label, false));
    QLabel *prompt = online_exam_parts::label(exam.questions[i].prompt, row, false);
    prompt->setMinimumWidth(40);
    // With its natural width ignored, a long prompt cannot widen the card. The text itself is cut
    // to 420 pixels, measured in the label's own font, and ends in an ellipsis.
    prompt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    prompt->setText(prompt->fontMetrics().elidedText(exam.questions[i].prompt, Qt::ElideRight, 420));
    // Beside its number, whichever script it is in.
    prompt->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(prompt, 1);
    QLabel *pct = online_exam_parts::label(QString::number(mastery[i]) + QLatin1Char('%'), row, TextRole::label, false);
    setAccentText(pct, tone);
    pct->setObjectName(QStringLiteral("mastery"));
    online_exam_parts::leftToRight(pct);
    line->addWidget(pct);
    rowColumn->addLayout(line);
    // The figure is already a percentage, so the bar's maximum is 100 and not the number of
    // students.
    rowColumn->addWidget(thinBar(mastery[i], 100, tone, row));
    column->addWidget(row);
  }
  return card;
}

}  // namespace

// Offers the grade sheet to the platform's share function and falls back to the clipboard if that
// throws. The arguments are taken by value, because they must last through the wait.
QCoro::Task<> shareGradeSheet(QPointer<QWidget> context, OnlineExamData exam, QList<OnlineExamSubmission> submissions) {
  // Made before the wait, since both the share and the fallback use the same text.
  const QString text = online_exam_grade_sheet::text(exam, submissions);
  try {
    co_await AppFilesChannel::invokeMethod(shareArticleMethod(), articleArguments(text));
    co_return;
  } catch (const std::exception &e) {
    logFailure("shareGradeSheet", e);
  }
  copiedInstead(context, text);
}

// Puts the tab together from top to bottom and returns it without a parent, so the caller has to
// place it in a widget that will own it.
QWidget *build(const OnlineExamResultContext &context) {
  const OnlineExamData &exam = context.exam;
  const QList<OnlineExamSubmission> &submissions = context.leaderboard;
  const OnlineExamClassFigures figures = OnlineExamClassFigures::compute(exam, submissions);
  const QList<StudentPerformanceTier> &tiers = StudentPerformanceTier::all();
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::tabColumn(nullptr, QStringLiteral("teacherAnalyticsTab"), &column);
  QWidget *host = column->parentWidget();
  column->addWidget(actionCard(exam, submissions, context.examChanged, host));

  // The boxes take the colours of the tiers whose meaning they share: blue for the count,
  // violet for the average, green for passing.
  auto *stats = new QHBoxLayout;
  // The boxes pick their colours by position in the tier list, so it needs at least three entries,
  // and a new order there would recolour the boxes.
  stats->addWidget(statBox(QStringLiteral(u"عدد الطلاب"), QString::number(figures.count), tiers[1].color,
                           QStringLiteral("countBox"), host),
                   1);
  stats->addWidget(statBox(QStringLiteral(u"المتوسط"), QString::number(std::lround(figures.average)) + QLatin1Char('%'),
                           tiers[2].color, QStringLiteral("averageBox"), host),
                   1);
  stats->addWidget(statBox(QStringLiteral(u"نسبة النجاح"), QString::number(figures.passRate) + QLatin1Char('%'),
                           tiers[0].color, QStringLiteral("passRateBox"), host),
                   1);
  column->addLayout(stats);

  // These labels match the tiers by position, best first. Their percentages are plain text, so a
  // changed tier limit or order has to be repeated here by hand.
  static const QStringList kTierLabels = {QStringLiteral(u"امتياز (90% - 100%)"),
                                          QStringLiteral(u"جيد جداً (80% - 89%)"), QStringLiteral(u"جيد (65% - 79%)"),
                                          QStringLiteral(u"مقبول (50% - 64%)"),
                                          QStringLiteral(u"يحتاج متابعة (< 50%)")};
  QVBoxLayout *tierColumn = nullptr;
  QWidget *tierCard = online_exam_parts::card(host, &tierColumn);
  tierColumn->addWidget(
      online_exam_parts::label(QStringLiteral(u"تصنيف درجات الطلاب حسب التقدير"), tierCard, TextRole::label));
  // Stops at the shorter of tiers and labels; tierCounts is read with the same index and must
  // reach as far.
  for (qsizetype i = 0; i < tiers.size() && i < kTierLabels.size(); ++i)
    tierColumn->addWidget(
        tierBar(kTierLabels[i], figures.tierCounts[i], figures.count, tiers[i].color, static_cast<int>(i), tierCard));
  column->addWidget(tierCard);

  // Without submissions there are no answers to take a share of, so the question rows are left out
  // instead of showing every question as failed.
  if (figures.count > 0) column->addWidget(questionRows(exam, figures.questionMastery, host));
  return scroll;
}

}  // namespace online_exam_teacher_analytics
