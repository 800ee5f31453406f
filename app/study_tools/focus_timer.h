// The focus timer's state: a 25-minute focus period, then on request a 5-minute break. Time is
// read from the app's clock, so a period ends when its time has passed, whatever the ticks did;
// `poll` (run every second by the screen) notices the end. A completed focus period is counted
// once, on the day it ends. The screen shows the one timer of the session (`shared`), so a period
// paused or running there is still there when the screen is opened again.
#pragma once
#include <QObject>

class FocusTimer : public QObject {
  Q_OBJECT
 public:
  enum class Mode { focus, rest };
  static constexpr int focusSeconds = 1500;
  static constexpr int breakSeconds = 300;

  explicit FocusTimer(QObject *parent = nullptr);

  // The session's timer, which outlives the screens that show it.
  static FocusTimer &shared();
  // Back to a stopped focus period with its full time.
  static void resetSharedForTesting();

  Mode mode() const { return mode_; }
  bool isRunning() const { return running_; }
  int remainingSeconds() const;
  int periodSeconds() const { return mode_ == Mode::focus ? focusSeconds : breakSeconds; }
  // Remaining over the period, within 0..1.
  double fraction() const;

  void toggle();
  void reset();
  // While stopped only: the mode with its full time (again when it is already set).
  void setMode(Mode mode);
  // Checks the clock; ends the period when its time is up.
  void poll();

  // "MM:SS".
  static QString formatTime(int seconds);

 signals:
  void changed();
  // A focus period ended and was counted.
  void focusCompleted();
  // A break ended; the timer is back in focus mode with its full time.
  void breakCompleted();

 private:
  void complete();

  Mode mode_ = Mode::focus;
  bool running_ = false;
  qint64 remainingMs_ = focusSeconds * 1000LL;  // while stopped
  qint64 endsAtMs_ = 0;                         // while running
};
