/*
 * Chooses which widget fills the result and analytics tabs, and supplies the parts they share.
 * Each tab has a replaceable builder held in a function-local static: when one is installed it
 * gets the context, otherwise a default made here is used. The result tab first checks that the
 * submission can be shown at all and falls back to a sealed card. The score card is public because
 * a fuller result tab builds on it, and rankOf gives both its rank pill and other callers the same
 * place in the list.
 */
#include "online_exam_screens/online_exam_result_tabs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exams/student_performance_tier.h"
#include "platform/core/detached_task.h"
#include "platform/core/number_forms.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"

namespace online_exam_result_tabs {

namespace {
// The static is created on first use, so a builder can be installed during another file's static
// initialisation without depending on the order. Until then it is an empty function, which tests
// as false.
TabBuilder &myResultBuilder() {
  static TabBuilder build;
  return build;
}
TabBuilder &analyticsBuilder() {
  static TabBuilder build;
  return build;
}

QString tierIcon(StudentPerformanceTier::Icon icon) {
  using Icon = StudentPerformanceTier::Icon;
  switch (icon) {
    case Icon::trophy:
      return QStringLiteral(u"🏆");
    case Icon::premiumBadge:
      return QStringLiteral(u"🏅");
    case Icon::thumbsUp:
      return QStringLiteral(u"👍");
    case Icon::risingTrend:
      return QStringLiteral(u"📈");
    case Icon::refresh:
      return QStringLiteral(u"🔄");
  }
  // Reached only by a value outside the enumeration; with no default case above, the compiler can
  // warn when a new icon is not handled.
  return {};
}

// Rounds to the nearest whole number, halves away from zero: 81.4 gives 81 and 79.5 gives 80.
QString wholeNumberText(double percent) { return QString::number(std::lround(percent)); }

// A scrolling column holding the given card.
QWidget *scrolling(QWidget *card) {
  QVBoxLayout *column = nullptr;
  QScrollArea *scroll = online_exam_parts::scrollColumn(nullptr, &column);
  column->addWidget(card);
  return scroll;
}

QWidget *figuresTab(const OnlineExamResultContext &context) {
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(nullptr, &column);
  card->setObjectName(QStringLiteral("examFiguresCard"));
  const OnlineExamData &exam = context.exam;
  double sum = 0;
  // The average is taken over the entries of the leaderboard: 70, 85 and 90 add up to 245, and a
  // third of that is 81.67, shown as 82. An empty list shows 0 and skips the division.
  for (const OnlineExamSubmission &s : context.leaderboard) sum += s.percent;
  const QString average =
      context.leaderboard.isEmpty() ? QStringLiteral("0") : wholeNumberText(sum / context.leaderboard.size());
  column->addWidget(online_exam_parts::label(QStringLiteral(u"تحليل الدرجات"), card, TextRole::subtitle));
  column->addWidget(
      online_exam_parts::label(QStringLiteral(u"عدد المحاولات: ") + QString::number(context.leaderboard.size()), card));
  column->addWidget(online_exam_parts::label(QStringLiteral(u"متوسط الطلاب: ") + average + QStringLiteral("%"), card));
  if (!context.leaderboard.isEmpty()) {
    // Takes the first entry as the leader without comparing scores, so it depends on the list
    // arriving in competitive order.
    const OnlineExamSubmission &top = context.leaderboard.front();
    column->addWidget(online_exam_parts::label(QStringLiteral(u"المتصدر: ") + top.studentName + QStringLiteral(" (") +
                                                   wholeNumberText(top.percent) + QStringLiteral("%)"),
                                               card));
  }
  column->addWidget(online_exam_parts::caption(QStringLiteral(u"كود الاختبار: ") + exam.shareCode, card));
  return scrolling(card);
}
}  // namespace

// A later call replaces the earlier builder, and installing an empty function brings the default
// back. Tabs already built are not touched.
void installMyResultTab(TabBuilder build) { myResultBuilder() = std::move(build); }
void installAnalyticsTab(TabBuilder build) { analyticsBuilder() = std::move(build); }

QWidget *sealedResultCard() {
  QVBoxLayout *column = nullptr;
  QWidget *card = online_exam_parts::card(nullptr, &column);
  card->setObjectName(QStringLiteral("sealedResultCard"));
  column->addWidget(online_exam_parts::label(QStringLiteral(u"✅ تم تسليم إجاباتك إلى المعلم"), card, TextRole::title));
  column->addWidget(online_exam_parts::caption(
      QStringLiteral(u"تظهر درجتك والتصحيح ولوحة المتصدرين عندما يُغلق المعلم الاختبار."), card));
  return scrolling(card);
}

// The sealed check comes before the installed builder, so a replacement tab is not asked to show a
// submission that has no score or no key to correct it with. A context without a submission passes
// the check and goes on to the builder or the default.
QWidget *myResultTab(const OnlineExamResultContext &context) {
  // Nothing is corrected against a key that is not at hand.
  if (context.mySubmission && (!context.mySubmission->isScored || !context.exam.hasAnswerKey))
    return sealedResultCard();
  if (myResultBuilder()) return myResultBuilder()(context);
  return scrolling(scoreCard(context));
}

QWidget *analyticsTab(const OnlineExamResultContext &context) {
  if (analyticsBuilder()) return analyticsBuilder()(context);
  return figuresTab(context);
}

// The rank is the position in the list, matched by id, so the list must already be sorted. The
// third entry gives 3, and entries with equal scores still get different places.
std::optional<int> rankOf(const QList<OnlineExamSubmission> &leaderboard, const QString &submissionId) {
  for (qsizetype i = 0; i < leaderboard.size(); ++i)
    if (leaderboard[i].id == submissionId) return static_cast<int>(i + 1);
  return std::nullopt;
}

QWidget *whitePill(const QString &icon, const QString &text, QWidget *parent) {
  StatusChip *pill = StatusChip::onFill(icon + QStringLiteral("  ") + text, parent, 13);
  pill->setObjectName(QStringLiteral("whitePill"));
  return pill;
}

QWidget *scoreCard(const OnlineExamResultContext &context) {
  if (!context.mySubmission) {
    // Without a submission an empty widget is returned instead of null, so callers can put the
    // result into a layout without testing it. It has no layout of its own.
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("scoreCard"));
    return empty;
  }
  const OnlineExamSubmission &mine = *context.mySubmission;
  const StudentPerformanceTier &tier = StudentPerformanceTier::forPercent(mine.percent);
  // The first colour is fixed by the tier of the percentage, while the second is read from the
  // theme. The card has no parent yet; the layout it is added to takes it over.
  auto *card = new GradientCard({GradientCard::fixed(tier.color), [](const ThemeColors &c) { return c.brand; }},
                                GradientCard::From::topRight);
  card->setObjectName(QStringLiteral("scoreCard"));
  auto *column = new QVBoxLayout(card);
  column->setContentsMargins(18, 16, 18, 16);
  // Rows are added to the column as this is called, so the order of the calls below is the order
  // on screen.
  const auto centred = [column](QLabel *l, const QString &objectName) {
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    column->addWidget(l);
  };
  centred(glyphLabel(tierIcon(tier.icon), 40, card), QStringLiteral("tierIcon"));
  centred(textLabel(tier.label + QStringLiteral(" • ") + tier.motto, TextRole::subtitle, card),
          QStringLiteral("tierMotto"));
  centred(textLabel(number_forms::score(mine.score, mine.totalMarks, mine.percent), TextRole::display, card),
          QStringLiteral("scoreLine"));

  auto *pills = new QWidget(card);
  auto *flow = new FlowLayout(pills, 8, 6);
  flow->addWidget(whitePill(QStringLiteral(u"✔"),
                            QStringLiteral(u"صحيح: ") + number_forms::fraction(mine.correctCount, mine.totalQuestions),
                            pills));
  flow->addWidget(whitePill(QStringLiteral(u"⏱"), QStringLiteral(u"الزمن: ") + mine.formattedDuration(), pills));
  // The rank pill is left out when the submission is not in the live list. Otherwise it shows the
  // place and the list's size, such as 3 of 25.
  if (const std::optional<int> rank = rankOf(context.leaderboard, mine.id)) {
    flow->addWidget(whitePill(QStringLiteral(u"📊"),
                              QStringLiteral(u"الترتيب: #%1 من %2").arg(*rank).arg(context.leaderboard.size()), pills));
  }
  column->addWidget(pills);

  auto *actions = new QHBoxLayout;
  QPushButton *share =
      online_exam_parts::button(QStringLiteral(u"شارك نتيجتك وتحدّ أصحابك"), card, QStringLiteral("shareResult"));
  applyAccentLook(share, Qt::white, AccentLook::filled, {}, 10, AccentPadding::roomy);
  // The sheet opens over the take screen rather than this card, which is replaced when the
  // leaderboard changes.
  QWidget *screen = context.screen;
  const OnlineExamData exam = context.exam;
  // mine is a reference into the context, but capturing it by value copies the submission itself,
  // so the handler does not depend on the context staying alive.
  QObject::connect(share, &QPushButton::clicked, card, [screen, exam, mine] {
    runDetached(OnlineExamShareSheet::show(screen, exam, {.highlightSubmission = mine}));
  });
  actions->addWidget(share, 1);
  // A retake needs the exam to allow it, the exam to be open, and a callback to run; calling an
  // empty std::function would throw.
  if (exam.allowRetake && !exam.isClosed && context.retake) {
    QPushButton *retake =
        online_exam_parts::button(QStringLiteral(u"🔄 إعادة"), card, QStringLiteral("retakeExam"), false);
    applyAccentLook(retake, Qt::white, AccentLook::outlined, {}, 10, AccentPadding::roomy);
    const std::function<void()> again = context.retake;
    QObject::connect(retake, &QPushButton::clicked, card, [again] { again(); });
    actions->addWidget(retake);
  }
  column->addLayout(actions);
  return card;
}

}  // namespace online_exam_result_tabs
