#include "free_exam/free_exam_pdf_builder.h"

#include "free_exam/free_exam_pdf_build.h"
#include "platform/core/image_codec.h"
#include "platform/pdf/arabic_script.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"

using namespace free_exam_pdf;

namespace {

const pdf::Edges kMargins{26, 22, 26, 24};

pdf::BoxPtr rule(qreal height, const QColor &color) {
  pdf::ContainerStyle style;
  style.fill = color;
  style.height = height;
  return pdf::container(nullptr, style);
}

}  // namespace

std::optional<QImage> free_exam_pdf::decodeBase64Image(const QString &base64) {
  if (base64.isEmpty()) return std::nullopt;
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return std::nullopt;
  QImage image = ImageCodec::decode(decoded.decoded);
  if (image.isNull()) return std::nullopt;
  return image;
}

FreeExamPdfBuild::FreeExamPdfBuild(const FreeExamProject &p, PdfFontSet f)
    : project(p),
      fonts(std::move(f)),
      theme(p.colorTheme),
      primary(FreeExamColorThemeX::pdfPrimary(p.colorTheme)),
      soft(FreeExamColorThemeX::pdfSoftBg(p.colorTheme)),
      eco(FreeExamColorThemeX::isEcoBw(p.colorTheme)),
      scale(p.fontScale) {
  if (p.showLogo && p.logoBase64) logo = decodeBase64Image(*p.logoBase64);
}

pdf::TextStyle FreeExamPdfBuild::arStyle(qreal size, bool bold, const QColor &color) const {
  return SharedPdfFonts::arStyle(fonts, bold, color, size * scale);
}

pdf::TextStyle FreeExamPdfBuild::enStyle(qreal size, bool bold, const QColor &color) const {
  return SharedPdfFonts::enStyle(fonts, color, size * scale, bold);
}

std::shared_ptr<pdf::RichText> FreeExamPdfBuild::smartText(const QString &text, qreal size, bool bold,
                                                           const QColor &color) const {
  const bool arabic = pdf::containsArabicScript(text);
  pdf::ParagraphOptions options;
  options.direction = arabic ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight;
  options.align = arabic ? pdf::TextAlign::right : pdf::TextAlign::left;
  return pdf::text(text, arabic ? arStyle(size, bold, color) : enStyle(size, bold, color), options);
}

pdf::BoxPtr FreeExamPdfBuild::buildPageHeader(int pageNumber, int pageCount) const {
  auto strip = pdf::row(
      {pdf::flex(smartText(project.gradeTitle + QStringLiteral(u" \u2014 ") + project.unitTitle, 8.8, true, primary)),
       pdf::gap(8), smartText(QStringLiteral("Page %1 / %2").arg(pageNumber).arg(pageCount), 8.8, false, grey61)},
      {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});
  return pdf::column({strip, pdf::gap(0, 4), rule(1, primary), pdf::gap(0, 8)});
}

pdf::BoxPtr FreeExamPdfBuild::buildFirstPageHeader(int) const {
  const FreeExamProject &p = project;
  QList<pdf::BoxPtr> row;
  if (logo) {
    pdf::ContainerStyle frame;
    frame.width = 46;
    frame.height = 46;
    frame.padding = pdf::Edges::all(2);
    frame.fill = QColor(Qt::white);
    frame.border = pdf::Border::all({.width = 1, .color = greyE0});
    frame.radius = pdf::Corners::all(6);
    frame.alignX = pdf::Align::center;
    frame.alignY = pdf::Align::center;
    row << pdf::container(pdf::image(*logo, {.width = 42, .height = 42, .fit = pdf::ImageFit::contain}), frame)
        << pdf::gap(10);
  }
  QList<pdf::BoxPtr> titles;
  if (p.showSchoolName && !p.schoolOrCenterName.trimmed().isEmpty())
    titles << smartText(p.schoolOrCenterName.trimmed(), 9.5, true, eco ? primary : QColor(0xFF, 0xEC, 0xB3));
  titles << smartText(p.examTitle, 13.5, true, eco ? primary : QColor(Qt::white)) << pdf::gap(0, 2)
         << smartText(
                p.gradeTitle + QStringLiteral("  \u2022  ") + p.unitTitle + QStringLiteral("  \u2022  ") + p.termTitle,
                9.2, false, eco ? grey42 : QColor(Qt::white));
  row << pdf::flex(pdf::column(titles));

  QList<pdf::BoxPtr> side;
  if (!p.modelLetter.trimmed().isEmpty()) {
    pdf::ContainerStyle badge;
    badge.padding = {7, 2, 7, 2};
    badge.border = pdf::Border::all({.width = 1, .color = primary});
    badge.radius = pdf::Corners::all(4);
    badge.fill = eco ? QColor(Qt::white) : QColor(0xFF, 0xC1, 0x07);
    side << pdf::container(smartText(p.modelLetter.trimmed(), 8.5, true, Qt::black), badge) << pdf::gap(0, 3);
  }
  if (p.showMarks)
    side << smartText(QStringLiteral("Total: %1 Marks").arg(p.totalMarks()), 10, true,
                      eco ? primary : QColor(Qt::white));
  if (!p.timeAllowed.trimmed().isEmpty())
    side << smartText(QStringLiteral("Time: ") + p.timeAllowed, 8.8, false, eco ? grey61 : greyEE);
  if (!side.isEmpty()) row << pdf::gap(8) << pdf::column(side, {.cross = pdf::Align::end});

  pdf::ContainerStyle box;
  box.fill = eco ? QColor(Qt::white) : primary;
  box.border = pdf::Border::all({.width = 1.5, .color = primary});
  box.radius = pdf::Corners::all(6);
  box.padding = pdf::Edges::all(10);
  QList<pdf::BoxPtr> header{pdf::container(pdf::row(row, {.cross = pdf::Align::center}), box)};

  if (p.showStudentInfoBox) {
    QList<pdf::BoxPtr> fields{smartText(QStringLiteral("Student Name: ") + QString(45, QLatin1Char('.')), 9.2),
                              smartText(QStringLiteral("Class: ") + QString(14, QLatin1Char('.')), 9.2)};
    if (p.showTeacher && !p.teacherName.trimmed().isEmpty())
      fields << smartText(p.teacherName.trimmed(), 9.2, true, primary);
    pdf::ContainerStyle student;
    student.padding = {8, 5, 8, 5};
    student.fill = soft;
    student.border = pdf::Border::all({.width = 0.7, .color = eco ? QColor(Qt::black) : greyBD});
    student.radius = pdf::Corners::all(4);
    header << pdf::gap(0, 6)
           << pdf::container(pdf::row(fields, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                             student);
  }
  header << pdf::gap(0, 8);
  return pdf::column(header);
}

pdf::BoxPtr FreeExamPdfBuild::buildPageFooter(int pageNumber, int pageCount) const {
  const FreeExamProject &p = project;
  QString message = p.footerMessage.trimmed();
  if (message.isEmpty() && p.showTeacher) message = p.teacherName.trimmed();
  QList<pdf::BoxPtr> texts{smartText(message, 8.5, false, grey61)};
  if (p.showTeacher && !p.teacherPhone.trimmed().isEmpty())
    texts << smartText(QStringLiteral("Tel: ") + p.teacherPhone.trimmed(), 8.5, true, primary);
  texts << smartText(QStringLiteral("%1 / %2").arg(pageNumber).arg(pageCount), 8.5, false, grey61);
  return pdf::column({pdf::gap(0, 6), rule(1, greyBD), pdf::gap(0, 4),
                      pdf::row(texts, {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center})});
}

PdfFontSet FreeExamPdfBuilder::resolveFonts(FreeExamFontStyle style, const PdfFontFaces &faces) {
  const PdfFont t = faces.tahomaRegular ? *faces.tahomaRegular
                    : faces.cairo       ? *faces.cairo
                                        : SharedPdfFonts::builtinSans(false);
  const PdfFont tb = faces.tahomaBold ? *faces.tahomaBold
                     : faces.cairo    ? *faces.cairo
                                      : SharedPdfFonts::builtinSans(true);
  const auto cairoOr = [&](const PdfFont &fallback) { return faces.cairo ? *faces.cairo : fallback; };
  switch (style) {
    case FreeExamFontStyle::tahomaClassic:
      return {tb, t, tb, t};
    case FreeExamFontStyle::cairoModern:
      return {cairoOr(tb), cairoOr(t), cairoOr(tb), cairoOr(t)};
    case FreeExamFontStyle::academicSerif:
      return {tb, t, SharedPdfFonts::builtinSerif(true), SharedPdfFonts::builtinSerif(false)};
    case FreeExamFontStyle::cleanSans:
      return {tb, cairoOr(t), SharedPdfFonts::builtinSans(true), SharedPdfFonts::builtinSans(false)};
  }
  return {tb, t, tb, t};
}

std::unique_ptr<pdf::Document> FreeExamPdfBuilder::buildDocument(const FreeExamProject &project, FreeExamPdfMode mode,
                                                                 const PdfFontFaces &faces) {
  auto build = std::make_shared<const FreeExamPdfBuild>(project, resolveFonts(project.fontStyle, faces));
  auto document = std::make_unique<pdf::Document>(pdf::PageFormat::a4Portrait(), kMargins);
  document->setInfo({project.examTitle, project.teacherName, QStringLiteral("Tarnavelo")});
  const auto footer = [build](int n, int m) { return build->buildPageFooter(n, m); };
  if (mode != FreeExamPdfMode::answerKeyOnly) {
    pdf::PageSequence exam;
    exam.margins = kMargins;
    exam.header = [build](int n, int m) { return build->buildPageHeader(n, m); };
    exam.firstHeader = [build](int, int m) { return build->buildFirstPageHeader(m); };
    exam.footer = footer;
    exam.content = build->buildQuestionWidgets();
    document->addSequence(std::move(exam));
  }
  if (mode != FreeExamPdfMode::examOnly) {
    pdf::PageSequence key;
    key.margins = kMargins;
    key.footer = footer;
    key.content = build->buildAnswerKeyWidgets();
    document->addSequence(std::move(key));
  }
  return document;
}

QCoro::Task<QByteArray> FreeExamPdfBuilder::buildPdfBytes(FreeExamProject project, FreeExamPdfMode mode,
                                                          std::shared_ptr<WorkProgress> progress) {
  const PdfFontFaces faces = co_await SharedPdfFonts::loadFaces();
  co_return co_await pdf::bytesOffThread(
      [project = std::move(project), mode, faces] { return buildDocument(project, mode, faces)->toPdf(); },
      std::move(progress));
}
