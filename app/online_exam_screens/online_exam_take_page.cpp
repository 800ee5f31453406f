/*
 * Runs one exam from loading to results as a small state machine: stage_ names the current stage,
 * setStage() changes it, and rebuild() replaces the whole view beneath the app bar to match.
 * initLoad() gathers the exam and any earlier attempt and picks the first stage. startExam()
 * checks the student's entries and begins the attempt, a one-second timer counts it down, and
 * finishAndSubmit() stores it and opens the results. Loading, opening by code and submitting are
 * detached coroutines, so they hold the page through a QPointer and test it before touching the
 * page's state at their end.
 */
#include "online_exam_screens/online_exam_take_page.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "online_exam_screens/online_exam_results_view.h"
#include "online_exam_screens/online_exam_screen_parts.h"
#include "online_exam_screens/online_exam_share_sheet.h"
#include "online_exam_screens/online_exam_texts.h"
#include "online_exams/online_exam_recount.h"
#include "online_exams/online_exam_run.h"
#include "online_exams/online_exam_service.h"
#include "platform/core/text_limits.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"
#include "teacher_accounts/teacher_profile.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/random.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "services/grade_preference_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "online_exam_screens/online_exam_screens_log.h"

namespace {
// Missing and blank text both come back empty, so one isEmpty() test covers both: an id of two
// spaces counts as no id.
QString nonEmpty(const std::optional<QString> &text) { return text ? text->trimmed() : QString(); }
}  // namespace

// The order matters: rebuild() uses the bar's title, badge and share button as well as body_, so
// they must exist first. Loading starts last because it can reach setStage(), which rebuilds
// again.
OnlineExamTakePage::OnlineExamTakePage(OnlineExamTakeRequest inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("onlineExamTakePage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto *bar = new PageAppBar(QStringLiteral(u"الاختبار الإلكتروني"), this);
  title_ = bar->title();
  badge_ = bar->addBadge(QStringLiteral("countdownBadge"));
  share_ =
      bar->addIconAction(QStringLiteral("share"), QStringLiteral(u"مشاركة الرابط والكود"), QStringLiteral("shareExam"));
  // Before the exam is loaded there is nothing to share. With an attempt in mySubmission_ the
  // sheet opens as a challenge carrying that result, otherwise as a plain invitation.
  connect(share_, &QToolButton::clicked, this, [this] {
    if (!exam_) return;
    runDetached(OnlineExamShareSheet::show(this, *exam_, {.highlightSubmission = mySubmission_}));
  });
  outer->addWidget(bar);

  body_ = new QVBoxLayout;
  body_->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(body_, 1);

  countdown_ = new QTimer(this);
  // The countdown counts ticks, one second off for each, whatever interval scaled() gives. The
  // duration that is submitted comes from Clock::nowMs() instead.
  countdown_->setInterval(Clock::scaled(1000));
  connect(countdown_, &QTimer::timeout, this, &OnlineExamTakePage::tick);

  rebuild();
  runDetached(initLoad());
}

// Leaving during an attempt keeps nothing of it; a submission already sent still lands.
OnlineExamTakePage::~OnlineExamTakePage() { countdown_->stop(); }

bool OnlineExamTakePage::countdownRunning() const { return countdown_->isActive(); }

QCoro::Task<> OnlineExamTakePage::initLoad() {
  QPointer<OnlineExamTakePage> self(this);
  loadError_.reset();
  std::optional<QString> failure;
  std::optional<OnlineExamData> exam = inputs_.exam;
  std::optional<OnlineExamSubmission> earlier;
  try {
    // An exam handed in by the caller wins, then the id, then the share code. If none is given
    // nothing is fetched, and the page ends in the notFound stage.
    if (!exam && !nonEmpty(inputs_.examId).isEmpty()) {
      exam = co_await OnlineExamService::fetchExamById(*inputs_.examId);
    } else if (!exam && !nonEmpty(inputs_.shareCode).isEmpty()) {
      exam = co_await OnlineExamService::fetchExamByCode(*inputs_.shareCode);
    }
    if (self && exam) {
      earlier = OnlineExamService::loadLocalAttempt(exam->id);
      // Noted before the cloud lookup, because afterwards earlier no longer tells which of the two
      // places it came from.
      const bool onlyInCloud = !earlier;
      if (!earlier)
        earlier = co_await OnlineExamService::findCloudAttemptForActor(*exam, OnlineExamService::getCurrentActorKey());
      // The key is read only by the owner and by an account whose attempt is stored; with it
      // every score shown is counted again here.
      // An earlier attempt at an exam with a passcode carries the key of its questions.
      if (earlier && exam->questionsAwaitCode()) exam->passcodeKey = earlier->passcodeKey;
      if (earlier || ownsExam(*exam)) {
        if (const std::optional<OnlineExamData> keyed = co_await OnlineExamService::fetchAnswerKey(*exam)) exam = keyed;
      }
      if (earlier) earlier = online_exam_recount::rescored(*exam, *earlier);
      // An attempt found only in the cloud is kept on the device from now on.
      if (earlier && onlyInCloud) OnlineExamService::saveLocalAttempt(*earlier);
      verifiedTeacher_ = co_await OnlineExamService::isTeacherVerified(exam->teacherUid);
    }
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (!self) co_return;
  // Both an error and an exam that simply does not exist end here; loadError_ stays empty in the
  // second case, which tells the two apart.
  if (failure || !exam) {
    loadError_ = failure;
    setStage(Stage::notFound);
    co_return;
  }
  const SavedStudentProfile saved = OnlineExamService::loadSavedStudentProfile();
  typedName_ = saved.name;
  // The name saved on this device comes first; a signed-in teacher's display name only fills an
  // empty one.
  if (typedName_.isEmpty()) {
    if (const auto &profile = TeacherAuthService::currentProfileNotifier().value()) typedName_ = profile->displayName;
  }
  typedGroup_ = saved.group;
  const auto &grade = GradePreferenceService::currentGradeNotifier().value();
  studentGrade_ = grade && !grade->gradeTitle.isEmpty() ? grade->gradeTitle : exam->gradeTitle;

  // Set before the stage is chosen: isOwnerTeacher() reads exam_, and setStage() builds a view
  // from both members at once.
  exam_ = exam;
  mySubmission_ = earlier;
  if (inputs_.leaderboardOnly) {
    setStage(Stage::leaderboardOnly);
  } else if (earlier && !exam->allowRetake && !isOwnerTeacher()) {
    // An earlier attempt closes the lobby only when retakes are off and the user is not the owner.
    // The owner can therefore always start again.
    setStage(Stage::submitted);
  } else {
    setStage(Stage::lobby);
  }
}

// By account id only: a teacher whose name gives the same key is somebody else.
bool OnlineExamTakePage::ownsExam(const OnlineExamData &exam) {
  const std::optional<CloudUser> user = TeacherAuthService::currentUser();
  // An empty account id never counts as a match, or it would own an exam whose teacherUid is empty
  // too.
  return user && !user->uid.isEmpty() && user->uid == exam.teacherUid;
}

bool OnlineExamTakePage::isOwnerTeacher() const { return exam_ && ownsExam(*exam_); }

// The checks run in order and the first one that fails ends the call with the page still in the
// lobby. Nothing of the attempt is reset until all have passed.
void OnlineExamTakePage::startExam() {
  if (!exam_ || stage_ != Stage::lobby) return;
  const bool owner = isOwnerTeacher();
  if (exam_->isClosed && !owner) {
    SnackBar::show(QStringLiteral(u"أغلق المعلم استلام الإجابات لهذا الاختبار"), SnackBarKind::error);
    return;
  }
  if (exam_->questionsAwaitCode()) {
    // The code names the questions: they are read first, and a code that names none is wrong.
    if (!openingQuestions_) runDetached(openWithCodeAndStart());
    return;
  }
  // This comparison on the device covers only exams whose passcodeSealed is false, and the owner
  // is not asked. A mismatch is kept in passcodeError_ and the lobby is rebuilt.
  if (!exam_->passcodeSealed && exam_->hasPasscode() && !owner && !exam_->passcodeMatches(typedPasscode_.trimmed())) {
    passcodeError_ = true;
    rebuild();
    return;
  }
  // Surrounding spaces do not count, so " A " has length 1 and is refused, while a name of two
  // letters passes.
  if (typedName_.trimmed().size() < 2) {
    SnackBar::show(QStringLiteral(u"يرجى كتابة اسمك لتسجيل نتيجتك في لوحة الشرف"));
    return;
  }
  // The name and the group show on every classmate's leaderboard: too long a one is refused,
  // never cut, as the store refuses it.
  for (const auto &[label, typed] :
       {std::pair{QStringLiteral(u"الاسم"), typedName_}, std::pair{QStringLiteral(u"المجموعة"), typedGroup_}}) {
    if (const QString refusal = text_limits::refusal(label, typed.trimmed(), kDisplayNameMaxChars);
        !refusal.isEmpty()) {
      SnackBar::show(refusal, SnackBarKind::error);
      return;
    }
  }
  // Each start draws a new seed, so a retake does not replay the random sequence of the attempt
  // before it.
  SeededRandom random(QRandomGenerator::global()->generate64());
  questions_ = online_exam_run::prepareQuestions(*exam_, random);
  // All traces of a previous attempt are cleared before setStage(), which builds the running view
  // from these members.
  answers_.clear();
  countdown_->stop();
  startedAtMs_ = Clock::nowMs();
  // A limit of 45 minutes gives 2700 seconds. With a limit of zero or less the exam is untimed:
  // the countdown is not started and the badge stays hidden.
  remainingSeconds_ = exam_->timeLimitMinutes > 0 ? exam_->timeLimitMinutes * 60 : 0;
  currentIndex_ = 0;
  passcodeError_ = false;
  setStage(Stage::running);
  if (exam_->timeLimitMinutes > 0) countdown_->start();
}

QCoro::Task<> OnlineExamTakePage::openWithCodeAndStart() {
  QPointer<OnlineExamTakePage> self(this);
  // While this is set, startExam() ignores further presses, so only one opening request is under
  // way at a time.
  openingQuestions_ = true;
  std::optional<OnlineExamData> opened;
  QString failure;
  try {
    opened = co_await OnlineExamService::openWithPasscode(*exam_, typedPasscode_);
  } catch (const CloudError &e) {
    if (e.code() == QLatin1String("resource-exhausted"))
      qCWarning(lcOnlineExamScreens).noquote()
          << "OnlineExamTakePage.openWithPasscode error:" << e.text() << "(shown: too many wrong codes)";
    failure = e.code() == QLatin1String("resource-exhausted") ? cloud_error_text::tooManyWrongCodes()
                                                              : online_exam_texts::errorText(e);
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (!self) co_return;
  openingQuestions_ = false;
  // If the page left the lobby during the wait, the opened exam is dropped, though an error is
  // still shown.
  if (!failure.isEmpty() || stage_ != Stage::lobby) {
    if (!failure.isEmpty()) SnackBar::show(failure, SnackBarKind::error);
    co_return;
  }
  // No exception and no exam means that the code was wrong, which shows at the passcode field
  // rather than as a failure message.
  if (!opened) {
    passcodeError_ = true;
    rebuild();
    co_return;
  }
  exam_ = *opened;
  // Starts over from the first check with the opened exam, so the closed state, the name and the
  // group are tested only now.
  startExam();
}

void OnlineExamTakePage::tick() {
  if (stage_ != Stage::running) {
    countdown_->stop();
    return;
  }
  // The last second is not counted down to zero: a one-minute exam starts at 60, 59 ticks bring it
  // to 1, and the 60th submits. Only the bar is refreshed, because a rebuild would replace the
  // question view every second.
  if (remainingSeconds_ > 1) {
    --remainingSeconds_;
    refreshBar();
    return;
  }
  countdown_->stop();
  runDetached(finishAndSubmit(true));
}

namespace {
// One hook serves all pages. As a local static it is created on first use, so it can be set at any
// point during startup.
OnlineExamTakePage::AttemptScoredHook &attemptScoredHook() {
  static OnlineExamTakePage::AttemptScoredHook hook;
  return hook;
}
}  // namespace

void OnlineExamTakePage::setAttemptScoredHook(AttemptScoredHook hook) { attemptScoredHook() = std::move(hook); }

// The timer and the user can both ask for submission; submitting_ lets only the first through, and
// setAnswer() ignores changes while it is set.
QCoro::Task<> OnlineExamTakePage::finishAndSubmit(bool autoTimeout) {
  if (submitting_ || !exam_ || stage_ != Stage::running) co_return;
  countdown_->stop();
  submitting_ = true;
  rebuild();
  // Whole seconds, rounded down: 125900 ms after the start counts as 125.
  const int duration = startedAtMs_ ? static_cast<int>((Clock::nowMs() - *startedAtMs_) / 1000) : 10;
  // The coroutine needs its own copy, because after a successful submission it goes on to fetch
  // the exam before checking whether the page still exists.
  const OnlineExamData exam = *exam_;
  QPointer<OnlineExamTakePage> self(this);
  std::optional<OnlineExamSubmission> stored;
  std::optional<QString> failure;
  try {
    stored = co_await OnlineExamService::submitAttempt(answers_, duration, exam, studentGrade_, typedGroup_.trimmed(),
                                                       typedName_.trimmed());
  } catch (const std::exception &e) {
    failure = online_exam_texts::errorText(e);
  }
  if (failure) {
    if (!self) co_return;
    // Everything typed stays, and so does the start: a retry measures from it.
    submitting_ = false;
    rebuild();
    SnackBar::show(QStringLiteral(u"تعذر حفظ النتيجة: ") + *failure);
    co_return;
  }
  // The attempt is stored by now, so a failure in this part is only logged and the results open
  // with the exam already held.
  std::optional<OnlineExamData> fresh;
  try {
    fresh = co_await OnlineExamService::fetchExamById(exam.id);
    // The key, readable now that the attempt is stored, for the corrected answers (an exam with
    // a passcode reads its questions again under the key the attempt named).
    if (fresh) {
      fresh->passcodeKey = exam.passcodeKey;
      if (std::optional<OnlineExamData> keyed = co_await OnlineExamService::fetchAnswerKey(*fresh))
        fresh = std::move(keyed);
    }
  } catch (const std::exception &e) {
    qCWarning(lcOnlineExamScreens).noquote() << "OnlineExamTakePage.refreshExam error:" << QString::fromUtf8(e.what())
                                             << "(shown: the exam as it was opened)";
    // The exam may have arrived before reading its key failed; dropping it keeps exam_ from being
    // replaced by a half-refreshed one.
    fresh.reset();
  }
  if (!self) co_return;
  if (fresh) exam_ = fresh;
  mySubmission_ = stored;
  if (stored && attemptScoredHook()) {
    // Scored against exam_ only after it was refreshed above, since the key may have come with it.
    // The hook is skipped when the recount yields no score, and mySubmission_ keeps the attempt as
    // stored.
    const OnlineExamSubmission scored = online_exam_recount::rescored(*exam_, *stored);
    if (scored.isScored) attemptScoredHook()(*exam_, scored);
  }
  // Cleared before setStage(), whose rebuild should no longer see a submission in progress.
  submitting_ = false;
  setStage(Stage::submitted);
  if (autoTimeout)
    SnackBar::show(QStringLiteral(u"انتهى الوقت المحدد وتم تسليم إجاباتك تلقائياً!"), SnackBarKind::warning);
}

void OnlineExamTakePage::setAnswer(const QString &questionId, const QString &answer) {
  if (stage_ != Stage::running || submitting_) return;
  // No rebuild here, so the view the student is answering in stays in place.
  answers_[questionId] = answer;
}

void OnlineExamTakePage::goToQuestion(int index) {
  // An index outside the prepared questions is ignored, which also covers an empty list.
  if (index < 0 || index >= questions_.size()) return;
  currentIndex_ = index;
  rebuild();
}

void OnlineExamTakePage::showResults() {
  if (exam_) setStage(Stage::leaderboardOnly);
}

void OnlineExamTakePage::setStage(Stage stage) {
  if (stage != Stage::running) {
    countdown_->stop();
    // A confirmation still open when the time ran out asks about an attempt already sent.
    if (auto *confirm = findChild<QDialog *>(QStringLiteral("confirmSubmitDialog"))) confirm->reject();
  }
  // Must precede rebuild(), which picks the view by stage_.
  stage_ = stage;
  rebuild();
}

void OnlineExamTakePage::refreshBar() {
  title_->setText(exam_ ? exam_->title : QStringLiteral(u"الاختبار الإلكتروني"));
  share_->setVisible(exam_ && stage_ != Stage::running);
  // The badge shows only during a timed attempt; its alert begins at 59 seconds, not at 60.
  const bool timed = stage_ == Stage::running && exam_ && exam_->timeLimitMinutes > 0;
  badge_->setVisible(timed);
  if (!timed) return;
  badge_->setText(QStringLiteral(u"⏱ ") + online_exam_run::clockText(remainingSeconds_));
  // The last minute shows in the danger colour.
  badge_->setAlert(remainingSeconds_ < 60);
}

void OnlineExamTakePage::rebuild() {
  refreshBar();
  if (stageView_) {
    // The old view may be the sender of the click that led here.
    stageView_->hide();
    stageView_->deleteLater();
  }
  switch (stage_) {
    case Stage::loading: {
      auto *spinner = new QLabel(QStringLiteral(u"جارٍ تحميل الاختبار..."), this);
      spinner->setObjectName(QStringLiteral("loadingExam"));
      spinner->setAlignment(Qt::AlignCenter);
      stageView_ = spinner;
      break;
    }
    case Stage::notFound:
      stageView_ = buildNotFoundView();
      break;
    case Stage::lobby:
      stageView_ = buildLobbyView();
      break;
    case Stage::running:
      stageView_ = buildRunningView();
      break;
    case Stage::submitted:
    case Stage::leaderboardOnly:
      stageView_ = buildResultsView();
      break;
  }
  body_->addWidget(stageView_);
  // The page may already be visible, and Qt does not show a child added then at once by itself.
  stageView_->show();
}

// Needs exam_ to be set. The routes into both results stages ensure this: they set it or check it
// before calling setStage().
QWidget *OnlineExamTakePage::buildResultsView() {
  // A results view already shown keeps its live list; only a change of stage makes a new one.
  OnlineExamResultsInputs inputs{.exam = *exam_,
                                 .mySubmission = mySubmission_,
                                 .leaderboardOnly = inputs_.leaderboardOnly,
                                 .isOwnerTeacher = isOwnerTeacher(),
                                 .dark = AppTheme::isDark(),
                                 .screen = this};
  // Reads the page's current exam_ at the time of the call, so closing the exam in a results tab
  // also blocks a retake.
  inputs.retake = [this] {
    if (exam_ && exam_->allowRetake && !exam_->isClosed) setStage(Stage::lobby);
  };
  // Passes the change into the existing results view instead of rebuilding the page, which would
  // discard that view together with its live listener.
  inputs.examChanged = [this](const OnlineExamData &exam) {
    exam_ = exam;
    refreshBar();
    if (results_) results_->setExam(exam);
  };
  results_ = new OnlineExamResultsView(std::move(inputs), this);
  return results_;
}

OnlineExamResultsView *OnlineExamTakePage::resultsView() const { return results_.data(); }

#include "moc_online_exam_take_page.cpp"
