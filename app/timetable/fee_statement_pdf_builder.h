// The month's fee statement of the groups a ledger page shows, as an A4 PDF: a title band with
// the teacher and the date, the totals, and one table row per student (whatever the page's
// status filter) that runs onto further pages.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

#include "platform/core/work_progress.h"
#include "teacher_groups/teacher_group.h"
#include "timetable/fee_ledger_totals.h"

struct FeeStatementRow {
  double fee = 0;  // the group's monthly fee; 0 for an exempt student
  QString group;
  QString name;
  QString status;  // "مسدد", "متبقي" or "معفي"
};

struct FeeStatement {
  QList<FeeStatementRow> rows;
  FeeLedgerTotals totals;

  // Every student of the groups, group by group in stored order.
  static FeeStatement gather(const QList<TeacherGroup> &groups);
};

class FeeStatementPdfBuilder {
 public:
  // Laid out and written off the window's thread, each page told to `progress`; empty bytes
  // when it was cancelled.
  static QCoro::Task<QByteArray> buildPdfBytes(QList<TeacherGroup> groups, QString teacherName, QDate date,
                                               std::shared_ptr<WorkProgress> progress = {});
  // "Finance_Ledger_2026-03-05.pdf".
  static QString fileName(const QDate &date);
};
