// The sheet in which a teacher prepares the invitation for students: a live preview of the A4
// QR poster, a black-and-white switch for photocopying, printing, sharing the PDF and sharing
// the invitation text.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "teacher_profile/teacher_qr_poster_pdf_builder.h"

class PdfPreviewControl;
class QPushButton;

class TeacherQrBusinessCardSheet : public QWidget {
  Q_OBJECT
 public:
  static inline const QString printName = QStringLiteral("Teacher_QR_Poster.pdf");
  static inline const QString shareName = QStringLiteral("Teacher_QR_Card.pdf");

  // blackAndWhite of the inputs is the sheet's own switch and starts off.
  TeacherQrBusinessCardSheet(TeacherQrPosterInputs inputs, std::function<void()> onShareText,
                             QWidget *parent = nullptr);
  using QWidget::show;
  // Completes when the sheet closes.
  static QCoro::Task<> show(QWidget *context, TeacherQrPosterInputs inputs, std::function<void()> onShareText);

  bool blackAndWhite() const { return inputs_.blackAndWhite; }
  void setBlackAndWhite(bool on);
  PdfPreviewControl *preview() const { return preview_; }

  // The sheet takes most of the window's height: the preview fills what the header and the
  // bar leave, rather than sizing the sheet to its own content.
  void setWantedHeight(int height) { wantedHeight_ = height; }
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return false; }

 private:
  void refreshPreview();
  QCoro::Task<> print();
  QCoro::Task<> share();

  TeacherQrPosterInputs inputs_;
  std::function<void()> onShareText_;
  PdfPreviewControl *preview_;
  QPushButton *chip_;
  int wantedHeight_ = 700;
};
