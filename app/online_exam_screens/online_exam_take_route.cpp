/*
 * Keeps one process-wide opener callback and hands each request to it. An exam known only by id or
 * share code is fetched first, so the opener then receives it already loaded.
 */
#include "online_exam_screens/online_exam_take_route.h"

#include "online_exam_screens/online_exam_texts.h"
#include "online_exams/online_exam_service.h"
#include "platform/ui/snack_bar.h"

namespace {
// A function-local static is built on first use, so installing works at any point of start-up.
std::function<void(const OnlineExamTakeRequest &)> &opener() {
  static std::function<void(const OnlineExamTakeRequest &)> open;
  return open;
}
}  // namespace

namespace online_exam_take_route {

void install(std::function<void(const OnlineExamTakeRequest &)> open) { opener() = std::move(open); }

void open(const OnlineExamTakeRequest &request) {
  if (opener()) opener()(request);
}

QCoro::Task<> openFound(std::optional<QString> examId, std::optional<QString> shareCode) {
  std::optional<OnlineExamData> exam;
  std::optional<QString> failure;
  try {
    // A code that is not blank wins over the id; with neither, nothing is fetched and the
    // not-found message shows.
    if (shareCode && !shareCode->trimmed().isEmpty()) {
      exam = co_await OnlineExamService::fetchExamByCode(*shareCode);
    } else if (examId) {
      exam = co_await OnlineExamService::fetchExamById(*examId);
    }
  } catch (const std::exception &e) {
    failure = online_exam_texts::connectionFailed(e);
  }
  if (failure || !exam) {
    SnackBar::show(failure.value_or(online_exam_texts::notFound()), SnackBarKind::error);
    co_return;
  }
  open({.examId = exam->id, .shareCode = std::nullopt, .exam = *exam, .leaderboardOnly = false});
}

}  // namespace online_exam_take_route
