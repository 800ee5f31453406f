// The English exam header shared by every design: the full banner and student line of page 1,
// and the one-line continuation header of later pages.
#include <QStringList>

#include "exam_document/exam_header_data.h"
#include "exam_pdf/exam_page_templates.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_pdf_theme.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"

namespace {

bool shownText(bool flag, const QString &text) { return flag && !text.isEmpty(); }

pdf::ContainerStyle band(qreal radius, pdf::Edges padding, const QColor &fill, const std::optional<QColor> &border,
                         qreal borderWidth) {
  pdf::ContainerStyle style;
  style.radius = pdf::Corners::all(radius);
  style.padding = padding;
  style.fill = fill;
  if (border) style.border = pdf::Border::all({.width = borderWidth, .color = *border});
  return style;
}

pdf::BoxPtr unitCapsule(const QString &unitLine, const ExamBandColours &c) {
  pdf::ContainerStyle capsule = band(14, pdf::Edges::symmetric(12, 4), c.capsuleFill, c.capsuleBorder, 1.2);
  return pdf::container(ExamPdfTheme::cached().text(ExamPageTemplates::unitLineLabel(unitLine), 14.5, c.capsuleText,
                                                    true, pdf::TextAlign::center),
                        capsule);
}

pdf::BoxPtr marksBox(const ExamHeaderData &header, const QColor &primary, const ExamBandColours &c) {
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  pdf::ContainerStyle box = band(8, pdf::Edges::symmetric(12, 6), Qt::white, c.marksBorder, 1.5);
  return pdf::container(
      pdf::column({theme.text(QStringLiteral("Marks"), 8.5, primary, true, pdf::TextAlign::center), pdf::gap(0, 2),
                   theme.text(QStringLiteral("........ / ") + QString::number(header.totalMarks), 12, primary, true,
                              pdf::TextAlign::center)},
                  {.cross = pdf::Align::center}),
      box);
}

pdf::BoxPtr studentLine(const ExamHeaderData &header, const QColor &primary, const QColor &fill) {
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  const QString nameDots = QStringLiteral(": ") + QString(74, QLatin1Char('.'));
  const QString classDots = QStringLiteral(": ") + QString(22, QLatin1Char('.'));
  auto parts = pdf::row(
      {pdf::flex(theme.text(header.studentNameLabel + nameDots, 12.2, primary, true), 6),
       pdf::flex(theme.text(header.classLabel + classDots, 12.2, primary, true), 3),
       pdf::flex(theme.text(QStringLiteral("Time: ") + header.timeAllowed, 11.8, primary, true, pdf::TextAlign::right),
                 2)},
      {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});
  pdf::ContainerStyle box = band(6, pdf::Edges::symmetric(12, 4.5), fill, primary, 1.1);
  return pdf::container(parts, box);
}

}  // namespace

pdf::BoxPtr ExamPageTemplates::buildFieldLine(const QString &label, const QString &value, const QColor &labelColor,
                                              const QColor &valueColor, qreal fontSize) {
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  const QString caption = label + QStringLiteral(": ");
  pdf::BoxPtr line;
  if (ExamPdfTemplateEngine::containsArabic(value)) {
    line = pdf::row({theme.text(caption, fontSize, labelColor, true),
                     pdf::flex(theme.text(value, fontSize, valueColor, true, pdf::TextAlign::left))},
                    {.cross = pdf::Align::center});
  } else {
    line = pdf::richText(
        {{caption, theme.style(fontSize, labelColor, true)}, {value, theme.style(fontSize, valueColor, true)}},
        {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight});
  }
  return pdf::container(line, {.padding = {0, 0, 0, 3}});
}

pdf::BoxPtr ExamPageTemplates::buildUnifiedEnglishHeaderPage1(const QColor &accent, const ExamHeaderData &header,
                                                              const QColor &primary, const QColor &lightBackground,
                                                              ExamBandFlags flags) {
  const ExamBandColours c = ExamBandColours::resolve(flags.mode(), accent, primary, lightBackground);
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  const QString grade = header.effectiveGradeEn(), term = header.effectiveTermEn(), unit = header.effectiveUnitEn();
  const QString school = header.schoolName.trimmed(), teacher = header.teacherName.trimmed();

  QList<pdf::BoxPtr> fields;
  if (shownText(header.visibility.showSchoolName, school))
    fields.append(buildFieldLine(QStringLiteral("School"), school, c.fieldLabel, c.fieldValue));
  if (shownText(header.visibility.showGrade, grade))
    fields.append(buildFieldLine(QStringLiteral("Grade"), grade, c.fieldLabel, c.fieldValue));
  if (shownText(header.visibility.showTerm, term))
    fields.append(buildFieldLine(QStringLiteral("Term"), term, c.fieldLabel, c.fieldValue, 12.5));
  const bool hasLeft = !fields.isEmpty();

  QList<pdf::BoxPtr> middle;
  if (shownText(header.visibility.showUnit, unit)) middle.append(unitCapsule(unit, c));
  if (shownText(header.visibility.showTeacher, teacher)) {
    if (!middle.isEmpty()) middle.append(pdf::gap(0, 4));
    middle.append(
        theme.englishLine(QStringLiteral("Teacher: ") + teacher, 13, c.fieldValue, true, pdf::TextAlign::center));
  }
  const bool hasMiddle = !middle.isEmpty();
  const bool hasMarks = header.visibility.showMarks;

  QList<pdf::BoxPtr> parts;
  if (hasLeft) parts.append(pdf::flex(pdf::column(fields, {.cross = pdf::Align::start}), 4));
  if (hasLeft && hasMiddle) parts.append(pdf::gap(10));
  if (hasMiddle)
    parts.append(pdf::flex(pdf::column(middle, {.cross = hasLeft ? pdf::Align::center : pdf::Align::start}), 5));
  if (hasMarks && (hasLeft || hasMiddle)) parts.append(pdf::gap(10));
  if (hasMarks) parts.append(marksBox(header, primary, c));

  QList<pdf::BoxPtr> rows;
  if (!parts.isEmpty()) {
    rows.append(pdf::container(pdf::row(parts, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                               band(6, pdf::Edges::symmetric(12, 6), c.bannerFill, c.bannerBorder, 1.5)));
    rows.append(pdf::gap(0, 3.5));
  }
  rows.append(studentLine(header, primary, c.studentFill));
  return pdf::column(rows);
}

pdf::BoxPtr ExamPageTemplates::buildUnifiedEnglishHeaderPage2(const QColor &accent, const ExamHeaderData &header,
                                                              int pageNumber, const QColor &primary,
                                                              const QColor &lightBackground, int totalPages,
                                                              ExamBandFlags flags) {
  const ExamBandColours c = ExamBandColours::resolve(flags.mode(), accent, primary, lightBackground);
  const ExamPdfTheme theme = ExamPdfTheme::cached();
  const QString teacher = header.teacherName.trimmed();
  QStringList items;
  if (shownText(header.visibility.showGrade, header.effectiveGradeEn()))
    items.append(QStringLiteral("Grade: ") + header.effectiveGradeEn());
  if (shownText(header.visibility.showUnit, header.effectiveUnitEn()))
    items.append(unitLineLabel(header.effectiveUnitEn()));
  if (shownText(header.visibility.showTerm, header.effectiveTermEn()))
    items.append(QStringLiteral("Term: ") + header.effectiveTermEn());
  if (shownText(header.visibility.showTeacher, teacher)) items.append(QStringLiteral("Teacher: ") + teacher);
  if (header.visibility.showMarks) items.append(QStringLiteral("Marks: ") + QString::number(header.totalMarks));
  for (QString &item : items) item = ExamPdfTemplateEngine::safePdfText(item);

  const QString summary = items.isEmpty()
                              ? QStringLiteral("Page ") + QString::number(pageNumber) + QStringLiteral(" (Continued)")
                              : items.join(QStringLiteral("   |   "));
  // One English line, an Arabic teacher's name in it laid out on its own; a line too long for
  // the band is set smaller rather than broken inside a name.
  pdf::BoxPtr left = pdf::container(pdf::scaleDown(theme.englishLine(summary, 11.8, c.continuationItems, true)),
                                    {.alignX = pdf::Align::start});
  auto right = theme.text(
      QStringLiteral("Page ") + QString::number(pageNumber) + QStringLiteral(" of ") + QString::number(totalPages),
      11.8, c.continuationPage, true);
  return pdf::container(pdf::row({pdf::flex(left), pdf::gap(10), right},
                                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                        band(6, pdf::Edges::symmetric(14, 7), c.continuationFill, c.continuationBorder, 1.3));
}
