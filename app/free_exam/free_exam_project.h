// A teacher's free exam: the project with its header, branding and style settings, its ordered
// blocks and their items, in the JSON form (schema version 1) that the device store and the
// backup files hold. Copies are deep: two projects never share a block, an item or a list.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "free_exam/free_exam_types.h"
#include "platform/core/json.h"
#include "platform/core/user_facing_error.h"

struct ExamDocumentContent;

// A stored or imported value of the wrong kind; the message is Arabic and names the key.
class FreeExamFormatError : public UserFacingError {
 public:
  explicit FreeExamFormatError(const QString &message) : UserFacingError(message) {}
  QString message() const { return sentence(); }
};

struct FreeExamSubItem {
  QString prompt;
  QStringList options;
  QString correctAnswer;
  QString bracketWord;

  static FreeExamSubItem fromJson(const Json &object);
  Json toJson() const;
  FreeExamSubItem copy() const { return *this; }
  bool operator==(const FreeExamSubItem &) const = default;
};

struct FreeExamBlock {
  QString id;
  FreeQuestionType type = FreeQuestionType::mcq;
  QString title;
  QString instructionAr;
  qint64 marks = 0;
  QStringList wordBank;
  QString bodyText;
  QList<FreeExamSubItem> items;
  QStringList matchRightItems;
  qint64 writingLines = 5;
  std::optional<QString> imageBase64;
  QString modelAnswerNote;

  static FreeExamBlock fromJson(const Json &object);
  Json toJson() const;
  // Keeps the block's own id unless a new one is given.
  FreeExamBlock copy(const std::optional<QString> &newId = std::nullopt) const;
  // A new block of the type with sample content.
  static FreeExamBlock createDefault(FreeQuestionType type);
  bool operator==(const FreeExamBlock &) const = default;
};

struct FreeExamProject {
  // The version of the JSON form this build writes; a file of a higher one is from a newer build.
  static constexpr int schemaVersion = 1;
  static constexpr double minFontScale = 0.85;
  static constexpr double maxFontScale = 1.35;

  QString id;
  QString projectName;
  QString updatedAtIso;
  QString teacherName;
  QString schoolOrCenterName;
  QString teacherPhone;
  QString examTitle;
  QString gradeTitle;
  QString unitTitle;
  QString termTitle;
  QString timeAllowed;
  QString modelLetter;
  QString footerMessage;
  bool showTeacher = true;
  bool showSchoolName = false;
  bool showMarks = true;
  bool showStudentInfoBox = true;
  bool showLogo = true;
  std::optional<QString> logoBase64;
  FreeExamColorTheme colorTheme = FreeExamColorTheme::royalNavy;
  FreeExamFontStyle fontStyle = FreeExamFontStyle::tahomaClassic;
  double fontScale = 1.0;
  QList<FreeExamBlock> blocks;

  // Throws FreeExamFormatError for a value of the wrong kind anywhere in the project.
  static FreeExamProject fromJson(const Json &object);
  Json toJson() const;
  // Same id and block ids, updatedAtIso now.
  FreeExamProject copy() const;
  qint64 totalMarks() const;

  static FreeExamProject starter();
  static FreeExamProject blank();
  // The generator's printable exam, block by block; reads the document without changing it.
  static FreeExamProject fromExamDocumentContent(const ExamDocumentContent &document);

  bool operator==(const FreeExamProject &) const = default;
};

namespace free_exam_ids {
// Prefix and the current time in microseconds since 1970 UTC, never the same number twice in
// one run, so blocks made within one clock tick still get distinct ids.
QString next(const QString &prefix);
qint64 nextMicros();
// The current local time as the project's update stamp.
QString nowIso();
}  // namespace free_exam_ids
