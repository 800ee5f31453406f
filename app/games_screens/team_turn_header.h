// The strip at the top of every game: in solo play the game's score with a picker and a clap
// button; in team mode whose turn it is, every team's score and the teacher's controls (award
// the current team, pass the turn, pick a student, three sound cues).
#pragma once

#include <QWidget>
#include <optional>

#include "games/classroom_teams.h"

class QVBoxLayout;

class TeamTurnHeader : public QWidget {
  Q_OBJECT
 public:
  TeamTurnHeader(TeamSession teamContext, QString scoreLabel, QWidget *parent = nullptr);
  // The game's own score, shown in solo play.
  void setScoreValue(int score);
  // Draws again from the team context (after a game's own award or turn change).
  void refresh();

 signals:
  // An award or a turn change made from the header.
  void teamsChanged();

 private:
  void openInGameStudentPicker();
  void rebuild();

  TeamSession teamContext_;
  QString scoreLabel_;
  int scoreValue_ = 0;
  std::optional<QString> pickedStudentName_;
  QVBoxLayout *column_ = nullptr;
};
