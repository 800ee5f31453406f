#include "teacher_groups/student_portal_push.h"

#include <QCoroSignal>
#include <memory>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "students/student_access_rules.h"
#include "teacher_groups/student_portal_summary.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups/teacher_groups_log.h"

namespace {

constexpr qsizetype kBatchSize = kPortalPushBatch;

struct PushQueue {
  bool busy = false;
  std::shared_ptr<TaskCompletion> turn;
  quint64 latestSave = 0;
};

PushQueue &queue() {
  static PushQueue q;
  return q;
}

Observable<StudentPortalPushOutcome> &outcome() {
  static Observable<StudentPortalPushOutcome> o;
  return o;
}

QCoro::Task<> waitForTurn() {
  while (queue().busy) {
    const std::shared_ptr<TaskCompletion> turn = queue().turn;
    co_await qCoro(turn.get(), &TaskCompletion::finished);
  }
  queue().busy = true;
  queue().turn = std::make_shared<TaskCompletion>();
}

// Gives the turn to the next push when the holder ends, also by an exception.
struct Turn {
  Turn() = default;
  Turn(const Turn &) = delete;
  ~Turn() {
    const std::shared_ptr<TaskCompletion> turn = queue().turn;
    queue().busy = false;
    if (turn) {
      turn->done = true;
      emit turn->finished();
    }
  }
};

void finish(StudentPortalPushOutcome::State state, int written, const QString &errorText = {}) {
  outcome().set(
      {.state = state, .written = written, .errorText = errorText, .finishedAtIso = Clock::isoLocal(Clock::now())});
}

// Commits the first `count` summaries, whose documents it takes.
QCoro::Task<> commitBatch(const QString &teacherUid, QList<StudentPortalSummary> &summaries, qsizetype count) {
  WriteBatch batch = Cloud::documents().batch();
  for (qsizetype i = 0; i < count; ++i) {
    StudentPortalSummary &s = summaries[i];
    batch.set(Cloud::documents().doc(student_portal_summary::documentPath(teacherUid, s.documentId)), std::move(s.data),
              SetOptions::withMerge());
  }
  co_await std::move(batch).commit();
}

// Holds the turn. Every summary comes from `groups` as they were when the push began; they are
// built one group at a time as the batches need them, so a ledger of thousands of students never
// holds all its summaries at once.
QCoro::Task<int> pushNow(QList<TeacherGroup> groups) {
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  // A guest's anonymous account is no teacher: it publishes nothing.
  if (!user || user->isAnonymous) {
    finish(StudentPortalPushOutcome::State::signedOut, 0);
    co_return 0;
  }
  const QString updatedAt = Clock::isoLocal(Clock::now());
  int written = 0;
  try {
    QList<StudentPortalSummary> pending;
    for (qsizetype next = 0; next < groups.size() || !pending.isEmpty();) {
      while (pending.size() < kBatchSize && next < groups.size())
        pending += student_portal_summary::build({groups.at(next++)}, updatedAt);
      const qsizetype count = std::min(kBatchSize, pending.size());
      if (count == 0) break;
      co_await commitBatch(user->uid, pending, count);
      written += static_cast<int>(count);
      pending.remove(0, count);
    }
  } catch (...) {
    // Any failure is told alike: logged, and the user reads its sentence.
    finish(StudentPortalPushOutcome::State::failed, written,
           cloud_error_text::forCurrentFailure(lcTeacherGroups(),
                                               QStringLiteral("TeacherGroupsService syncStudentsToTeacherApp")));
    throw;
  }
  finish(StudentPortalPushOutcome::State::done, written);
  co_return written;
}

QCoro::Task<> pushAfterSave(QList<TeacherGroup> groups, quint64 generation) {
  // Building a thousand summaries is no part of the save: it starts on the next turn.
  co_await Clock::sleep(0);
  co_await waitForTurn();
  const Turn turn;
  if (generation != queue().latestSave) co_return;  // a later save pushes a newer ledger
  try {
    co_await pushNow(std::move(groups));
  } catch (...) {
    // Already told through the outcome and the log; the next save pushes everything again.
  }
}

QCoro::Task<int> pushInTurn(QList<TeacherGroup> groups) {
  co_await waitForTurn();
  const Turn turn;
  co_return co_await pushNow(std::move(groups));
}

}  // namespace

namespace student_portal_push {
void startAfterSave(QList<TeacherGroup> groups) {
  const quint64 generation = ++queue().latestSave;
  runDetached(pushAfterSave(std::move(groups), generation));
}

void resetForTesting() {
  queue() = PushQueue{};
  outcome().set({});
}
}  // namespace student_portal_push

QCoro::Task<int> TeacherGroupsService::syncStudentsToTeacherApp(QList<TeacherGroup> groups) {
  co_return co_await pushInTurn(std::move(groups));
}

const Observable<StudentPortalPushOutcome> &TeacherGroupsService::lastPushOutcome() { return outcome(); }
