// The compact card of one online exam wherever an exam post is shown (the feed, a teacher's
// page, the academy portal): the exam at a glance from the post's summary, the viewer's own
// earlier result on this device, and the doors to the exam, its leaderboard and sharing.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "online_exams/online_exam_submission.h"
#include "online_exams/online_exam_summary.h"

class QLabel;
class QPushButton;

class OnlineExamFeedCard : public QWidget {
  Q_OBJECT
 public:
  OnlineExamFeedCard(OnlineExamSummary summary, bool isOwnerView, QWidget *parent = nullptr);

  const std::optional<OnlineExamSubmission> &cachedAttempt() const { return cachedAttempt_; }
  QString mainButtonText() const;

  void loadCachedAttempt();
  void openExam(int initialTab = 0);
  QCoro::Task<> shareExam();
  void copyShareCode();

 private:
  void refreshAttempt();

  OnlineExamSummary summary_;
  bool isOwnerView_;
  std::optional<OnlineExamSubmission> cachedAttempt_;
  QLabel *attemptRow_ = nullptr;
  QPushButton *main_ = nullptr;
};
