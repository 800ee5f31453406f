// What the shell hands the studio home: the eight actions whose screens the shell opens itself
// (closing those does not refresh the studio), and the screens the studio pushes itself and
// waits on, so that closing one reloads its figures. A screen maker may give no screen (a
// sign-in was asked for first); nothing is pushed then. A missing maker opens nothing.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct TeacherStudioHomeInputs {
  std::function<void(std::optional<QString> gradeId, std::optional<int> unitNumber)> onOpenExamGenerator;
  std::function<void()> onOpenFreeExamBuilder;
  std::function<void()> onOpenOnlineExamBuilder;
  std::function<void()> onOpenOnlineExamsManager;
  std::function<void()> onOpenSmartTeacher;
  std::function<void()> onOpenStudyPlanners;
  std::function<void()> onOpenMyProfile;
  std::function<void()> onOpenGroupsTab;

  struct Screens {
    std::function<QWidget *()> bookingsAndWallet;
    std::function<QWidget *()> appBuilder;
    // tab 0 the weekly schedule, 1 the student cards; view 0 the groups' week, 1 the school's.
    std::function<QWidget *(int tab, int view)> scheduleAndCards;
    std::function<QWidget *(int tab)> bankAndAssignments;
    std::function<QWidget *(int tab, const QString &gradeId, int unit, int lesson, int week)> classroomPrepStudio;
    std::function<QWidget *(const QString &gradeId, int unit)> unitRevisionSheet;
    std::function<QWidget *(const QString &gradeId, int unit)> vocabularyDictation;
    std::function<QWidget *(const QString &gradeId, int unit)> examSkillsStudio;
    std::function<QWidget *(const QString &gradeId)> questionBankHub;
    std::function<QWidget *(const QString &gradeId, int unit, int lesson, std::optional<QString> groupId)>
        educationalGames;
    std::function<QWidget *()> talkingDictionary;
    std::function<QWidget *()> englishDictionary;
    std::function<QWidget *()> certificates;
    std::function<QWidget *()> communicationHub;
    std::function<QWidget *()> financeLedger;
    std::function<QWidget *(const QString &groupId)> teacherGroups;
  } screens;
};
