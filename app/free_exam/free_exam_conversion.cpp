// The generator's printable exam carried over into the free builder, block by block.
#include <QRegularExpression>

#include "exam_document/exam_document_content.h"
#include "free_exam/free_exam_project.h"

namespace {

// The generated paper numbers its own titles ("3. Read ...") and letters its own options
// ("a) go"); the free builder prints numbers and letters itself, so they are taken off here
// rather than printed twice.
QString withoutNumber(const QString &title) {
  static const QRegularExpression number(QStringLiteral("^\\s*\\d{1,3}\\s*[.)]\\s+"));
  return QString(title).remove(number);
}

QStringList withoutLetters(const QStringList &options) {
  static const QRegularExpression letter(QStringLiteral("^\\s*[A-Ha-h]\\s*\\)\\s*"));
  QStringList out;
  for (const QString &option : options) out << QString(option).remove(letter);
  return out;
}

FreeQuestionType typeOf(const ExamQuestionBlock &block) {
  const bool hasPassage = block.passageOrDialogueText && !block.passageOrDialogueText->isEmpty();
  if (block.writingLinesCount > 0) return FreeQuestionType::writing;
  if (!block.wordBank.isEmpty() && hasPassage) return FreeQuestionType::boxFill;
  if (hasPassage && !block.items.isEmpty()) return FreeQuestionType::comprehension;
  for (const ExamSubItem &item : block.items)
    if (item.isTrueFalse) return FreeQuestionType::trueFalse;
  for (const ExamSubItem &item : block.items)
    if (item.options.isEmpty() && item.hasAnswerLine) return FreeQuestionType::rewriteOrBrackets;
  return FreeQuestionType::mcq;
}

FreeExamBlock convert(const ExamQuestionBlock &source, int position) {
  FreeExamBlock b;
  b.id = QStringLiteral("imported_%1_%2").arg(position).arg(free_exam_ids::nextMicros());
  b.type = typeOf(source);
  b.title = withoutNumber(source.title);
  b.marks = source.marks;
  b.wordBank = source.wordBank;
  b.bodyText = source.passageOrDialogueText ? *source.passageOrDialogueText : source.writingTopicHint.value_or(QString());
  for (const ExamSubItem &item : source.items)
    b.items.append({item.text, withoutLetters(item.options), item.correctAnswer.value_or(QString()), {}});
  b.writingLines = source.writingLinesCount > 0 ? source.writingLinesCount : 5;
  return b;
}

}  // namespace

FreeExamProject FreeExamProject::fromExamDocumentContent(const ExamDocumentContent &document) {
  const ExamHeaderData &header = document.header;
  FreeExamProject p;
  p.id = free_exam_ids::next(QStringLiteral("proj_"));
  p.projectName = header.effectiveGradeEn() + QStringLiteral(u" - محرر حر");
  p.updatedAtIso = free_exam_ids::nowIso();
  p.teacherName = header.teacherName;
  p.schoolOrCenterName = header.schoolName;
  p.teacherPhone = header.teacherPhone;
  p.examTitle = QStringLiteral("English Assessment");
  p.gradeTitle = header.effectiveGradeEn();
  p.unitTitle = header.effectiveUnitEn();
  p.termTitle = header.effectiveTermEn();
  p.timeAllowed = header.timeAllowed;
  p.footerMessage = header.footerMessage;
  p.showTeacher = header.visibility.showTeacher;
  p.showSchoolName = header.visibility.showSchoolName;
  p.showMarks = header.visibility.showMarks;
  p.showStudentInfoBox = true;
  p.showLogo = true;
  const QList<ExamQuestionBlock> blocks = document.allQuestions();
  for (int n = 0; n < blocks.size(); ++n) p.blocks.append(convert(blocks[n], n));
  return p;
}
