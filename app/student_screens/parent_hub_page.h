// The parent's screen: every linked child with what the child's teacher publishes, marks for
// new absences and grades, linking and unlinking children, messaging the teacher, the
// teacher's academy and the child's one-page report. No navigation opens it; a host that
// shows it hands in the inputs below.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

#include "students/linked_child.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
struct ScrollPositionKeeper;

struct ParentHubInputs {
  std::function<void()> bookTeacher;
  std::function<void()> openDashboard;
  // The teacher's academy for the child, as a full page.
  std::function<void(const QString &slug, const QString &studentCode)> openAcademy;
  ScrollPositionKeeper *scrollKeeper = nullptr;
};

class ParentHubPage : public QWidget {
  Q_OBJECT
 public:
  explicit ParentHubPage(ParentHubInputs inputs, QWidget *parent = nullptr);

  bool isLoading() const { return loading_; }
  bool isReportBusy() const { return reportBusy_; }
  const QList<ChildPortalSnapshot> &snapshots() const { return snapshots_; }

  QCoro::Task<> loadAll();
  QCoro::Task<> showLinkChildSheet();
  QCoro::Task<> exportChildReportPdf(ChildPortalSnapshot snapshot);

 private:
  QWidget *buildHeader();
  void rebuildBody();
  void removeChild(const LinkedChildRef &child);
  void messageTeacher(const ChildPortalSnapshot &snapshot);

  ParentHubInputs inputs_;
  bool loading_ = true;
  bool reportBusy_ = false;
  int loadGeneration_ = 0;
  QList<LinkedChildRef> children_;
  QList<ChildPortalSnapshot> snapshots_;
  QPushButton *refresh_ = nullptr;
  QPushButton *link_ = nullptr;
  QVBoxLayout *body_ = nullptr;
};
