// Handing a finished game to the teacher's coded assignment it was opened for. The games do not
// know how results are stored: the shell installs the hook that sends one, and the hook answers
// whether the result arrived. Without a hook nothing is sent and the caller says so.
#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

struct GameResultReport {
  QString assignmentCode;  // trimmed
  QString studentName;     // trimmed, "طالب" when blank
  int score = 0;           // the stars
  int total = 3;
  QString submittedAtIso;  // local time
  bool operator==(const GameResultReport &) const = default;
};

enum class GameReportOutcome { sent, failed, noHook };

class GameResultReporter {
 public:
  using Hook = std::function<QCoro::Task<bool>(GameResultReport)>;
  static void setHook(Hook hook);
  static bool hasHook();
  // The report of a finish, or none when the code is blank (nothing to report).
  static std::optional<GameResultReport> reportFor(const QString &assignmentCode, const QString &studentName,
                                                   int stars);
  // Sends once through the hook; a hook that throws counts as a failure.
  static QCoro::Task<GameReportOutcome> send(GameResultReport report);
  // What the player is told.
  static QString outcomeMessage(GameReportOutcome outcome, const GameResultReport &report);
  static void resetForTesting();
};
