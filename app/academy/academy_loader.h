// Loading a teacher's academy from the cloud by a typed slug, id or link and a student code,
// and what the device remembers of it. A slug or a code that cannot be an id is refused before
// anything is read; the student's summary is read by its exact id only (a short code alone
// reads nothing); the exams are the teacher's public ones.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "academy/academy_state.h"

struct AcademyLoad {
  enum class Outcome { emptySlug, notFound, failed, loaded };
  Outcome outcome = Outcome::failed;
  QString message;  // the error, or on a load the notice about the code
  QString slug;     // as parsed
  QString code;     // normalised
  AcademyState state;
};

struct RememberedAcademy {
  QString slug;
  QString code;
};

namespace academy_loader {

// The slug and the code to start with: what was given, else what this device remembers, else
// the signed-in student's linked teacher; each chain on its own.
RememberedAcademy startingAcademy(const QString &teacherSlug, const QString &studentCode);
// Never throws. With remember, a found teacher's slug (and a code) are remembered, and the
// student's linked teacher follows when the code found a summary.
QCoro::Task<AcademyLoad> loadAcademy(QString input, QString code, bool remember);
// Forgets the remembered slug and code.
void forgetAcademy();
bool hasRememberedAcademy();
}  // namespace academy_loader
