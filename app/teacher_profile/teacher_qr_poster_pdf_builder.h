// The teacher's invitation poster: one A4 page, right to left, with the teacher's identity, a
// QR code of the app's store page, the bio, badges, the contact lines and the centre
// schedules. The QR card sheet previews, prints and shares the same bytes.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "teacher_accounts/teacher_profile.h"

struct TeacherQrPosterInputs {
  std::optional<double> averageRating;
  bool blackAndWhite = false;
  int notesCount = 0;
  std::optional<TeacherProfile> profile;
  QString teacherName;
};

// What the poster prints, worked out from the inputs before any drawing.
struct TeacherQrPosterContent {
  struct ScheduleRow {
    QString centre, grade, when, status;
  };
  QString name, englishName, schoolLine, bio;
  QString whatsapp, phone, telegram;  // phone: empty when it repeats the WhatsApp number
  bool showContact = false;
  QStringList badges;
  int scheduleCount = 0;
  QList<ScheduleRow> schedules;  // the first 8
  QString qrData;
};

class TeacherQrPosterPdfBuilder {
 public:
  static constexpr int maxScheduleRows = 8;
  // The link the QR code holds: the app's store page, as in the page's share text.
  static QString qrData();
  static TeacherQrPosterContent content(const TeacherQrPosterInputs &inputs);
  static QCoro::Task<QByteArray> buildPosterPdf(TeacherQrPosterInputs inputs);
};
