// The random student picker: draws a student of one of the teacher's groups (or of names typed
// into it when there are no groups), gives the drawn student a bonus point in the groups
// ledger and, in team mode, the current team its points. Completes with the name on show when
// closed with its close button, none otherwise.
#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "games/classroom_teams.h"
#include "platform/core/random.h"
#include "teacher_groups/teacher_group.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class ClassroomStudentPickerSheet : public QWidget {
  Q_OBJECT
 public:
  using GroupChanged = std::function<void(const QString &groupId)>;
  static QCoro::Task<std::optional<QString>> open(QWidget *context, std::optional<QString> gradeId,
                                                  std::optional<QString> preferredGroupId, TeamSession teamContext,
                                                  GroupChanged onGroupChanged = {});

  ClassroomStudentPickerSheet(std::optional<QString> gradeId, std::optional<QString> preferredGroupId,
                              TeamSession teamContext, GroupChanged onGroupChanged, QWidget *parent = nullptr);

  std::optional<QString> nameOnShow() const;
  bool isSpinning() const { return spinning_; }

 private:
  QCoro::Task<> loadGroups();
  QCoro::Task<> spinRoulette();
  QCoro::Task<> awardBonusToPickedStudent();
  void applyQuickNames();
  void awardTeam();
  void chooseGroup(const QString &groupId);
  const TeacherGroup *activeGroup() const;
  QList<GroupStudent> pool() const;
  void rebuild();

  std::optional<QString> gradeId_;
  std::optional<QString> preferredGroupId_;
  TeamSession teamContext_;
  GroupChanged onGroupChanged_;
  SeededRandom random_;
  QList<TeacherGroup> groups_;
  std::optional<QString> activeGroupId_;
  bool loading_ = true;
  bool spinning_ = false;
  bool bonusSaving_ = false;
  std::optional<GroupStudent> pickedStudent_;
  std::optional<QString> pickedQuickName_;
  QStringList quickNames_;
  bool bonusAwarded_ = false;

  QVBoxLayout *dynamic_ = nullptr;
  QLineEdit *quickNamesField_ = nullptr;
  QString quickNamesText_;
  QLabel *resultTitle_ = nullptr;
  QLabel *resultName_ = nullptr;
  QPushButton *spinButton_ = nullptr;
};
