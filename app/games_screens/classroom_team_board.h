// The team board of the games page in team mode: the active teams' cards (tap for the turn,
// double-click to rename, + to award), the picker, winner and settings pills with five sound
// chips, and the settings panel (team count, points per answer, corrections, reset).
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class ClassroomTeams;
class QVBoxLayout;

struct ClassroomTeamBoardActions {
  std::function<void()> openStudentPicker;
  std::function<void()> announceWinner;
  std::function<void(int slot)> renameTeam;
};

class ClassroomTeamBoard : public QWidget {
 public:
  ClassroomTeamBoard(ClassroomTeams *teams, std::optional<QString> pickedStudentName, bool showSettings,
                     std::function<void(bool)> onSettingsToggled, ClassroomTeamBoardActions actions,
                     QWidget *parent = nullptr);

 private:
  void build();
  ClassroomTeams *teams_;
  std::optional<QString> pickedStudentName_;
  bool showSettings_;
  std::function<void(bool)> onSettingsToggled_;
  ClassroomTeamBoardActions actions_;
};
