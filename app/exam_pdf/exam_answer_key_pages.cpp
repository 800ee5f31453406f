// The teacher's answer key: pages flowing with margins, the master-sheet banner when the key
// opens the file, a running header on every other page, and the shared footer.
#include <QStringList>

#include "exam_document/exam_document_content.h"
#include "exam_pdf/exam_answer_key_colours.h"
#include "exam_pdf/exam_pdf_documents.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"

namespace {

QStringList informationItems(const ExamHeaderData &h) {
  QStringList items;
  const QString grade = h.effectiveGradeEn(), unit = h.effectiveUnitEn(), term = h.effectiveTermEn();
  const QString teacher = h.teacherName.trimmed(), school = h.schoolName.trimmed();
  if (h.visibility.showGrade && !grade.isEmpty()) items.append(QStringLiteral("Grade: ") + grade);
  if (h.visibility.showUnit && !unit.isEmpty()) items.append(ExamPdfTemplateEngine::unitLineLabel(unit));
  if (h.visibility.showTerm && !term.isEmpty()) items.append(QStringLiteral("Term: ") + term);
  if (h.visibility.showTeacher && !teacher.isEmpty()) items.append(QStringLiteral("Teacher: ") + teacher);
  if (h.visibility.showSchoolName && !school.isEmpty()) items.append(QStringLiteral("School: ") + school);
  return items;
}

// The facts of the exam that the answer lines leave out: title, grade, unit, teacher, total.
pdf::BoxPtr masterSheetBanner(const ExamPdfTheme &theme, const ExamHeaderData &header, const QStringList &items,
                              const ExamAnswerKeyColours &c) {
  const bool bw = c.blackAndWhite;
  QList<pdf::BoxPtr> title{theme.text(QStringLiteral("TEACHER MASTER SHEET — MODEL ANSWER & MARKING SCHEME"), 13.5,
                                      bw ? Qt::black : Qt::white, true)};
  if (!items.isEmpty()) {
    title.append(pdf::gap(0, 3));
    title.append(theme.englishLine(items.join(QStringLiteral("   •   ")), 11.5,
                                   bw ? QColor::fromRgb(0x424242) : QColor::fromRgb(0xFFD740)));
  }
  QList<pdf::BoxPtr> parts{pdf::flex(pdf::column(title))};
  if (header.visibility.showMarks) {
    pdf::ContainerStyle total;
    total.fill = bw ? QColor(Qt::white) : c.marks;
    if (bw) total.border = pdf::Border::all({.width = 1.2, .color = Qt::black});
    total.radius = pdf::Corners::all(6);
    total.padding = pdf::Edges::symmetric(11, 5);
    parts.append(pdf::gap(10));
    parts.append(pdf::container(
        theme.text(QStringLiteral("Total: ") + QString::number(header.totalMarks) + QStringLiteral(" Marks"), 11.5,
                   bw ? Qt::black : Qt::white, true),
        total));
  }
  pdf::ContainerStyle banner;
  banner.fill = bw ? QColor(Qt::white) : c.banner;
  banner.border = pdf::Border::all({.width = 1.6, .color = c.banner});
  banner.radius = pdf::Corners::all(7);
  banner.padding = pdf::Edges::symmetric(14, 11);
  banner.margin.bottom = 10;
  return pdf::container(pdf::row(parts, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}), banner);
}

pdf::BoxPtr runningHeader(const ExamPdfTheme &theme, const ExamHeaderData &header, const ExamAnswerKeyColours &c,
                          int pageNumber, int pageCount) {
  auto title =
      theme.englishLine(QStringLiteral("MODEL ANSWER KEY — ") + header.effectiveUnitEn(), 11.5, c.banner, true);
  auto counter = theme.text(QStringLiteral("Answer Key Page ") + QString::number(pageNumber) + QStringLiteral(" / ") +
                                QString::number(pageCount),
                            11, QColor::fromRgb(0x616161));
  pdf::ContainerStyle rule;
  rule.padding.bottom = 5;
  rule.border.bottom = {.width = 1.2, .color = c.banner};
  rule.margin.bottom = 10;
  return pdf::container(pdf::row({pdf::flex(title), pdf::gap(8), counter},
                                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                        rule);
}

}  // namespace

void ExamPdfDocuments::appendModelAnswerPagesToDocument(pdf::Document &document, const ExamPdfTheme &theme,
                                                        const ExamDocumentContent &content,
                                                        ExamTemplateType templateType) {
  const ExamAnswerKeyColours colours = ExamAnswerKeyColours::of(templateType);
  const ExamHeaderData header = content.header;
  const QStringList items = informationItems(header);

  pdf::PageSequence key;
  key.margins = {26, 22, 26, 22};
  // The banner opens the file only; a key after exam pages or another model starts with its
  // running header.
  if (document.isEmpty())
    key.firstHeader = [theme, header, items, colours](int, int) {
      return masterSheetBanner(theme, header, items, colours);
    };
  key.header = [theme, header, colours](int pageNumber, int pageCount) {
    return runningHeader(theme, header, colours, pageNumber, pageCount);
  };
  key.footer = [header, colours](int pageNumber, int pageCount) {
    const QString label = QStringLiteral("Model Answer Key (") + QString::number(pageNumber) + QLatin1Char('/') +
                          QString::number(pageCount) + QLatin1Char(')');
    auto footer = ExamPdfTemplateEngine::buildUnifiedEnglishFooter(
        colours.label, header, pageNumber, colours.banner, pageCount,
        {.customCenterLabel = label, .isDarkBanner = !colours.blackAndWhite, .isEcoBAndW = colours.blackAndWhite});
    return pdf::container(footer, {.padding = {0, 8, 0, 0}});
  };
  key.content = buildTeacherMasterSheetBlocks(content, templateType, theme);
  document.addSequence(std::move(key));
}
