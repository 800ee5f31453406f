// The share sheet of a published exam: its code, its link and the invitation text. The class
// passcode is stored sealed, so the sheet shows it only when the caller still holds what the
// teacher typed (right after publishing); every other caller shows that the exam is protected.
#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "online_exams/online_exam_data.h"
#include "online_exams/online_exam_submission.h"

class QWidget;

struct OnlineExamShareOptions {
  std::optional<OnlineExamSubmission> highlightSubmission;
  std::function<void()> onPreviewPressed;
  std::optional<QString> typedPasscode;
};

class OnlineExamShareSheet {
 public:
  static QCoro::Task<> show(QWidget *context, OnlineExamData exam, OnlineExamShareOptions options = {});
  // The line a student adds to show off a result.
  static QString bragLine(const OnlineExamSubmission &submission);
  // Builds the content without opening it (for the sheet and its tests).
  static QWidget *build(const OnlineExamData &exam, const OnlineExamShareOptions &options);
};
