// The games arena: choose a grade, a unit and optionally a lesson, see the eight games by
// category with the best stars earned in each, and launch one, alone or with classroom teams.
// The loaded content can be replaced by a set the AI makes from a pasted lesson text (the bank
// content stays at hand to go back to) and reviewed in the content editor. A game opened for a
// teacher's coded assignment hands every finish to the assignment hook.
#pragma once

#include <QCoroTask>
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "games/classroom_teams.h"
#include "games/game_catalogue.h"
#include "games/game_content_bundle.h"
#include "games/game_result_report.h"
#include "platform/ui/cancellable_wait.h"

class PageAppBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

struct EducationalGamesPageInputs {
  std::optional<QString> gradeId;  // none: the preferred grade
  int unitNumber = 1;
  std::optional<int> lessonNumber;
  std::optional<QString> preferredGroupId;
  bool teamMode = false;
  std::optional<QString> assignmentCode;
  std::optional<QString> studentName;
};

class EducationalGamesPage : public QWidget {
  Q_OBJECT
 public:
  explicit EducationalGamesPage(EducationalGamesPageInputs inputs, QWidget *parent = nullptr);

  const QString &selectedGradeId() const { return selectedGradeId_; }
  int selectedUnitNumber() const { return selectedUnitNumber_; }
  std::optional<int> selectedLesson() const { return selectedLesson_; }
  const std::optional<GameContentBundle> &content() const { return content_; }
  bool isLoading() const { return loading_; }
  bool isTeamMode() const { return isTeamMode_; }
  CancellableWait &aiWait() { return aiWait_; }
  ClassroomTeams *teams() const { return teams_; }
  const QHash<QString, int> &stars() const { return stars_; }
  const std::optional<QString> &preferredGroupId() const { return preferredGroupId_; }
  const std::optional<QString> &pickedStudentName() const { return pickedStudentName_; }

  // The page's operations, as its controls run them.
  void selectGrade(const QString &gradeId);
  void selectUnit(int unitNumber);
  void selectLesson(std::optional<int> lessonNumber);
  void setTeamMode(bool teamMode);
  void launchGame(const QString &gameId);
  void launchQuickWarmUp();
  // Makes the content the page's (an AI result or an edit), the bank content kept to go back to.
  void useContent(GameContentBundle bundle, bool fromAi);
  void backToCurriculumContent();
  QCoro::Task<> loadData();
  // Keeps the best stars and hands the finish to the assignment it was opened for.
  QCoro::Task<> saveGameStars(QString gameId, int stars);

 signals:
  void contentLoaded();
  void gameReported(GameReportOutcome outcome);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  static int gridColumnsFor(int width);
  QCoro::Task<> loadTeacherGroups();
  QCoro::Task<> showAiCustomGameDialog();
  // leftOut: what the answer held that was left out, and why (empty when nothing was).
  void useAiContent(const GameContentBundle &made, const QString &leftOut);
  void offerAiContentOfOtherGrade(const GameContentBundle &made, const QString &leftOut);
  QCoro::Task<> openContentReviewSheet();
  QCoro::Task<> openStudentPickerSheet();
  QCoro::Task<> renameTeamDialog(int slot);
  QCoro::Task<> sendReport(GameResultReport report);
  QCoro::Task<> offerOtherScope(GameDefinition game);
  void announceWinningTeam();
  TeamSession makeTeamSession();
  void pushScreen(QWidget *screen);
  void rebuild();
  void updateBarActions();
  QWidget *buildSelectorCard();
  QWidget *buildPlayModeSwitcher();
  QWidget *buildGamesSection();

  EducationalGamesPageInputs inputs_;
  QString selectedGradeId_;
  int selectedUnitNumber_ = 1;
  std::optional<int> selectedLesson_;
  bool isTeamMode_ = false;
  std::optional<QString> preferredGroupId_;
  ClassroomTeams *teams_ = nullptr;
  bool showTeamSettings_ = false;
  std::optional<QString> pickedStudentName_;
  GameCategory category_ = GameCategory::all;
  int warmUpCounter_ = 0;
  std::optional<GameContentBundle> content_;
  std::optional<GameContentBundle> curriculumContent_;
  bool contentFromAi_ = false;
  bool loading_ = true;
  CancellableWait aiWait_;
  QHash<QString, int> stars_;
  QList<GameResultReport> reportsInFlight_;
  PageAppBar *bar_ = nullptr;
  QToolButton *soundButton_ = nullptr;
  QToolButton *editButton_ = nullptr;
  QVBoxLayout *column_ = nullptr;
  QScrollArea *scrollArea_ = nullptr;
  int gridColumns_ = 2;
};
