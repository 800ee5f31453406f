// A student's report to the parent, started from the student's card: sent straight to the
// parent's WhatsApp, shared as an A4 PDF, or copied as formatted text.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

class ParentReportSheet {
 public:
  // The sheet with the three ways. The direct send opens the student editor when the parent has
  // no number: the group that editor gives back is the result (none otherwise).
  static QCoro::Task<std::optional<TeacherGroup>> show(QWidget *context, TeacherGroup group, int position,
                                                       QString teacherName);
  // Sends the report to the stored number; without one it opens the student editor so the
  // teacher can add it, and gives back the group the editor changed. When WhatsApp cannot be
  // opened the report goes to the clipboard.
  static QCoro::Task<std::optional<TeacherGroup>> sendWhatsAppDirect(QWidget *context, TeacherGroup group, int position,
                                                                     QString teacherName);
  // The report text with the signed-in teacher's link for the student, on the clipboard.
  static void copyReport(const TeacherGroup &group, const GroupStudent &student, const QString &teacherName);
};
