// The teacher's first tab: the studio. One scrolling page of the hero card with today's
// figures, the stage of the active teaching track, the four most used tools and the five tool
// categories; every tool opens on the lesson the active track follows. Screens the studio
// pushes itself refresh its figures when they close; the shell's own screens do not.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "studio/studio_tool_catalogue.h"
#include "teacher_groups/teacher_group.h"
#include "studio_screens/studio_stage_card.h"
#include "studio_screens/teacher_studio_home_inputs.h"

class QScrollArea;
class TeacherStudioHomeState;

class TeacherStudioHomePage : public QWidget {
  Q_OBJECT
 public:
  explicit TeacherStudioHomePage(TeacherStudioHomeInputs inputs, QWidget *parent = nullptr);

  TeacherStudioHomeState *state() const { return state_; }
  // The catalogue as this moment's context binds it.
  QList<StudioToolItem> buildAllTools() const;
  // Counts the use, then opens the tool.
  void launchTool(const StudioToolItem &tool);
  // Pushes the screen, waits until it is closed and reloads the figures.
  QCoro::Task<> pushScreen(QWidget *screen);
  void openToolGroupPage(const StudioToolGroup &group);
  QCoro::Task<> showStudioSearchSheet(QList<StudioToolItem> tools);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  void scheduleRebuild();
  void rebuild();
  StudioToolActions toolActions() const;
  // Pushes what the maker gives, when there is a maker and it gives a screen.
  template <typename Maker, typename... Args>
  void pushMade(const Maker &maker, Args &&...args) const;
  void openPrepStudio(int tab) const;
  QString teacherName() const;
  StudioTodayPeriods todayPeriods(const QDate &today) const;
  QCoro::Task<> showLessonPickerSheet();
  QCoro::Task<> showPrivateGroupLessonPicker(TeacherGroup group);

  TeacherStudioHomeInputs inputs_;
  TeacherStudioHomeState *state_;
  QScrollArea *scroll_;
  QWidget *content_ = nullptr;
  bool rebuildQueued_ = false;
  int columns_ = 0;
};
