// Classroom team play: the four teams a games page holds (two to four of them active), the
// points one award gives, whose turn it is, and the team context a game screen or the student
// picker receives. Teams live in memory while the page is open and are never stored.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

struct ClassroomTeam {
  QString name;
  QString id;  // "1" to "4"
  QColor color;
  int score = 0;
  bool operator==(const ClassroomTeam &) const = default;
};

// The page's teams: always four slots, the first teamCount of them playing.
class ClassroomTeams : public QObject {
  Q_OBJECT
 public:
  explicit ClassroomTeams(QObject *parent = nullptr);

  static QList<ClassroomTeam> defaultTeams();
  static const QList<int> &teamCountChoices();        // 2, 3, 4
  static const QList<int> &pointsPerAnswerChoices();  // 10, 20, 50

  const QList<ClassroomTeam> &allTeams() const { return teams_; }
  QList<ClassroomTeam> activeTeams() const;
  int teamCount() const { return teamCount_; }
  int pointsPerAnswer() const { return pointsPerAnswer_; }
  int currentTeamIndex() const { return currentTeamIndex_; }

  // A slot outside the active teams changes nothing; a score never goes below 0.
  void awardTeamScore(int slot, int points);
  // The next active team's turn.
  void advanceTeamTurn();
  // The turn to a slot; one outside the active teams changes nothing.
  void setCurrentTeamIndex(int slot);
  // The turn goes back to the first team when it is not below the new count; scores stay.
  void setTeamCount(int count);
  void setPointsPerAnswer(int points);
  // A blank name changes nothing.
  void renameTeam(int slot, const QString &name);
  // Every team's score (the inactive too) to 0 and the turn to the first team.
  void resetScores();
  // The active teams from high score to low; equal scores keep slot order.
  QList<ClassroomTeam> ranking() const;

 signals:
  void changed();

 private:
  QList<ClassroomTeam> teams_;
  int teamCount_ = 2;
  int pointsPerAnswer_ = 20;
  int currentTeamIndex_ = 0;
};

// What a game screen in team mode holds: the teams that were playing when it opened, the award
// amount of that moment and its own count of turns, which moves the page's turn with it. Once
// the page is gone its awards and turns are dropped.
class TeamSessionConfig {
 public:
  TeamSessionConfig(ClassroomTeams *teams, QString gradeId, std::optional<QString> preferredGroupId);

  // The playing teams with their scores as they are now.
  QList<ClassroomTeam> teams() const;
  int teamCount() const { return teamCount_; }
  int pointsPerAnswer() const { return pointsPerAnswer_; }
  int currentTeamIndex() const { return currentTeamIndex_; }
  ClassroomTeam currentTeam() const;
  const QString &gradeId() const { return gradeId_; }
  const std::optional<QString> &preferredGroupId() const { return preferredGroupId_; }

  void nextTurn();
  // Without points, the award amount of the context.
  void awardCurrentTeam(std::optional<int> points = std::nullopt);

 private:
  int currentSlot() const;
  QPointer<ClassroomTeams> page_;
  QList<ClassroomTeam> snapshot_;  // the teams as they were when the page went away
  int teamCount_;
  int pointsPerAnswer_;
  int currentTeamIndex_;
  QString gradeId_;
  std::optional<QString> preferredGroupId_;
};

using TeamSession = std::shared_ptr<TeamSessionConfig>;
