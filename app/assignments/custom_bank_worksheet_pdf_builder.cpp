#include "assignments/custom_bank_worksheet_pdf_builder.h"

#include <utility>

#include "assignments/assignments_log.h"
#include "platform/core/arabic_count.h"
#include "platform/core/log.h"

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_text.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/shared_pdf_fonts.h"

const QString CustomBankWorksheetPdfBuilder::fileName = QStringLiteral("My_Custom_Bank_Worksheet.pdf");

namespace {
using pdf::BoxPtr;

const QColor kBankPrimary(0x0B2C59);
const QColor kBankLight(0xF8FAFC);
const QColor kBankAmber(0xFFE082);
const QColor kBankFooter(0x616161);
const QColor kBankLine(0x757575);
const QColor kBankNotes(0x424242);
const QColor kBankFooterRule(0xBDBDBD);
const QColor kBankRowRule(0xE0E0E0);
constexpr int kBankPrintedOptions = 4;
constexpr int kBankLineDots = 85;

class BankWorksheet {
 public:
  BankWorksheet(QList<CustomTeacherQuestion> questions, QString teacher, QString title, PdfFontSet fonts)
      : questions_(std::move(questions)),
        teacher_(std::move(teacher)),
        title_(std::move(title)),
        fonts_(std::move(fonts)) {}

  pdf::Document document() const {
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {26, 22, 26, 24});
    doc.setInfo({SharedPdfFonts::clean(title_), SharedPdfFonts::clean(teacher_), QStringLiteral("Tarnavelo")});
    const PdfFontSet fonts = fonts_;
    const QString title = title_;
    doc.setHeader([fonts, title](int page, int count) -> BoxPtr {
      if (page == 1) return nullptr;
      return SharedPdfFonts::runningHeader(fonts, page, count, kBankPrimary, title);
    });
    const QString teacher = teacher_;
    doc.setFooter([fonts, teacher](int page, int count) {
      pdf::ContainerStyle rule;
      rule.border.top = {.width = 0.6, .color = kBankFooterRule};
      rule.padding.top = 4;
      rule.margin.top = 6;
      return pdf::container(pdf::row({SharedPdfFonts::smartText(fonts, teacher, 8.8, std::nullopt, false, kBankFooter),
                                      pdf::text(QStringLiteral("Page %1 / %2").arg(page).arg(count),
                                                SharedPdfFonts::enStyle(fonts, kBankFooter, 8.8))},
                                     {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                            rule);
    });
    doc.add(banner());
    doc.add(pdf::gap(0, 10));
    for (int i = 0; i < questions_.size(); ++i) doc.add(question(i + 1, questions_[i]));
    if (!questions_.isEmpty()) {
      doc.add(SharedPdfFonts::sectionAccentBar(fonts_, kBankPrimary, kBankLight, QStringLiteral(u"نموذج الإجابة"),
                                               QStringLiteral("Model Answer Key")));
      for (int i = 0; i < questions_.size(); ++i) doc.add(answerRow(i + 1, questions_[i]));
    }
    return doc;
  }

 private:
  BoxPtr smart(const QString &text, qreal size, const QColor &color = Qt::black, bool bold = false,
               std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(fonts_, text, size, align, bold, color);
  }

  BoxPtr banner() const {
    pdf::ContainerStyle box;
    box.fill = kBankPrimary;
    box.border = pdf::Border::all({.width = 1.4, .color = kBankPrimary});
    box.radius = pdf::Corners::all(6);
    box.padding = pdf::Edges::all(10);
    return pdf::container(pdf::row({pdf::flex(smart(teacher_, 10, kBankAmber, true)), pdf::gap(10),
                                    pdf::flex(smart(title_, 12.8, Qt::white, true), 2)},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                          box);
  }

  BoxPtr question(int number, const CustomTeacherQuestion &q) const {
    QList<BoxPtr> parts{smart(QString::number(number) + QStringLiteral(". ") + q.prompt, 9.8)};
    QStringList options;
    for (const QString &option : q.options)
      if (!option.trimmed().isEmpty()) options << option;
    if (!options.isEmpty()) {
      static const QStringList letters{QStringLiteral("a) "), QStringLiteral("b) "), QStringLiteral("c) "),
                                       QStringLiteral("d) ")};
      QList<BoxPtr> choices;
      for (int k = 0; k < options.size() && k < kBankPrintedOptions; ++k)
        choices << smart(letters[k] + options[k], 9.4);
      pdf::Edges indent;
      indent.left = 14;
      indent.top = 2.5;
      parts << pdf::padded(pdf::wrap(choices, {.spacing = 16, .runSpacing = 2.5}), indent);
    } else {
      pdf::Edges indent;
      indent.left = 14;
      indent.top = 5;
      parts << pdf::padded(
          pdf::text(QString(kBankLineDots, QLatin1Char('.')), SharedPdfFonts::enStyle(fonts_, kBankLine, 9.2)), indent);
    }
    pdf::Edges below;
    below.bottom = 7;
    return pdf::padded(pdf::column(parts, {.cross = pdf::Align::start}), below);
  }

  BoxPtr answerRow(int number, const CustomTeacherQuestion &q) const {
    const BoxPtr answer = smart(QString::number(number) + QStringLiteral(") ") + q.answer, 9.3, kBankPrimary, true);
    const QString notes = q.notesAr.trimmed();
    const BoxPtr content = notes.isEmpty()
                               ? answer
                               : pdf::row({pdf::flex(answer, 4), pdf::gap(10),
                                           pdf::flex(smart(notes, 9.1, kBankNotes, false, pdf::TextAlign::right), 6)},
                                          {.cross = pdf::Align::start});
    pdf::ContainerStyle row;
    row.padding = pdf::Edges::symmetric(4, 3);
    row.border.bottom = {.width = 0.4, .color = kBankRowRule};
    return pdf::container(content, row);
  }

  QList<CustomTeacherQuestion> questions_;
  QString teacher_;
  QString title_;
  PdfFontSet fonts_;
};
QByteArray bankWorksheetBytes(QList<CustomTeacherQuestion> questions, QString teacherName, QString title,
                              const PdfFontSet &fonts) {
  const BankWorksheet sheet(std::move(questions), std::move(teacherName), std::move(title), fonts);
  pdf::Document doc = sheet.document();
  return doc.toPdf();
}

}  // namespace

QString CustomBankWorksheetPdfBuilder::worksheetTitle(int questionCount) {
  return QStringLiteral(u"ورقة عمل من بنك أسئلة المعلم (") + arabicCount(questionCount, arabic_nouns::question) + u')';
}

QCoro::Task<QByteArray> CustomBankWorksheetPdfBuilder::buildPdfBytes(QList<CustomTeacherQuestion> questions,
                                                                     QString teacherName, QString title) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  // A bank of a thousand questions is many pages: they are laid out on a worker thread, so the
  // window keeps answering.
  try {
    co_return co_await pdf::bytesOffThread(
        [questions = std::move(questions), teacherName = std::move(teacherName), title = std::move(title), fonts] {
          return bankWorksheetBytes(questions, teacherName, title, fonts);
        },
        {});
  } catch (...) {
    // Any failure of the layout: logged, and the caller gets no PDF (and says so).
    qCWarning(lcAssignments).noquote() << "CustomBankWorksheetPdfBuilder.buildPdfBytes error:"
                                       << logging::describe(std::current_exception());
  }
  co_return QByteArray();
}
