// The answer key: a band, then for every numbered block its items' answers and model note.
#include "free_exam/free_exam_pdf_build.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

using namespace free_exam_pdf;

QList<pdf::BoxPtr> FreeExamPdfBuild::buildAnswerKeyWidgets() const {
  pdf::ContainerStyle band;
  band.fill = eco ? QColor(Qt::white) : primary;
  band.border = pdf::Border::all({.width = 1.4, .color = primary});
  band.radius = pdf::Corners::all(6);
  band.padding = pdf::Edges::all(8);
  band.margin.bottom = 10;
  QList<pdf::BoxPtr> out{
      pdf::container(pdf::row({pdf::flex(smartText(QStringLiteral("Model Answer & Marking Guide"), 12.5, true,
                                                   eco ? primary : QColor(Qt::white))),
                               pdf::gap(8),
                               smartText(project.examTitle + QStringLiteral(" (%1 Marks)").arg(project.totalMarks()),
                                         9.5, false, eco ? grey42 : QColor(Qt::white))},
                              {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                     band)};

  int number = 0;
  for (const FreeExamBlock &block : project.blocks) {
    if (block.type == FreeQuestionType::sectionNote) continue;
    QList<pdf::BoxPtr> lines{
        smartText(QStringLiteral("Q%1. ").arg(++number) + block.title + QStringLiteral("  [%1 Marks]").arg(block.marks),
                  10, true, primary)};
    for (qsizetype j = 0; j < block.items.size(); ++j) {
      const QString answer = block.items[j].correctAnswer.trimmed();
      if (answer.isEmpty()) continue;
      lines << pdf::padded(smartText(QStringLiteral("%1) ").arg(j + 1) + answer, 9.5), {10, 2, 0, 0});
    }
    if (!block.modelAnswerNote.trimmed().isEmpty()) {
      pdf::ContainerStyle note;
      note.fill = soft;
      note.radius = pdf::Corners::all(4);
      note.padding = pdf::Edges::all(6);
      note.margin = {10, 4, 0, 0};
      lines << pdf::container(smartText(block.modelAnswerNote.trimmed(), 9.4), note);
    }
    lines << pdf::gap(0, 8);
    out << pdf::column(lines);
  }
  return out;
}
