// What the seven curriculum games share on screen: the bar, the team header, a body drawn again
// after every move, the finish card, the report of the stars and the game's timed steps. A timed
// step or animation belongs to the screen: it pauses while the screen is hidden (another page on
// top, the window minimised, the screen closed) and dies with it, so no step runs on a closed game.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "games_screens/spin_wheel_game_screen.h"

class PageAppBar;
class QTimer;
class QVBoxLayout;

class CurriculumGameScreen : public QWidget {
  Q_OBJECT
 public:
  CurriculumGameScreen(GameScreenInputs inputs, const QString &objectName, const QString &title, const QColor &fill,
                       QWidget *parent = nullptr);

  // The stars reported so far, in order.
  const QList<int> &reportedStars() const { return reported_; }
  bool isPaused() const { return paused_; }

 signals:
  void bodyRebuilt();

 protected:
  // Draws the body again from the game's state.
  void refresh();
  virtual void buildBody(QVBoxLayout *body) = 0;

  PageAppBar *bar() const { return bar_; }
  bool teamPlay() const { return static_cast<bool>(inputs_.teamSession); }
  const GameContentBundle &bundle() const { return inputs_.bundle; }
  void addTeamHeader(QVBoxLayout *body, int score, const QString &label);
  void addFinishCard(QVBoxLayout *body, const QString &title, const QString &subtitle,
                     std::function<void()> onBack = {});
  // The current team's award (the context's amount without points) and the turn's passing.
  void awardTeam(std::optional<int> points = std::nullopt);
  void passTurn();
  void report(int stars);
  // Runs the step once after the delay, unless the screen is gone first.
  void later(int milliseconds, std::function<void()> step);
  // A timer of the screen that pauses with it.
  QTimer *periodic(int milliseconds, std::function<void()> step);
  void closeScreen();

  void hideEvent(QHideEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  GameScreenInputs inputs_;
  PageAppBar *bar_ = nullptr;
  QWidget *bodyHost_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  QList<int> reported_;
  bool paused_ = false;
};
