// The results of an online exam on the take screen: the student's own result, the live
// leaderboard with its podium and, for the exam's owner, the class analytics. All tabs follow
// one live list of the exam's attempts, which is listened to only while this view exists.
#pragma once
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"
#include "platform/cloud/listener_registration.h"

class IconTabWidget;

struct OnlineExamResultsInputs {
  OnlineExamData exam;
  std::optional<OnlineExamSubmission> mySubmission;
  bool leaderboardOnly = false;
  bool isOwnerTeacher = false;
  bool dark = false;
  QWidget *screen = nullptr;
  std::function<void()> retake;
  std::function<void(const OnlineExamData &)> examChanged;
};

class OnlineExamResultsView : public QWidget {
  Q_OBJECT
 public:
  explicit OnlineExamResultsView(OnlineExamResultsInputs inputs, QWidget *parent = nullptr);

  // The exam as changed by a tab (closed or reopened); the tabs follow it.
  void setExam(const OnlineExamData &exam);

  QStringList tabTitles() const;
  int currentTab() const;
  const QList<OnlineExamSubmission> &leaderboard() const { return leaderboard_; }
  bool isListening() const { return listener_.isActive(); }
  // How many lists the view has been built from (the first build counts as one).
  int builds() const { return builds_; }

 private:
  void rebuild();
  void drawTabIcons();
  void refreshStoredFigures();
  OnlineExamResultContext context() const;

  OnlineExamResultsInputs inputs_;
  QList<OnlineExamSubmission> leaderboard_;
  IconTabWidget *tabs_ = nullptr;
  ListenerRegistration listener_;
  int builds_ = 0;
};
