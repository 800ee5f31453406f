// The body of the answer key: the listening script box, then one block per model-answer line,
// headings set off, numbered lines with their number in the banner colour, Arabic lines right
// to left, and the facts the banner already shows left out.
#include <QRegularExpression>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_answer_key_colours.h"
#include "exam_pdf/exam_pdf_documents.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/core/ecma_regex.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace {

bool startsWithAny(const QString &line, std::initializer_list<const char *> prefixes) {
  for (const char *prefix : prefixes)
    if (line.startsWith(QString::fromUtf8(prefix))) return true;
  return false;
}

bool isHeading(const QString &line) {
  static const QRegularExpression numbered = text::ecmaRegex(QStringLiteral("^[1-8]\\.\\s+[A-Z]"));
  static const QRegularExpression question = text::ecmaRegex(QStringLiteral("^Q[1-8][.\\s:]"));
  static const QRegularExpression part = text::ecmaRegex(QStringLiteral("^PART\\s+[A-Z]"));
  return numbered.match(line).hasMatch() || question.match(line).hasMatch() || part.match(line).hasMatch() ||
         startsWithAny(line, {"MODEL ANSWER", "OFFICIAL MODEL"});
}

pdf::BoxPtr listeningBox(const ExamPdfTheme &theme, const QString &script, const ExamAnswerKeyColours &c) {
  const bool bw = c.blackAndWhite;
  pdf::ContainerStyle box;
  box.fill = bw ? QColor(Qt::white) : QColor::fromRgb(0xFFFBEB);
  const QColor line = bw ? QColor(Qt::black) : QColor::fromRgb(0xFCD34D);
  box.border.left = {.width = 3.5, .color = bw ? QColor(Qt::black) : c.label};
  box.border.top = box.border.right = box.border.bottom = {.width = 0.7, .color = line};
  box.padding = {12, 9, 12, 10};
  box.margin.bottom = 12;
  auto title = theme.text(QStringLiteral("OFFICIAL LISTENING SCRIPT (TEACHER READ-ALOUD TEXT)"), 12.2,
                          bw ? QColor(Qt::black) : c.banner, true);
  auto body =
      pdf::text(script, theme.style(12, Qt::black),
                {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight, .lineSpacing = 2.2});
  return pdf::container(pdf::column({title, pdf::gap(0, 4), body}), box);
}

pdf::BoxPtr headingBlock(const ExamPdfTheme &theme, const QString &line, const ExamAnswerKeyColours &c) {
  const bool bw = c.blackAndWhite;
  pdf::ContainerStyle box;
  box.fill = bw ? QColor(Qt::white) : QColor::fromRgb(0xF8FAFC);
  box.border.left = {.width = 3.2, .color = c.banner};
  box.border.bottom = {.width = 0.6, .color = bw ? QColor(Qt::black) : QColor::fromRgb(0xE0E0E0)};
  box.padding = pdf::Edges::symmetric(10, 5);
  box.margin = {0, 8, 0, 4};
  return pdf::container(pdf::text(line, theme.style(12.4, c.banner, true),
                                  {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight}),
                        box);
}

pdf::BoxPtr arabicBlock(const ExamPdfTheme &theme, const ExamMasterSheetLine &line, const ExamAnswerKeyColours &c) {
  const pdf::ParagraphOptions rtl{
      .align = pdf::TextAlign::right, .direction = pdf::TextDirection::rightToLeft, .lineSpacing = 1.8};
  pdf::BoxPtr body;
  if (line.number.isEmpty()) {
    body = pdf::text(line.rest, theme.style(12.2, Qt::black), rtl);
  } else {
    body = pdf::row(
        {pdf::text(line.number, theme.style(12, c.banner, true), {.direction = pdf::TextDirection::leftToRight}),
         pdf::gap(8), pdf::flex(pdf::text(line.rest, theme.style(12.2, Qt::black), rtl))},
        {.cross = pdf::Align::start});
  }
  return pdf::padded(body, pdf::Edges::symmetric(6, 2));
}

pdf::BoxPtr plainBlock(const ExamPdfTheme &theme, const ExamMasterSheetLine &line, const ExamAnswerKeyColours &c) {
  pdf::BoxPtr body;
  if (line.number.isEmpty()) {
    body = pdf::text(line.rest, theme.style(11.8, Qt::black),
                     {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight, .lineSpacing = 1.8});
  } else {
    body = pdf::richText(
        {{line.number + QLatin1Char(' '), theme.style(11.8, c.banner, true)},
         {line.rest, theme.style(11.8, Qt::black)}},
        {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight, .lineSpacing = 1.7});
  }
  return pdf::padded(body, pdf::Edges::symmetric(8, 1.8));
}

}  // namespace

QStringList ExamPdfDocuments::masterSheetLines(const ExamDocumentContent &content) {
  QString answer = content.modelAnswerText.trimmed();
  if (answer.isEmpty())
    answer = QStringLiteral("Official Model Answer & Marking Scheme (") + QString::number(content.header.totalMarks) +
             QStringLiteral(" Marks)");
  static const QRegularExpression trailingSpace = text::ecmaRegex(QStringLiteral("\\s+$"));
  QStringList lines;
  for (QString line : answer.split(QLatin1Char('\n'))) {
    line.remove(trailingSpace);
    if (!startsWithAny(line, {"══", "──", "===="})) lines.append(line);
  }
  return lines;
}

ExamMasterSheetLine ExamPdfDocuments::classifyMasterSheetLine(const QString &line) {
  using Kind = ExamMasterSheetLine::Kind;
  if (line.isEmpty()) return {Kind::space, {}, {}};
  if (startsWithAny(line, {"Grade:", "Unit:", "Term:", "Teacher:", "Marks:", "Total", "OFFICIAL MODEL ANSWER"}))
    return {Kind::dropped, {}, line};
  if (isHeading(line)) return {Kind::heading, {}, line};
  static const QRegularExpression numbered = text::ecmaRegex(QStringLiteral("^(\\d+[.)])\\s+([\\s\\S]*)$"));
  const QRegularExpressionMatch m = numbered.match(line);
  const Kind kind = ExamPdfTemplateEngine::containsArabic(line) ? Kind::arabic : Kind::plain;
  if (m.hasMatch()) return {kind, m.captured(1), m.captured(2).trimmed()};
  return {kind, {}, line};
}

QList<pdf::BoxPtr> ExamPdfDocuments::buildTeacherMasterSheetBlocks(const ExamDocumentContent &content,
                                                                   ExamTemplateType templateType,
                                                                   const ExamPdfTheme &theme) {
  const ExamAnswerKeyColours colours = ExamAnswerKeyColours::of(templateType);
  QList<pdf::BoxPtr> blocks;
  const QString script = content.listeningScript.value_or(QString()).trimmed();
  if (!script.isEmpty()) blocks.append(listeningBox(theme, script, colours));
  for (const QString &text : masterSheetLines(content)) {
    const ExamMasterSheetLine line = classifyMasterSheetLine(text.trimmed());
    switch (line.kind) {
      case ExamMasterSheetLine::Kind::space:
        blocks.append(pdf::gap(0, 5));
        break;
      case ExamMasterSheetLine::Kind::dropped:
        break;
      case ExamMasterSheetLine::Kind::heading:
        blocks.append(headingBlock(theme, line.rest, colours));
        break;
      case ExamMasterSheetLine::Kind::arabic:
        blocks.append(arabicBlock(theme, line, colours));
        break;
      case ExamMasterSheetLine::Kind::plain:
        blocks.append(plainBlock(theme, line, colours));
        break;
    }
  }
  return blocks;
}
