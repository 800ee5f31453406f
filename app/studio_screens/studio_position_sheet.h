// The studio's sheet for choosing a grade, unit and lesson: the school track's picker, a
// private group's position and the tool group page's context all use it, each with its own
// rule for where a newly chosen grade starts. Dismissed, it changes nothing.
#pragma once
#include <QColor>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

struct StudioPosition {
  QString gradeId;
  int unitNumber = 1;
  int lessonNumber = 1;
};

struct StudioPositionSheetSetup {
  QString title;
  QString keyPrefix;
  QString applyLabel;
  // The apply button's fill; the brand colour when none is given.
  std::optional<QColor> applyAccent;
  StudioPosition start;
  // Where the pending unit and lesson go when a grade is chosen.
  std::function<StudioPosition(const QString &gradeId)> gradeStart;
  // Before every drawing a unit the grade lacks becomes its first unit, and a lesson the unit
  // lacks its first lesson (the private groups' sheet).
  bool correctToMap = false;
  // The school picker's button that returns the grade to this week's calendar position.
  std::optional<QString> weekButtonLabel;
};

struct StudioPositionChoice {
  StudioPosition position;
  bool weekAsked = false;
};

namespace studio_position_sheet {
QCoro::Task<std::optional<StudioPositionChoice>> show(QWidget *host, StudioPositionSheetSetup setup);
}
