// The one way into a published exam from every online-exam screen: the take screen, opened by
// whoever installs it (the shell). The join sheet, the manager, the share sheet's preview, the
// feed card and the app's exam links all go through here.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "online_exams/online_exam_data.h"

struct OnlineExamTakeRequest {
  std::optional<QString> examId;
  std::optional<QString> shareCode;
  std::optional<OnlineExamData> exam;
  bool leaderboardOnly = false;
};

namespace online_exam_take_route {
void install(std::function<void(const OnlineExamTakeRequest &)> open);
// Does nothing until a take screen is installed.
void open(const OnlineExamTakeRequest &request);
// For an exam link or pasted code: finds the exam first and opens it, or says in a snack bar
// that there is no such exam or that the lookup failed. Never fails.
QCoro::Task<> openFound(std::optional<QString> examId, std::optional<QString> shareCode);
}  // namespace online_exam_take_route
