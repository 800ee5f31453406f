// One running copy per data folder. The first start holds a lock file in the folder for its
// whole run and answers on a local socket named from the folder; a later start on the same
// folder asks that copy to bring its window to the front and ends. A lock left by a copy that
// was killed does not count (its process is gone): the next start takes it over, and the
// socket that copy left behind with it.
//
// The socket is answered on a thread of its own, so a copy still coming up (opening its store,
// making its window) answers at once that it is starting, and again while it is, until its
// window can come forward; a later start waits for that rather than telling the user the copy
// does not answer. Only a copy that says nothing at all in time (stopped, or its window's thread
// stuck once it runs) is told as not answering.
#pragma once
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWidget>

class SecondStartListener;

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString &dataFolder);
  ~SingleInstance() override;

  // True when this start may run, and answers later starts from now on: it holds the folder's
  // lock, or no lock can be kept in that folder and no running copy answered. False when
  // another copy runs: it was asked to come forward, or, when it did not answer in time, the
  // user was told; this start then ends.
  bool claim();

  // The window a later start brings to the front.
  void setWindow(QWidget &window);
  // Gives the folder back before the process leaves without destroying this (a lost display):
  // later starts no longer reach this copy, and its lock is not left behind.
  void release();

  // Where the copy running on a data folder answers, in the order they are tried: a socket file
  // in the folder itself, so every start on it finds the same one whatever its environment,
  // then (for a folder whose path is too long for a socket, or that cannot hold one) a name
  // derived from the folder's path, in Linux's abstract socket namespace where there is one.
  struct Address {
    QString name;
    bool abstract = false;
  };

 private:
  static QList<Address> addresses(const QString &dataFolder);

  enum class Answer { broughtForward, silent, nobodyListens };
  Answer askRunningCopyForward();
  void answerLaterStarts();
  void stopAnswering();
  void bringForward();

  QList<Address> addresses_;
  QLockFile lock_;
  QThread answering_;
  SecondStartListener *listener_ = nullptr;  // lives on answering_
  QPointer<QWidget> window_;
};
