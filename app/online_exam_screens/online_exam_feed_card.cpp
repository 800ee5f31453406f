/*
 * Builds the card for one exam from its summary and wires the buttons to opening the exam or its
 * leaderboard, copying the code and sharing. The summary stays as given; what changes is
 * cachedAttempt_, which loadCachedAttempt fills from the attempt stored on the device and
 * refreshAttempt turns into the main button's text and colour and the result row. openExam opens
 * the exam route and loads the attempt again once that page is destroyed. shareExam fetches the
 * whole exam first, because the share sheet needs more than the summary.
 */
#include "online_exam_screens/online_exam_feed_card.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "platform/core/number_forms.h"
#include "online_exam_screens/online_exam_texts.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/divider.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace {
using namespace online_exam_parts;

// The parameter `caption` hides the helper of the same name, so the helper has to be called with
// its namespace in spite of the using directive above.
QWidget *metricCell(QWidget *parent, const QString &caption, const QString &value) {
  auto *cell = new QWidget(parent);
  auto *column = new QVBoxLayout(cell);
  column->setContentsMargins(4, 2, 4, 2);
  QLabel *top = online_exam_parts::caption(caption, cell);
  top->setAlignment(Qt::AlignCenter);
  column->addWidget(top);
  QLabel *bottom = label(value, cell, TextRole::label, false);
  bottom->setAlignment(Qt::AlignCenter);
  column->addWidget(bottom);
  return cell;
}
}  // namespace

// The widgets are built once from the summary, and later calls touch only the main button and the
// attempt row. isOwnerView changes nothing in the layout: it is read in mainButtonText alone.
OnlineExamFeedCard::OnlineExamFeedCard(OnlineExamSummary summary, bool isOwnerView, QWidget *parent)
    : QWidget(parent), summary_(std::move(summary)), isOwnerView_(isOwnerView) {
  setObjectName(QStringLiteral("onlineExamFeedCard"));
  setLayoutDirection(Qt::RightToLeft);
  setStyleRole(this, StyleRole::card);
  setAttribute(Qt::WA_StyledBackground);
  const ThemeColors colors = AppTheme::current();
  auto *column = new QVBoxLayout(this);

  auto *band = new CardFrame(this, 8);
  band->setFill([](const ThemeColors &c) { return c.brand; });
  band->setBorder({});
  band->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  auto *bandRow = new QHBoxLayout(band);
  // The dot is drawn: a coloured emoji is not in every font the band may be set in.
  auto *dot = new QLabel(band);
  dot->setObjectName(QStringLiteral("examStatusDot"));
  dot->setPixmap(
      Icons::icon(QStringLiteral("circle"), summary_.isClosed ? colors.danger : colors.success, 12).pixmap(12, 12));
  bandRow->addWidget(dot);
  QLabel *status = label(summary_.isClosed ? QStringLiteral(u"اختبار مغلق") : QStringLiteral(u"اختبار إلكتروني"), band,
                         TextRole::label, false);
  status->setObjectName(QStringLiteral("examStatus"));
  bandRow->addWidget(status);
  if (summary_.hasPasscode) {
    QLabel *lock = label(QStringLiteral(u"🔒"), band, false);
    lock->setObjectName(QStringLiteral("passcodeLock"));
    lock->setToolTip(QStringLiteral(u"محمي برمز سري"));
    bandRow->addWidget(lock);
  }
  bandRow->addStretch(1);
  if (!summary_.shareCode.isEmpty()) {
    auto *code = new QToolButton(band);
    code->setObjectName(QStringLiteral("copyCodeChip"));
    code->setText(summary_.shareCode + QStringLiteral(u" ⧉"));
    // The code and its copy sign run left to right inside a right-to-left card; without this the
    // card's direction would be inherited.
    code->setLayoutDirection(Qt::LeftToRight);
    bandRow->addWidget(code);
    connect(code, &QToolButton::clicked, this, [this] { copyShareCode(); });
  }
  auto *share = new QToolButton(band);
  share->setObjectName(QStringLiteral("shareExamCard"));
  share->setText(QStringLiteral(u"🔗"));
  bandRow->addWidget(share);
  // A slot cannot await, so the share coroutine is started detached and has to watch for itself
  // whether the card still exists.
  connect(share, &QToolButton::clicked, this, [this] { runDetached(shareExam()); });
  column->addWidget(band);

  column->addWidget(label(summary_.title, this, TextRole::subtitle));
  QStringList gradeParts;
  // Blank parts are dropped before joining, so a grade without a unit shows no stray " • ", and
  // with both blank the line is not made at all.
  for (const QString &part : {summary_.gradeTitle.trimmed(), summary_.unitLabel.trimmed()})
    if (!part.isEmpty()) gradeParts << part;
  if (!gradeParts.isEmpty()) {
    QLabel *grade = caption(QStringLiteral(u"🏫 ") + gradeParts.join(QStringLiteral(" • ")), this);
    grade->setObjectName(QStringLiteral("gradeLine"));
    column->addWidget(grade);
  }

  auto *metrics = new QHBoxLayout;
  metrics->addWidget(
      metricCell(this, QStringLiteral(u"❓ الأسئلة"), arabicCount(summary_.questionCount, arabic_nouns::question)), 1);
  metrics->addWidget(new Divider(this, Qt::Vertical));
  metrics->addWidget(
      metricCell(this, QStringLiteral(u"⭐ الدرجة"), arabicCount(summary_.totalMarks, arabic_nouns::mark)), 1);
  metrics->addWidget(new Divider(this, Qt::Vertical));
  // A limit of zero or less means an exam without a time limit and shows the word for "open"
  // instead of a count of minutes.
  metrics->addWidget(
      metricCell(this, QStringLiteral(u"⏱ المدة"),
                 summary_.timeLimitMinutes <= 0 ? QStringLiteral(u"مفتوح")
                                                : arabicCount(summary_.timeLimitMinutes, arabic_nouns::minute)),
      1);
  column->addLayout(metrics);

  auto *leader = new QPushButton(this);
  leader->setObjectName(QStringLiteral("leaderStrip"));
  applyAccentLook(leader, colors.warning, AccentLook::tinted, {}, 8);
  setTextOnReadingSide(leader);
  // With no attempts there is no leader to name, so the strip invites the first one. Otherwise the
  // top percent is rounded to a whole number, halves going up: 87.5 shows as (88%).
  leader->setText(summary_.attemptsCount <= 0
                      ? QStringLiteral(u"🏆 كن أول من يتصدر لوحة الشرف في هذا الاختبار")
                      : QStringLiteral(u"🏆 المتصدر: ") + summary_.topScoreName + QStringLiteral(" (") +
                            QString::number(std::lround(summary_.topScorePercent)) + QStringLiteral("%)   ") +
                            arabicCount(summary_.attemptsCount, arabic_nouns::participant));
  column->addWidget(leader);
  connect(leader, &QPushButton::clicked, this, [this] { openExam(1); });

  attemptRow_ = label(QString(), this);
  setLabelColor(attemptRow_, [](const ThemeColors &c) { return c.success; });
  attemptRow_->setObjectName(QStringLiteral("ownAttempt"));
  // The row starts hidden and is shown by refreshAttempt once there is an attempt to describe.
  attemptRow_->hide();
  column->addWidget(attemptRow_);

  auto *buttons = new QHBoxLayout;
  main_ = button(QString(), this, QStringLiteral("openExamMain"));
  buttons->addWidget(main_, 3);
  auto *board = button(QStringLiteral(u"لوحة الشرف"), this, QStringLiteral("openLeaderboard"), false);
  applyAccentLook(board, colors.brand, AccentLook::outlined, {}, 10);
  buttons->addWidget(board, 2);
  column->addLayout(buttons);
  connect(main_, &QPushButton::clicked, this, [this] { openExam(0); });
  connect(board, &QPushButton::clicked, this, [this] { openExam(1); });
  // This call comes first because loadCachedAttempt refreshes only when it finds an attempt;
  // without it a viewer who has not taken the exam would see a main button with no text.
  refreshAttempt();
  loadCachedAttempt();
}

// The order of the tests matters: the owner's text wins even if this device holds an attempt, then
// a missing attempt offers the start. Only with an attempt present does allowRetake choose between
// trying again and reviewing the result.
QString OnlineExamFeedCard::mainButtonText() const {
  if (isOwnerView_) return QStringLiteral(u"إدارة والنتائج");
  if (!cachedAttempt_) return QStringLiteral(u"ابدأ الاختبار الآن");
  return summary_.allowRetake ? QStringLiteral(u"إعادة المحاولة") : QStringLiteral(u"نتيجتك والمراجعة");
}

// Needs main_ and attemptRow_ to exist, so the constructor calls it last. It can be repeated
// freely, as each call sets the text and look afresh from cachedAttempt_.
void OnlineExamFeedCard::refreshAttempt() {
  main_->setText(mainButtonText());
  const QColor fill = cachedAttempt_ ? AppTheme::current().success : AppTheme::current().brand;
  applyAccentLook(main_, fill, AccentLook::filled, {}, 10, AccentPadding::roomy);
  if (!cachedAttempt_) return;
  const OnlineExamSubmission &a = *cachedAttempt_;
  // An attempt the device could not score (its key unread) went to the teacher without a result here.
  attemptRow_->setText(!a.isScored ? QStringLiteral(u"✔ سلّمت إجاباتك • ") + a.formattedDuration()
                                   : QStringLiteral(u"✔ نتيجتك السابقة: ") +
                                         number_forms::score(a.score, a.totalMarks, a.percent) + QStringLiteral(" • ") +
                                         a.formattedDuration());
  attemptRow_->show();
}

// Finding nothing leaves the card as it is, so an attempt already shown is not taken away by a
// later empty read.
void OnlineExamFeedCard::loadCachedAttempt() {
  if (std::optional<OnlineExamSubmission> attempt = OnlineExamService::loadLocalAttempt(summary_.examId)) {
    cachedAttempt_ = std::move(attempt);
    refreshAttempt();
  }
}

// Tab 1 opens the leaderboard alone; any other value opens the exam. The route gets just the id,
// since the card holds a summary and not the exam itself.
void OnlineExamFeedCard::openExam(int initialTab) {
  online_exam_take_route::open(
      {.examId = summary_.examId, .shareCode = std::nullopt, .exam = std::nullopt, .leaderboardOnly = initialTab == 1});
  Navigator *nav = Navigator::root();
  // Without a root navigator there is no page whose closing could be awaited, so the reload is
  // skipped.
  if (!nav) return;
  // Back from the exam, the card shows the attempt made there.
  runDetached([](QPointer<QWidget> page, QPointer<OnlineExamFeedCard> card) -> QCoro::Task<> {
    // Both pointers come in as parameters, not captures: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The card may be deleted while the exam is open, hence the test after the wait.
    co_await untilDestroyed(page.data());
    if (card) card->loadCachedAttempt();
  }(nav->current(), this));
}

QCoro::Task<> OnlineExamFeedCard::shareExam() {
  // The feed may drop the card while the exam is being fetched. The guard is tested right after
  // the await, before window() or any member is used.
  QPointer<OnlineExamFeedCard> self(this);
  std::optional<OnlineExamData> exam;
  std::optional<QString> failure;
  try {
    exam = co_await OnlineExamService::fetchExamById(summary_.examId);
  } catch (const std::exception &e) {
    // The text is kept in a local and shown after the guard, so a card that has gone raises no
    // message.
    failure = online_exam_texts::errorText(e);
  }
  if (!self) co_return;
  if (failure) SnackBar::show(QStringLiteral(u"تعذر فتح مشاركة الاختبار: ") + *failure, SnackBarKind::error);
  if (!exam) co_return;
  OnlineExamShareOptions options;
  // Read after the fetch, so an attempt loaded in the meantime is included; with none the option
  // stays empty.
  options.highlightSubmission = cachedAttempt_;
  // The sheet keeps this callback and may run it later, so it holds the guarded pointer instead of
  // `this`.
  options.onPreviewPressed = [self] {
    if (self) self->openExam(0);
  };
  co_await OnlineExamShareSheet::show(window(), *exam, options);
}

// The trimmed code is what gets copied and named in the message; if trimming leaves nothing, the
// clipboard keeps its content.
void OnlineExamFeedCard::copyShareCode() {
  const QString code = summary_.shareCode.trimmed();
  if (code.isEmpty()) return;
  Clipboard::setText(code);
  SnackBar::show(QStringLiteral(u"تم نسخ كود الاختبار (") + code + QLatin1Char(')'), SnackBarKind::success,
                 SnackBar::shortDurationMs);
}

#include "moc_online_exam_feed_card.cpp"
