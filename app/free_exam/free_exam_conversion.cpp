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

// A question the paper prints in two blocks (a passage, then its questions on the next page)
// is one question of the free builder: the continuation's items and marks join the block of
// the same question before it.
QList<ExamQuestionBlock> withContinuationsJoined(const QList<ExamQuestionBlock> &blocks) {
  QList<ExamQuestionBlock> out;
  for (const ExamQuestionBlock &block : blocks) {
    qsizetype owner = -1;
    if (block.isContinuationBlock)
      for (qsizetype i = out.size() - 1; i >= 0 && owner < 0; --i)
        if (out[i].number == block.number) owner = i;
    if (owner < 0) {
      out << block;
      continue;
    }
    ExamQuestionBlock &question = out[owner];
    question.marks += block.marks;
    question.items += block.items;
    question.wordBank += block.wordBank;
    question.blankAnswers += block.blankAnswers;
    if (!question.passageOrDialogueText || question.passageOrDialogueText->isEmpty())
      question.passageOrDialogueText = block.passageOrDialogueText;
  }
  return out;
}

FreeQuestionType typeOf(const ExamQuestionBlock &block) {
  const bool hasPassage = block.passageOrDialogueText && !block.passageOrDialogueText->isEmpty();
  if (block.writingLinesCount > 0) return FreeQuestionType::writing;
  // A dialogue with numbered blanks is a box fill without a box.
  if ((!block.wordBank.isEmpty() || !block.blankAnswers.isEmpty()) && hasPassage) return FreeQuestionType::boxFill;
  if (hasPassage && !block.items.isEmpty()) return FreeQuestionType::comprehension;
  for (const ExamSubItem &item : block.items)
    if (item.isTrueFalse) return FreeQuestionType::trueFalse;
  // A bracket item prints its blank inside the sentence, without an answer line, yet it is a
  // bracket question: its expected word marks it.
  for (const ExamSubItem &item : block.items)
    if (item.options.isEmpty() && (item.hasAnswerLine || item.correctionTarget))
      return FreeQuestionType::rewriteOrBrackets;
  return FreeQuestionType::mcq;
}

// The key's answer in the builder's form: a choice item's answer is the right option's text
// (the paper's key writes "(b) went"), a true/false answer is "True" or "False".
QString answerOf(const ExamSubItem &item, const QStringList &options) {
  QString answer = item.correctAnswer.value_or(QString()).trimmed();
  if (item.isTrueFalse) {
    static const QStringList yes{QStringLiteral("t"), QStringLiteral("true"), QStringLiteral(u"صح")};
    static const QStringList no{QStringLiteral("f"), QStringLiteral("false"), QStringLiteral(u"خطأ"),
                                QStringLiteral(u"خطا")};
    if (yes.contains(answer.toLower())) return QStringLiteral("True");
    if (no.contains(answer.toLower())) return QStringLiteral("False");
    return answer;
  }
  static const QRegularExpression lettered(QStringLiteral("^\\(([a-h])\\)\\s*(.*)$"));
  const QRegularExpressionMatch match = lettered.match(answer);
  if (match.hasMatch() && options.contains(match.captured(2))) return match.captured(2);
  return answer;
}

FreeExamBlock convert(const ExamQuestionBlock &source, int position) {
  FreeExamBlock b;
  b.id = QStringLiteral("imported_%1_%2").arg(position).arg(free_exam_ids::nextMicros());
  b.type = typeOf(source);
  b.title = withoutNumber(source.title);
  b.marks = source.marks;
  b.wordBank = source.wordBank;
  b.bodyText =
      source.passageOrDialogueText ? *source.passageOrDialogueText : source.writingTopicHint.value_or(QString());
  for (const ExamSubItem &item : source.items) {
    const QStringList options = withoutLetters(item.options);
    b.items.append({item.text, options, answerOf(item, options), {}});
  }
  // The blanks of a box fill are its items: "(1)" with the word of blank 1, and so on.
  if (b.type == FreeQuestionType::boxFill && source.items.isEmpty())
    for (qsizetype n = 0; n < source.blankAnswers.size(); ++n)
      b.items.append({QStringLiteral("(%1)").arg(n + 1), {}, source.blankAnswers[n], {}});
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
  const QList<ExamQuestionBlock> blocks = withContinuationsJoined(document.allQuestions());
  for (int n = 0; n < blocks.size(); ++n) p.blocks.append(convert(blocks[n], n));
  return p;
}
