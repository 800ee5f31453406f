// What the builder hands out with the academy link: the invitation text for students and the
// printable A4 poster with the link's QR code.
#pragma once
#include <QColor>
#include <QString>
#include <memory>

#include "platform/pdf/pdf_document.h"

struct PdfFontSet;

struct TeacherAppPosterTexts {
  QString appName;
  QString tagline;
  QString link;
  QString passcode;
  QColor theme;
};

namespace teacher_app_poster {
// Five lines, and two more when a passcode is given; an empty app name is "تطبيقي التعليمي".
QString invitationText(const QString &appName, const QString &link, const QString &passcode);
// "teacher_app_qr_" + slug + ".pdf"
QString documentName(const QString &slug);
// One A4 page; texts are cleaned of emoji and extra spaces.
std::unique_ptr<pdf::Document> build(const PdfFontSet &fonts, const TeacherAppPosterTexts &texts);
}  // namespace teacher_app_poster
