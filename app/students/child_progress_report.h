// The one-page A4 progress report of a linked child, built from the child's snapshot: the
// teacher's header in the brand colour, the child, three key figures, the teacher's note, the
// latest grades and the latest attendance.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <memory>

#include "students/linked_child.h"

namespace pdf {
class Document;
}

class ChildProgressReport {
 public:
  static constexpr int maxGradeRows = 10;
  static constexpr int maxAttendanceRows = 8;

  // "parent_report_" + the child's code + ".pdf"
  static QString fileName(const ChildPortalSnapshot &snapshot);
  // The snapshot must have a portal; failures of the fonts or the writer reach the caller.
  static QCoro::Task<std::shared_ptr<pdf::Document>> build(ChildPortalSnapshot snapshot);
  static QCoro::Task<QByteArray> buildPdfBytes(ChildPortalSnapshot snapshot);
};
