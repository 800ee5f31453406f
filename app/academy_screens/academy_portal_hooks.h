// What the academy portal opens of the screens above it: a learning tool on the student's
// grade, unit and lesson, and the booking page. The shell installs them at start-up; without
// them a tool does nothing.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct AcademyToolRequest {
  std::optional<QString> gradeId;
  int unitNumber = 1;
  int lessonNumber = 1;
  std::optional<QString> studentName;
};

namespace academy_portal_hooks {
// toolId: "games", "dictionary", "dictation", "qbank" or "ai".
using ToolScreen = std::function<QWidget *(const QString &toolId, const AcademyToolRequest &request)>;
void install(ToolScreen toolScreen, std::function<void()> openBooking);
QWidget *toolScreen(const QString &toolId, const AcademyToolRequest &request);
void openBooking();
}  // namespace academy_portal_hooks
