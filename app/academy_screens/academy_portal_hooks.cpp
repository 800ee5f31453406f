#include "academy_screens/academy_portal_hooks.h"

namespace academy_portal_hooks {
namespace {
ToolScreen &toolScreenHook() {
  static ToolScreen hook;
  return hook;
}
std::function<void()> &bookingHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void install(ToolScreen toolScreen, std::function<void()> openBooking) {
  toolScreenHook() = std::move(toolScreen);
  bookingHook() = std::move(openBooking);
}

QWidget *toolScreen(const QString &toolId, const AcademyToolRequest &request) {
  return toolScreenHook() ? toolScreenHook()(toolId, request) : nullptr;
}

void openBooking() {
  if (bookingHook()) bookingHook()();
}
}  // namespace academy_portal_hooks
