// The student access card, the size of a bank card (85.6 x 53.98 mm): the student's code,
// group, grade and schedule, the academy link with its QR code and the teacher's telephone.
// One card on one card-sized page, a group on card-sized pages (card printers) or on A4 sheets
// of eight with cutting outlines (office printers). Builds bytes only; never saves or shares.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "platform/core/work_progress.h"
#include "platform/pdf/pdf_box.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_groups/teacher_group.h"

class StudentCardsPdfBuilder {
 public:
  static constexpr QSizeF cardSize() { return {242.64566929133858, 153.01417322834646}; }
  static constexpr QSizeF a4Size() { return {595.275590551181, 841.8897637795275}; }
  static constexpr int cardsPerSheet = 8;

  // With no profile given, the signed-in teacher's profile is used.
  static QCoro::Task<QByteArray> buildSingleCardCr80Pdf(TeacherGroup group, int index,
                                                        std::optional<TeacherProfile> profile, GroupStudent student,
                                                        QString teacherName);
  // A group's cards are laid out and written off the window's thread, each page told to
  // `progress`; empty bytes when it was cancelled.
  static QCoro::Task<QByteArray> buildGroupCardsCr80Pdf(TeacherGroup group, std::optional<TeacherProfile> profile,
                                                        QString teacherName,
                                                        std::shared_ptr<WorkProgress> progress = {});
  static QCoro::Task<QByteArray> buildGroupCardsPdf(TeacherGroup group, std::optional<TeacherProfile> profile,
                                                    QString teacherName, std::shared_ptr<WorkProgress> progress = {});

  // The files the cards are shared as, cleaned by the workspace's file-name rule:
  // "Student_Cards_A4_<group>.pdf", "Student_Cards_CR80_<group>.pdf",
  // "Student_Card_<code>.pdf" and "Student_Card_<code>_CR80.pdf".
  static QString groupSheetsFileName(const TeacherGroup &group);
  static QString groupCardPagesFileName(const TeacherGroup &group);
  static QString cardImageFallbackFileName(const QString &code);
  static QString cardFileName(const QString &code);

  // What every card of a document shares: the fonts, the teacher and the two pictures.
  struct CardAssets {
    PdfFontSet fonts;
    std::optional<TeacherProfile> profile;
    QString teacherName;
    std::optional<QImage> appIcon;
    std::optional<QImage> teacherPhoto;
  };
  // One card as a box of card size; `outlined` draws the thin cutting line around it.
  static pdf::BoxPtr buildCr80Card(const CardAssets &assets, const TeacherGroup &group, const QString &code,
                                   const GroupStudent &student, bool outlined);
};
