#include "games/game_result_report.h"

#include <optional>

#include "games/games_log.h"
#include "platform/core/clock.h"

namespace {
GameResultReporter::Hook &gameReportHook() {
  static GameResultReporter::Hook hook;
  return hook;
}
}  // namespace

void GameResultReporter::setHook(Hook hook) { gameReportHook() = std::move(hook); }

bool GameResultReporter::hasHook() { return static_cast<bool>(gameReportHook()); }

std::optional<GameResultReport> GameResultReporter::reportFor(const QString &assignmentCode, const QString &studentName,
                                                              int stars) {
  const QString code = assignmentCode.trimmed();
  if (code.isEmpty()) return std::nullopt;
  const QString name = studentName.trimmed();
  return GameResultReport{code, name.isEmpty() ? QStringLiteral(u"طالب") : name, stars, 3,
                          Clock::isoLocal(Clock::now())};
}

QCoro::Task<GameReportOutcome> GameResultReporter::send(GameResultReport report) {
  const Hook hook = gameReportHook();
  if (!hook) co_return GameReportOutcome::noHook;
  try {
    const bool sent = co_await hook(std::move(report));
    co_return sent ? GameReportOutcome::sent : GameReportOutcome::failed;
  } catch (const std::exception &error) {
    qCWarning(lcGames).noquote() << "GameResultReporter.send error:" << error.what();
    co_return GameReportOutcome::failed;
  }
}

QString GameResultReporter::outcomeMessage(GameReportOutcome outcome, const GameResultReport &report) {
  switch (outcome) {
    case GameReportOutcome::sent:
      return QStringLiteral(u"تم تسجيل نتيجتك (%1 / 3 نجوم) في واجب المعلم (%2).")
          .arg(report.score)
          .arg(report.assignmentCode);
    case GameReportOutcome::failed:
      return QStringLiteral(u"تعذر إرسال نتيجتك إلى واجب المعلم (%1). حاول مرة أخرى.").arg(report.assignmentCode);
    case GameReportOutcome::noHook:
      return QStringLiteral(u"تعذر إرسال نتيجتك إلى واجب المعلم (%1): الواجبات غير متاحة في هذا الإصدار.")
          .arg(report.assignmentCode);
  }
  return {};
}

void GameResultReporter::resetForTesting() { gameReportHook() = nullptr; }
