// The remedial worksheet as an A4 portrait PDF: a banner naming the class or the student, the
// coach's note, one review card per weak question (the answer given or the class's mastery, the
// correct answer, the explanation), then the same questions again, in a fixed shuffled order
// and without answers, for practice.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include "online_exams/remedial_worksheet_data.h"

class RemedialWorksheetPdfBuilder {
 public:
  static constexpr quint64 practiceSeed = 77;

  static QCoro::Task<QByteArray> buildPdfBytes(RemedialWorksheetData data);
  // The practice section's order: the same for the same items, every time.
  static QList<RemedialWeakItem> practiceOrder(const QList<RemedialWeakItem> &items);
};
