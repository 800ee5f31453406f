#include "games_screens/curriculum_game_screen.h"

#include <QAbstractAnimation>
#include <QHideEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "games_screens/game_finish_card.h"
#include "games_screens/team_turn_header.h"
#include "platform/core/clock.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"

namespace {
constexpr char kCurriculumGameRemaining[] = "curriculumGameRemainingMs";
}

CurriculumGameScreen::CurriculumGameScreen(GameScreenInputs inputs, const QString &objectName, const QString &title,
                                           const QColor &fill, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(objectName);
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new PageAppBar(title, this);
  bar_->setFill(fill);
  layout->addWidget(bar_);
  bodyHost_ = new QWidget(this);
  body_ = new QVBoxLayout(bodyHost_);
  body_->setContentsMargins(16, 12, 16, 16);
  body_->setSpacing(12);
  layout->addWidget(bodyHost_, 1);
}

void CurriculumGameScreen::refresh() {
  clearLayout(body_);
  buildBody(body_);
  emit bodyRebuilt();
}

void CurriculumGameScreen::addTeamHeader(QVBoxLayout *body, int score, const QString &label) {
  auto *header = new TeamTurnHeader(inputs_.teamSession, label, bodyHost_);
  header->setScoreValue(score);
  body->addWidget(header);
}

void CurriculumGameScreen::addFinishCard(QVBoxLayout *body, const QString &title, const QString &subtitle,
                                         std::function<void()> onBack) {
  QPointer<CurriculumGameScreen> self(this);
  if (!onBack)
    onBack = [self] {
      if (self) self->closeScreen();
    };
  body->addWidget(new GameFinishCard(title, subtitle, std::move(onBack), bodyHost_), 1);
}

void CurriculumGameScreen::awardTeam(std::optional<int> points) {
  if (inputs_.teamSession) inputs_.teamSession->awardCurrentTeam(points);
}

void CurriculumGameScreen::passTurn() {
  if (inputs_.teamSession) inputs_.teamSession->nextTurn();
}

void CurriculumGameScreen::report(int stars) {
  reported_.append(stars);
  if (inputs_.onFinished) inputs_.onFinished(stars);
}

void CurriculumGameScreen::later(int milliseconds, std::function<void()> step) {
  auto *timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(std::max(0, Clock::scaled(milliseconds)));
  connect(timer, &QTimer::timeout, this, [timer, step = std::move(step)] {
    timer->deleteLater();
    step();
  });
  if (paused_)
    timer->setProperty(kCurriculumGameRemaining, timer->interval());
  else
    timer->start();
}

QTimer *CurriculumGameScreen::periodic(int milliseconds, std::function<void()> step) {
  auto *timer = new QTimer(this);
  timer->setInterval(std::max(1, Clock::scaled(milliseconds)));
  connect(timer, &QTimer::timeout, this, std::move(step));
  return timer;
}

void CurriculumGameScreen::closeScreen() {
  Navigator *navigator = Navigator::root();
  if (navigator && navigator->current() == this)
    navigator->pop();
  else
    close();
}

void CurriculumGameScreen::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (paused_) return;
  paused_ = true;
  // What is due later waits for the screen to come back, with the time it still had to run.
  const QList<QTimer *> timers = findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
  for (QTimer *timer : timers) {
    if (!timer->isActive()) continue;
    timer->setProperty(kCurriculumGameRemaining, std::max(0, timer->remainingTime()));
    timer->stop();
  }
  const QList<QAbstractAnimation *> animations = findChildren<QAbstractAnimation *>();
  for (QAbstractAnimation *animation : animations) {
    if (animation->state() == QAbstractAnimation::Running) animation->pause();
  }
}

void CurriculumGameScreen::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!paused_) return;
  paused_ = false;
  const QList<QTimer *> timers = findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
  for (QTimer *timer : timers) {
    const QVariant remaining = timer->property(kCurriculumGameRemaining);
    if (!remaining.isValid()) continue;
    timer->setProperty(kCurriculumGameRemaining, QVariant());
    if (timer->isSingleShot())
      timer->start(remaining.toInt());
    else
      timer->start();
  }
  const QList<QAbstractAnimation *> animations = findChildren<QAbstractAnimation *>();
  for (QAbstractAnimation *animation : animations) {
    if (animation->state() == QAbstractAnimation::Paused) animation->resume();
  }
}

#include "moc_curriculum_game_screen.cpp"
