/*
 * Runs a quiz against a countdown, fed from two sides: the timer calls onTick() and the option
 * buttons call answer(). Both pass the event to round_, which holds time, score and streak, and
 * act on what it returns. A tick that carries stars ends the round: the timer stops, the result is
 * reported and the body is drawn again. Once round_ has no current question, buildBody shows the
 * finish card instead of the quiz.
 */
#include "games_screens/time_attack_game_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_sound.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"

TimeAttackGameScreen::TimeAttackGameScreen(GameScreenInputs inputs, QWidget *parent)
    : TimeAttackGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

TimeAttackGameScreen::TimeAttackGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("timeAttackGameScreen"),
                           QStringLiteral(u"تحدّي الـ 60 ثانية"), QColor(ThemeAccents::amber), parent),
      random_(seed),
      round_(bundle().mcqs, random_) {
  // The badge has to exist before the timer starts, since each tick writes to it.
  badge_ = bar()->addBadge(QStringLiteral("timeAttackTimer"));
  badge_->show();
  timer_ = periodic(TimeAttackRound::tickMs, [this] { onTick(); });
  timer_->start();
  updateBadge();
  refresh();
}

bool TimeAttackGameScreen::isTimerRunning() const { return timer_->isActive(); }

void TimeAttackGameScreen::updateBadge() {
  badge_->setText(QStringLiteral(u"الوقت: %1 ث").arg(round_.secondsLeft()));
  // Ten is included: 11 seconds left is still calm, 10 raises the alert.
  badge_->setAlert(round_.secondsLeft() <= 10);
}

// An ordinary tick touches just the badge. The body is drawn again at the end of the round, so the
// option buttons are not replaced under the player's finger each time the clock moves.
void TimeAttackGameScreen::onTick() {
  const TimeAttackTick tick = round_.tick();
  if (!tick.cue.isEmpty()) playGameSfx(tick.cue);
  if (tick.stars) {
    // Stopped before reporting, so no later tick can report the result a second time.
    timer_->stop();
    report(*tick.stars);
    refresh();
  }
  updateBadge();
}

void TimeAttackGameScreen::answer(int option) {
  const TimeAttackAnswer result = round_.answer(option);
  // An ignored answer must leave here, before the sound and before the turn is passed.
  if (result.ignored) return;
  playGameSfx(result.correct ? QStringLiteral("correct") : QStringLiteral("wrong"));
  // The points come from the round's result, and the turn passes afterwards whether the answer was
  // right or wrong.
  if (result.correct) awardTeam(result.points);
  passTurn();
  refresh();
}

void TimeAttackGameScreen::buildBody(QVBoxLayout *body) {
  const GameQuestionItem *question = round_.current();
  if (!question) {
    addFinishCard(body, QStringLiteral(u"انتهى الوقت!"),
                  QStringLiteral(u"مجموع النقاط السريع: %1").arg(round_.score()));
    return;
  }
  addTeamHeader(body, round_.score(), QStringLiteral(u"النقاط"));
  // A single right answer shows no banner; it appears from the second in a row.
  if (round_.streak() >= 2) {
    auto *banner = new CardFrame(this, 12);
    banner->setObjectName(QStringLiteral("timeAttackStreakBanner"));
    banner->setStatus(&StatusColors::warning);
    auto *row = new QVBoxLayout(banner);
    row->addWidget(textLabel(QStringLiteral(u"سلسلة متتالية ×%1 (مضاعف ×%2)")
                                 .arg(round_.streak())
                                 .arg(TimeAttackRound::multiplier(round_.streak())),
                             TextRole::label, banner));
    body->addWidget(banner);
  }
  body->addWidget(gameQuestionCard(question->question, this));
  for (int i = 0; i < question->options.size(); ++i) {
    body->addWidget(gameAnswerButton(
        question->options.at(i), QStringLiteral("timeAttackOption%1").arg(i), [this, i] { answer(i); }, this));
  }
  body->addStretch(1);
}

#include "moc_time_attack_game_screen.cpp"
