// One start of the built program, as a user's desktop starts it: on a home folder of the
// test's own (its data folder inside, as the system's standard locations place it), on the
// test's X server, with nothing of the test's own folders in its environment.
#pragma once
#include <QProcess>
#include <QString>
#include <string>

class AppRun {
 public:
  AppRun(const QString &home, const QString &display);
  // A run that is still going is killed: a failed test leaves no program behind.
  ~AppRun();
  AppRun(const AppRun &) = delete;
  AppRun &operator=(const AppRun &) = delete;

  qint64 pid() const { return process_.processId(); }
  bool isRunning() const { return process_.state() != QProcess::NotRunning; }
  // What the program wrote so far (its log lines).
  const QString &log();
  // Waits until the program ends; "exit code N", or how it ended otherwise (a signal, not
  // ended within the cap), for the assertion to show.
  std::string waitForEnd();
  void sendSignal(int number);

  // The data folder of a home: where the program keeps its preferences and its store.
  static QString dataFolder(const QString &home);

 private:
  QProcess process_;
  QString log_;
};
