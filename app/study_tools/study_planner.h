// The study planner's built-in learning tracks (authored content) and the ticked steps, kept
// in the order they were ticked.
#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct StudyTrackStep {
  QString id;
  QString title;
  QString description;
};

struct StudyTrack {
  QString id;
  QString title;
  QString audience;
  QColor color;
  QString icon;
  QList<StudyTrackStep> steps;
};

class StudyPlanner {
 public:
  static const QList<StudyTrack> &tracks();
  static int totalSteps();

  // The ticked ids as stored; a stored value that is not a list of texts is kept aside and
  // nothing is ticked.
  static QStringList loadProgress();
  // Ticks or unticks the id in `ticked` and stores the whole list.
  static void toggleStep(QStringList &ticked, const QString &id);
};
