#include "study_tools_screens/study_timer_page.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"
#include "study_tools/focus_timer.h"
#include "study_tools/study_tools_service.h"
#include "study_tools_screens/focus_ring.h"
#include "study_tools_screens/study_screen_hooks.h"

namespace {
QColor timerModeColor(FocusTimer::Mode mode) {
  return QColor(mode == FocusTimer::Mode::focus ? ThemeAccents::skyBlue : ThemeAccents::mint);
}
}  // namespace

QString StudyTimerPage::quoteAt(int index) {
  static const QStringList quotes = {
      QStringLiteral(u"“Success doesn’t come from what you do occasionally, it comes from what you do consistently.”"),
      QStringLiteral(u"“Believe you can and you’re halfway there.”"),
      QStringLiteral(u"“Don’t stop until you’re proud of your score!”"),
      QStringLiteral(u"“Study hard today, celebrate tomorrow!”"),
      QStringLiteral(u"“Little by little, a little becomes a lot.”")};
  return quotes.at(((index % 5) + 5) % 5);
}

StudyTimerPage::StudyTimerPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("studyTimerPage"));
  setLayoutDirection(Qt::RightToLeft);
  timer_ = &FocusTimer::shared();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"مؤقت التركيز وبومودورو"), this);
  connect(bar->addIconAction(QStringLiteral("menu_book"), QStringLiteral(u"القاموس الإنجليزي"),
                             QStringLiteral("dictionaryButton")),
          &QToolButton::clicked, this, [] {
            if (const auto &open = StudyScreenHooks::current().openEnglishDictionary) open();
          });
  layout->addWidget(bar);

  auto *body = new QVBoxLayout;
  body->setContentsMargins(24, 16, 24, 16);
  body->setSpacing(14);
  layout->addLayout(body, 1);
  auto *chips = new QHBoxLayout;
  focusChip_ = new QPushButton(QStringLiteral(u"جلسة تركيز (25 دقيقة)"), this);
  focusChip_->setObjectName(QStringLiteral("focusChip"));
  breakChip_ = new QPushButton(QStringLiteral(u"استراحة (5 دقائق)"), this);
  breakChip_->setObjectName(QStringLiteral("breakChip"));
  chips->addWidget(focusChip_);
  chips->addWidget(breakChip_);
  body->addLayout(chips);

  ring_ = new FocusRing(this);
  auto *ringBox = new QVBoxLayout(ring_);
  ringBox->setAlignment(Qt::AlignCenter);
  // What the ring holds stays inside its stroke: the caption ran under the ring's lower edge.
  ringBox->setContentsMargins(FocusRing::innerMargin, FocusRing::innerMargin, FocusRing::innerMargin,
                              FocusRing::innerMargin);
  ringBox->setSpacing(0);
  modeIcon_ = glyphLabel(QString(), 38, ring_);
  time_ = new QLabel(ring_);
  time_->setObjectName(QStringLiteral("timerText"));
  time_->setAlignment(Qt::AlignCenter);
  QFont timeFont = time_->font();
  timeFont.setPixelSize(48);
  timeFont.setWeight(QFont::Black);
  timeFont.setStyleHint(QFont::Monospace);
  time_->setFont(timeFont);
  modeLabel_ = textLabel(QString(), TextRole::caption, ring_, true);
  modeLabel_->setObjectName(QStringLiteral("timerModeCaption"));
  modeLabel_->setAlignment(Qt::AlignCenter);
  modeLabel_->setMaximumWidth(170);
  ringBox->addWidget(modeIcon_);
  ringBox->addWidget(time_);
  ringBox->addWidget(modeLabel_);
  body->addWidget(ring_, 0, Qt::AlignHCenter);

  auto *countBox = new CardFrame(this, 14);
  countBox->setFill([](const ThemeColors &c) { return c.dark ? c.surface : c.quiet; });
  auto *countRow = new QHBoxLayout(countBox);
  countRow->addWidget(glyphLabel(QStringLiteral(u"🏅"), 22, countBox));
  count_ = textLabel(QString(), TextRole::label, countBox);
  count_->setObjectName(QStringLiteral("sessionsCount"));
  countRow->addWidget(count_, 1);
  body->addWidget(countBox);

  auto *buttons = new QHBoxLayout;
  auto *reset = new QPushButton(this);
  reset->setObjectName(QStringLiteral("resetButton"));
  reset->setToolTip(QStringLiteral(u"إعادة الضبط"));
  applyAccentLook(reset, QColor(ThemeAccents::silver), AccentLook::tinted, QStringLiteral("undo"));
  startPause_ = new QPushButton(this);
  startPause_->setObjectName(QStringLiteral("startPauseButton"));
  startPause_->setMinimumHeight(44);
  buttons->addWidget(reset);
  buttons->addWidget(startPause_, 1);
  body->addLayout(buttons);

  auto *quoteBox = new CardFrame(this, 14);
  auto *quoteRow = new QVBoxLayout(quoteBox);
  quote_ = textLabel(quoteAt(Clock::now().time().minute() % 5), TextRole::body, quoteBox, true);
  quote_->setObjectName(QStringLiteral("quoteText"));
  quote_->setAlignment(Qt::AlignCenter);
  quote_->setLayoutDirection(Qt::LeftToRight);
  QFont italic = quote_->font();
  italic.setItalic(true);
  quote_->setFont(italic);
  quoteRow->addWidget(quote_);
  body->addWidget(quoteBox);
  body->addStretch(1);

  connect(focusChip_, &QPushButton::clicked, this, [this] { timer_->setMode(FocusTimer::Mode::focus); });
  connect(breakChip_, &QPushButton::clicked, this, [this] { timer_->setMode(FocusTimer::Mode::rest); });
  connect(reset, &QPushButton::clicked, this, [this] { timer_->reset(); });
  connect(startPause_, &QPushButton::clicked, this, [this] { timer_->toggle(); });
  connect(timer_, &FocusTimer::changed, this, [this] { refresh(); });
  connect(timer_, &FocusTimer::focusCompleted, this, [this] { showCompletionDialog(); });
  ticker_ = new QTimer(this);
  ticker_->setInterval(1000);
  connect(ticker_, &QTimer::timeout, timer_, &FocusTimer::poll);
  ticker_->start();
  AppTheme::follow(this, [this] { refresh(); });
  refresh();
}

void StudyTimerPage::refresh() {
  const FocusTimer::Mode mode = timer_->mode();
  const QColor color = timerModeColor(mode);
  const bool focus = mode == FocusTimer::Mode::focus;
  applyAccentLook(focusChip_, QColor(ThemeAccents::skyBlue), focus ? AccentLook::tinted : AccentLook::neutral);
  applyAccentLook(breakChip_, QColor(ThemeAccents::mint), focus ? AccentLook::neutral : AccentLook::tinted);
  ring_->setProgress(timer_->fraction(), color);
  modeIcon_->setText(focus ? QStringLiteral(u"🧠") : QStringLiteral(u"☕"));
  time_->setText(FocusTimer::formatTime(timer_->remainingSeconds()));
  setLabelColor(time_, [](const ThemeColors &c) { return c.dark ? QColor(Qt::white) : QColor(ThemeAccents::navy); });
  modeLabel_->setText(focus ? QStringLiteral(u"جلسة التركيز والمذاكرة") : QStringLiteral(u"وقت الاستراحة"));
  setAccentText(modeLabel_, color);
  count_->setText(QStringLiteral(u"أكملت اليوم: ") + QString::number(StudyToolsService::completedSessionsToday()) +
                  QStringLiteral(u" جلسات تركيز"));
  const bool running = timer_->isRunning();
  startPause_->setText(running ? QStringLiteral(u"إيقاف مؤقت") : QStringLiteral(u"ابدأ التركيز"));
  applyAccentLook(startPause_, color, AccentLook::filled,
                  running ? QStringLiteral("stop") : QStringLiteral("arrow_left"));
}

void StudyTimerPage::showCompletionDialog() {
  auto *dialog = new QDialog(this);
  dialog->setObjectName(QStringLiteral("sessionCompleteDialog"));
  dialog->setLayoutDirection(Qt::RightToLeft);
  dialog->setWindowTitle(QStringLiteral(u"اكتملت الجلسة بنجاح"));
  auto *column = new QVBoxLayout(dialog);
  column->addWidget(textLabel(QStringLiteral(u"✅ اكتملت الجلسة بنجاح"), TextRole::title, dialog));
  column->addWidget(textLabel(
      QStringLiteral(u"أكملت جلسة تركيز كاملة بنجاح (25 دقيقة).\nحان الآن وقت استراحة سريعة لمدة 5 دقائق لتنشيط عقلك."),
      TextRole::body, dialog, true));
  auto *start = new QPushButton(QStringLiteral(u"بدء الاستراحة (5 دقائق)"), dialog);
  start->setObjectName(QStringLiteral("startBreakButton"));
  applyAccentLook(start, QColor(ThemeAccents::mint), AccentLook::filled);
  column->addWidget(start);
  QPointer<StudyTimerPage> self(this);
  connect(start, &QPushButton::clicked, dialog, [dialog, self] {
    if (self) self->timer_->setMode(FocusTimer::Mode::rest);
    dialog->accept();
  });
  runDetached([](QDialog *d) -> QCoro::Task<> { co_await DialogHelper::run(d); }(dialog));
}

#include "moc_study_timer_page.cpp"
