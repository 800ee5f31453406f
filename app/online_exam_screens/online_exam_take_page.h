// The one screen through which anybody opens a published online exam: it loads the exam by
// the caller's exam, id or share code, registers the student in its lobby, runs the attempt
// question by question under an optional countdown, submits it exactly once (by hand or when
// the time is up) and then shows the result beside the live leaderboard.
#pragma once
#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "online_exam_screens/online_exam_take_route.h"
#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class QVBoxLayout;
class OnlineExamResultsView;
class PageBarBadge;

class OnlineExamTakePage : public QWidget {
  Q_OBJECT
 public:
  enum class Stage { loading, notFound, lobby, running, submitted, leaderboardOnly };

  explicit OnlineExamTakePage(OnlineExamTakeRequest inputs, QWidget *parent = nullptr);
  ~OnlineExamTakePage() override;

  Stage stage() const { return stage_; }
  const std::optional<OnlineExamData> &exam() const { return exam_; }
  const std::optional<OnlineExamSubmission> &mySubmission() const { return mySubmission_; }
  const QList<OnlineExamQuestion> &questions() const { return questions_; }
  const QMap<QString, QString> &answers() const { return answers_; }
  int currentIndex() const { return currentIndex_; }
  int remainingSeconds() const { return remainingSeconds_; }
  bool isSubmitting() const { return submitting_; }
  // An exam with a passcode: its questions are being read under the typed code.
  bool isOpeningQuestions() const { return openingQuestions_; }
  bool countdownRunning() const;
  const std::optional<QString> &loadError() const { return loadError_; }
  OnlineExamResultsView *resultsView() const;

  // The signed-in account is the exam's owner (by account id, never by a name).
  bool isOwnerTeacher() const;
  static bool ownsExam(const OnlineExamData &exam);
  // Told of each attempt this device submitted, scored with the exam's key, once it is stored;
  // the shell fills it (the student's activity log). Attempts that could not be scored are not
  // told.
  using AttemptScoredHook = std::function<void(const OnlineExamData &exam, const OnlineExamSubmission &scored)>;
  static void setAttemptScoredHook(AttemptScoredHook hook);
  // The teacher's profile carries the verified badge.
  bool verifiedTeacher() const { return verifiedTeacher_; }
  void startExam();
  // Asks for confirmation, then submits.
  QCoro::Task<> confirmSubmit();
  // Does nothing while a submission is under way or once the attempt is no longer running, so
  // a time-up and a tap at the same moment store one attempt.
  QCoro::Task<> finishAndSubmit(bool autoTimeout = false);
  // One second of the countdown (the timer calls it).
  void tick();
  void setAnswer(const QString &questionId, const QString &answer);
  void goToQuestion(int index);
  void showResults();

 private:
  QCoro::Task<> initLoad();
  // An exam with a passcode: reads its questions under the typed code, then starts.
  QCoro::Task<> openWithCodeAndStart();
  void setStage(Stage stage);
  void rebuild();
  void refreshBar();
  QWidget *buildLobbyView();
  QWidget *buildRunningView();
  QWidget *buildNotFoundView();
  QWidget *buildResultsView();
  QWidget *lobbyHeader(QWidget *parent);
  QWidget *leaderCard(QWidget *parent);
  QWidget *registrationCard(QWidget *parent);
  QWidget *questionCard(const OnlineExamQuestion &question, QWidget *parent);
  QWidget *runningBottomBar(QWidget *parent);

  OnlineExamTakeRequest inputs_;
  std::optional<OnlineExamData> exam_;
  Stage stage_ = Stage::loading;
  std::optional<QString> loadError_;
  QPointer<QLineEdit> nameField_;
  QPointer<QLineEdit> groupField_;
  QPointer<QLineEdit> passcodeField_;
  QString typedName_;
  QString typedGroup_;
  QString typedPasscode_;
  QString studentGrade_;
  bool passcodeError_ = false;
  bool openingQuestions_ = false;
  QList<OnlineExamQuestion> questions_;
  QMap<QString, QString> answers_;
  int currentIndex_ = 0;
  std::optional<qint64> startedAtMs_;
  QTimer *countdown_ = nullptr;
  int remainingSeconds_ = 0;
  bool submitting_ = false;
  std::optional<OnlineExamSubmission> mySubmission_;
  bool verifiedTeacher_ = false;

  QLabel *title_ = nullptr;
  PageBarBadge *badge_ = nullptr;
  QToolButton *share_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  QWidget *stageView_ = nullptr;
  QPointer<OnlineExamResultsView> results_;
};
