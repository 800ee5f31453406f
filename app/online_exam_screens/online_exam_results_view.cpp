#include "online_exam_screens/online_exam_results_view.h"

#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "online_exam_screens/online_exam_leaderboard_tab.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/detached_task.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "online_exam_screens/online_exam_texts.h"
#include "platform/ui/icon_tab_bar.h"
#include "platform/ui/tab_accent.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"

namespace {
const QString kMyResult = QStringLiteral(u"نتيجتي والتصحيح");
const QString kLeaderboard = QStringLiteral(u"لوحة المتصدرين");
const QString kAnalytics = QStringLiteral(u"تحليل الدرجات");

// A deleted row goes with the next live list; a failed delete leaves the list as it was and says
// so while the view is shown.
QCoro::Task<> deleteAttempt(QPointer<QWidget> view, OnlineExamData exam, QString submissionId) {
  std::optional<QString> failure;
  try {
    co_await OnlineExamService::deleteSubmission(exam, submissionId);
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (failure && view) SnackBar::show(QStringLiteral(u"تعذر حذف المحاولة: ") + *failure, SnackBarKind::error);
}
}  // namespace

OnlineExamResultsView::OnlineExamResultsView(OnlineExamResultsInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("onlineExamResultsView"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  tabs_ = new IconTabWidget(this);
  tabs_->setObjectName(QStringLiteral("resultTabs"));
  tabs_->setDocumentMode(true);
  tabs_->tabBar()->setExpanding(true);
  // The primary, not the brand's navy: it must read on the dark surface too.
  AppTheme::follow(tabs_, [this] {
    setSelectedTabAccent(tabs_, AppTheme::current().primary);
    drawTabIcons();
  });
  column->addWidget(tabs_);
  rebuild();
  // With leaderboardOnly and an attempt of one's own, the leaderboard opens beside the result.
  if (inputs_.leaderboardOnly && inputs_.mySubmission) tabs_->setCurrentIndex(1);
  // Without the key (nothing submitted yet, or an exam still open that is no practice exam) the
  // attempts may not be read at all.
  if (!inputs_.exam.hasAnswerKey) return;
  // Until the first list, and after an error, the tabs show an empty list.
  listener_ = OnlineExamService::streamLeaderboard(
      inputs_.exam, this,
      [this](const QList<OnlineExamSubmission> &list) {
        leaderboard_ = list;
        rebuild();
        refreshStoredFigures();
      },
      [this](const CloudError &error) {
        qCWarning(lcOnlineExamScreens).noquote()
            << "OnlineExamResultsView.streamLeaderboard error:" << QString::fromUtf8(error.what());
        leaderboard_.clear();
        rebuild();
      });
}

OnlineExamResultContext OnlineExamResultsView::context() const {
  return {.exam = inputs_.exam,
          .mySubmission = inputs_.mySubmission,
          .leaderboard = leaderboard_,
          .dark = inputs_.dark,
          .screen = inputs_.screen,
          .retake = inputs_.retake,
          .examChanged = inputs_.examChanged};
}

void OnlineExamResultsView::rebuild() {
  ++builds_;
  const int open = tabs_->currentIndex();
  while (tabs_->count() > 0) {
    QWidget *page = tabs_->widget(0);
    tabs_->removeTab(0);
    page->deleteLater();
  }
  const OnlineExamResultContext shared = context();
  if (inputs_.mySubmission) tabs_->addTab(online_exam_result_tabs::myResultTab(shared), kMyResult);
  const OnlineExamData exam = inputs_.exam;
  QWidget *board = !exam.hasAnswerKey
                       ? online_exam_leaderboard_tab::sealedNotice(inputs_.mySubmission.has_value())
                       : online_exam_leaderboard_tab::build(
                             leaderboard_, inputs_.mySubmission ? inputs_.mySubmission->id : QString(),
                             inputs_.isOwnerTeacher, [view = QPointer<QWidget>(this), exam](const QString &id) {
                               runDetached(deleteAttempt(view, exam, id));
                             });
  tabs_->addTab(board, kLeaderboard);
  if (inputs_.isOwnerTeacher) tabs_->addTab(online_exam_result_tabs::analyticsTab(shared), kAnalytics);
  drawTabIcons();
  if (open >= 0 && open < tabs_->count()) tabs_->setCurrentIndex(open);
}

// Each tab's drawn icon, found by its label, in the theme's primary.
void OnlineExamResultsView::drawTabIcons() {
  const QColor color = AppTheme::current().primary;
  for (int i = 0; i < tabs_->count(); ++i) {
    const QString label = tabs_->tabText(i);
    const QString name = label == kMyResult      ? QStringLiteral("assignment")
                         : label == kLeaderboard ? QStringLiteral("emoji_events")
                                                 : QStringLiteral("insights");
    tabs_->iconBar()->setTabGlyph(i, Icons::icon(name, color, 18));
  }
}

void OnlineExamResultsView::setExam(const OnlineExamData &exam) {
  // A tab's change (closed, reopened) keeps the key already read.
  const bool keyed = inputs_.exam.hasAnswerKey && !exam.hasAnswerKey && inputs_.exam.id == exam.id;
  const OnlineExamData held = inputs_.exam;
  inputs_.exam = exam;
  if (keyed) {
    inputs_.exam.questions = held.questions;
    inputs_.exam.passcodeKey = held.passcodeKey;
    inputs_.exam.hasAnswerKey = true;
  }
  rebuild();
}

// The figures others see of the exam are the owner's to write: the owner's view writes those of
// the list it shows whenever they differ from what the exam holds, without reading the attempts
// again.
void OnlineExamResultsView::refreshStoredFigures() {
  if (!inputs_.isOwnerTeacher) return;
  const OnlineExamStatistics shown = OnlineExamStatistics::fromRanked(leaderboard_);
  const OnlineExamData &e = inputs_.exam;
  if (shown == OnlineExamStatistics{e.attemptsCount, e.averagePercent, e.topScoreName, e.topScorePercent}) return;
  inputs_.exam.attemptsCount = shown.attemptsCount;
  inputs_.exam.averagePercent = shown.averagePercent;
  inputs_.exam.topScoreName = shown.topScoreName;
  inputs_.exam.topScorePercent = shown.topScorePercent;
  runDetached(OnlineExamService::recordShownFigures(inputs_.exam, leaderboard_));
}

QStringList OnlineExamResultsView::tabTitles() const {
  QStringList titles;
  for (int i = 0; i < tabs_->count(); ++i) titles << tabs_->tabText(i);
  return titles;
}

int OnlineExamResultsView::currentTab() const { return tabs_->currentIndex(); }

#include "moc_online_exam_results_view.cpp"
