// The tabs of the results view beside the leaderboard: the student's own result and the owner
// teacher's class analytics. Each is rebuilt from the live list every time it changes. The
// defaults show the score card and the exam's figures; a fuller tab is installed in their place
// by whoever builds it.
#pragma once
#include <QList>
#include <functional>
#include <optional>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

class QWidget;

struct OnlineExamResultContext {
  OnlineExamData exam;
  std::optional<OnlineExamSubmission> mySubmission;
  // The live leaderboard, in competitive order.
  QList<OnlineExamSubmission> leaderboard;
  bool dark = false;
  // The take screen, for sheets and dialogs opened from a tab.
  QWidget *screen = nullptr;
  // Back to the lobby for a new attempt.
  std::function<void()> retake;
  // The exam as a tab changed it (closed or reopened).
  std::function<void(const OnlineExamData &)> examChanged;
};

namespace online_exam_result_tabs {
using TabBuilder = std::function<QWidget *(const OnlineExamResultContext &)>;
void installMyResultTab(TabBuilder build);
void installAnalyticsTab(TabBuilder build);
// The installed tab, or the default; the context's mySubmission is set for the result tab.
QWidget *myResultTab(const OnlineExamResultContext &context);
QWidget *analyticsTab(const OnlineExamResultContext &context);

// A submission that could not be scored here (no key readable: a guest): the answers went to
// the teacher, the result is not shown.
QWidget *sealedResultCard();
// The 1-based place of the submission in the live list, or none.
std::optional<int> rankOf(const QList<OnlineExamSubmission> &leaderboard, const QString &submissionId);
// The result card: tier, score, pills, share and (when allowed) retake.
QWidget *scoreCard(const OnlineExamResultContext &context);
// A small translucent pill of an icon and a text, on the coloured cards.
QWidget *whitePill(const QString &icon, const QString &text, QWidget *parent);
}  // namespace online_exam_result_tabs
