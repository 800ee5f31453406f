/*
 * Plays a race in two alternating phases, told apart by race_.lastAnswerCorrect(): empty while a
 * statement waits to be judged, filled while its feedback is on show. answer() leads from the
 * first phase to the second with a sound and perhaps an award; next() leads back, passes the turn
 * and reports the result if the race has ended. buildBody reads the same value to switch the two
 * judging buttons off and add the feedback panel.
 */
#include "games_screens/true_false_race_game_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_sound.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/progress_accent.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"

namespace {

// Builds one car's lane, a caption above a thin bar, and leaves it to the caller to place the
// returned widget.
QWidget *raceLane(const QString &label, const QColor &colour, double progress, const QString &objectName,
                  QWidget *parent) {
  auto *lane = new QWidget(parent);
  auto *column = new QVBoxLayout(lane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(textLabel(label, TextRole::label, lane));
  auto *bar = new QProgressBar(lane);
  bar->setObjectName(objectName);
  bar->setRange(0, 1000);
  // QProgressBar takes whole numbers, so the fraction is shown in thousandths: 0.375 becomes 375.
  // Clamping first keeps the value within the bar's range, so 1.4 becomes 1000.
  bar->setValue(static_cast<int>(std::clamp(progress, 0.0, 1.0) * 1000));
  bar->setFixedHeight(12);
  setProgressAccent(bar, colour);
  column->addWidget(bar);
  return lane;
}

}  // namespace

TrueFalseRaceGameScreen::TrueFalseRaceGameScreen(GameScreenInputs inputs, QWidget *parent)
    : TrueFalseRaceGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

// race_ draws from random_ while being built, so random_ has to stay declared before it in the
// class.
TrueFalseRaceGameScreen::TrueFalseRaceGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("trueFalseRaceGameScreen"),
                           QStringLiteral(u"سباق صح أم خطأ"), QColor(ThemeAccents::crimson), parent),
      random_(seed),
      race_(bundle().trueFalse, random_) {
  refresh();
}

void TrueFalseRaceGameScreen::answer(bool judgedTrue) {
  const std::optional<bool> right = race_.answer(judgedTrue);
  // No value means that the judgement was not taken, so there is neither sound nor award for it.
  if (!right) return;
  if (*right) {
    playGameSfx(QStringLiteral("whoosh"));
    awardTeam();
  } else {
    playGameSfx(QStringLiteral("wrong"));
  }
  // The turn is not passed here but in next(), so the feedback is read while the turn still
  // belongs to the team that answered.
  refresh();
}

void TrueFalseRaceGameScreen::next() {
  // Tests whether there is an answer, not whether it was right: a wrong one holds false and still
  // lets the race go on. Without this check a call before judging would skip the statement.
  if (!race_.lastAnswerCorrect()) return;
  // The turn passes on the last statement too, before the race is known to have ended.
  passTurn();
  const TrueFalseRaceEnd end = race_.next();
  if (end.ended) {
    if (end.won) playGameSfx(QStringLiteral("win"));
    // A lost race is reported as well; the win sound alone depends on the outcome.
    report(end.stars);
  }
  refresh();
}

void TrueFalseRaceGameScreen::buildBody(QVBoxLayout *body) {
  const GameTrueFalseItem *item = race_.current();
  if (!item) {
    addFinishCard(body,
                  race_.playerSteps() < race_.rivalSteps() ? QStringLiteral(u"سبقتك سيارة التحدي!")
                                                           : QStringLiteral(u"فزت في السباق!"),
                  QStringLiteral(u"النتيجة: أنت %1 — المنافس %2").arg(race_.playerSteps()).arg(race_.rivalSteps()));
    return;
  }
  // Each step of the player counts 20 in the header, so 3 steps show 60.
  addTeamHeader(body, race_.playerSteps() * 20, QStringLiteral(u"النقاط"));
  body->addWidget(raceLane(QStringLiteral(u"🏎 أنت / فريقك"), QColor(ThemeAccents::rightGreen),
                           race_.progress(race_.playerSteps()), QStringLiteral("raceLanePlayer"), this));
  body->addWidget(raceLane(QStringLiteral(u"🚙 المنافس"), QColor(ThemeAccents::alertRed),
                           race_.progress(race_.rivalSteps()), QStringLiteral("raceLaneRival"), this));
  body->addWidget(gameQuestionCard(item->statement, this));
  const bool judged = race_.lastAnswerCorrect().has_value();
  auto *row = new QHBoxLayout();
  QPushButton *yes = gameAnswerButton(
      QStringLiteral(u"✔ صح (True)"), QStringLiteral("raceTrueBtn"), [this] { answer(true); }, this,
      QColor(ThemeAccents::rightGreen));
  QPushButton *no = gameAnswerButton(
      QStringLiteral(u"✘ خطأ (False)"), QStringLiteral("raceFalseBtn"), [this] { answer(false); }, this,
      QColor(ThemeAccents::alertRed));
  // Both buttons stay visible but go dead once the statement is judged; the button in the feedback
  // panel is then the way on.
  yes->setEnabled(!judged);
  no->setEnabled(!judged);
  row->addWidget(yes);
  row->addWidget(no);
  body->addLayout(row);
  if (judged) {
    // Reading the value is allowed here because judged has just shown that there is one.
    const bool right = *race_.lastAnswerCorrect();
    auto *panel = new CardFrame(this, 14);
    panel->setObjectName(QStringLiteral("raceFeedback"));
    panel->setStatus(right ? &StatusColors::success : &StatusColors::error);
    auto *column = new QVBoxLayout(panel);
    column->addWidget(textLabel(right ? QStringLiteral(u"إجابة صحيحة! انطلقت سيارتك") : QStringLiteral(u"إجابة خاطئة!"),
                                TextRole::label, panel, true));
    if (!item->explanation.isEmpty()) column->addWidget(textLabel(item->explanation, TextRole::body, panel, true));
    // On the last statement the same button announces the result, yet it still calls next(), which
    // is where the race is ended and reported.
    QPushButton *onward = gameAnswerButton(
        race_.isLast() ? QStringLiteral(u"عرض نتيجة السباق") : QStringLiteral(u"الجملة التالية"),
        QStringLiteral("raceNextBtn"), [this] { next(); }, panel);
    onward->setLayoutDirection(Qt::RightToLeft);
    column->addWidget(onward);
    body->addWidget(panel);
  }
  body->addStretch(1);
}

#include "moc_true_false_race_game_screen.cpp"
