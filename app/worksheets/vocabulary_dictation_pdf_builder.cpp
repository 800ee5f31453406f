#include "worksheets/vocabulary_dictation_pdf_builder.h"

#include <utility>

#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/core/random.h"
#include "worksheets/worksheet_pdf_text.h"

namespace {

using pdf::BoxPtr;

const QColor kPrimary(0x0B2C59);
const QColor kSoft(0xF8FAFC);
const QColor kRule(0xBDBDBD);
const QColor kSecondary(0x616161);
const QColor kDots(0x757575);
const QColor kUnitLine(0xFFECB3);
const QColor kCountLine(0xFFE082);
constexpr std::uint64_t kModelBSeed = 42;
const QString kAnswerDots(31, QLatin1Char('.'));

class DictationSheet {
 public:
  DictationSheet(DictationSheetConfig config, PdfFontSet fonts) : c_(std::move(config)) {
    text_.fonts = std::move(fonts);
    letter_ = c_.modelLetter.toUpper();
    words_ = VocabularyDictationPdfBuilder::orderedWords(c_);
  }

  static pdf::Document document(const std::shared_ptr<const DictationSheet> &self) {
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {26, 22, 26, 24});
    doc.setInfo({SharedPdfFonts::clean(self->c_.unitTitle) + QStringLiteral(" - Dictation Sheet"),
                 SharedPdfFonts::clean(self->c_.teacherName), QStringLiteral("Tarnavelo")});
    doc.setHeader(
        [self](int page, int count) { return page == 1 ? self->firstHeader() : self->runningHeader(page, count); });
    doc.setFooter([self](int page, int count) { return self->footer(page, count); });
    for (const BoxPtr &part : self->body()) doc.add(part);
    return doc;
  }

 private:
  int count() const { return static_cast<int>(words_.size()); }

  BoxPtr firstHeader() const {
    const BoxPtr left = pdf::column(
        {text_.english(QStringLiteral("Vocabulary Dictation Quiz (Model %1)").arg(letter_), 12.2, Qt::white, true),
         pdf::gap(0, 2), text_.smart(c_.unitTitle, 9.5, kUnitLine, false, pdf::TextAlign::left)});
    const BoxPtr right =
        pdf::column({SharedPdfFonts::rtlLabelLtrValue(text_.fonts, QStringLiteral(u"ورقة تسميع الكلمات"), Qt::white,
                                                      kCountLine, QStringLiteral("(%1)").arg(count()), 11),
                     text_.smart(c_.gradeTitle + QString::fromUtf8(" • ") + c_.teacherName, 9.2, kCountLine, false,
                                 pdf::TextAlign::right)},
                    {.cross = pdf::Align::end});
    pdf::ContainerStyle block;
    block.fill = kPrimary;
    block.border = pdf::Border::all({.width = 1.4, .color = kPrimary});
    block.radius = pdf::Corners::all(6);
    block.padding = pdf::Edges::all(10);
    pdf::ContainerStyle student;
    student.fill = kSoft;
    student.border = pdf::Border::all({.width = 0.7, .color = kRule});
    student.radius = pdf::Corners::all(4);
    student.padding = pdf::Edges::symmetric(10, 6);
    student.margin.top = 6;
    return pdf::column(
        {pdf::container(
             pdf::row({pdf::flex(left, 5), pdf::gap(10), pdf::flex(right, 4)}, {.cross = pdf::Align::center}), block),
         pdf::container(pdf::row({text_.english(QStringLiteral("Mark: ....... / %1").arg(count()), 9.5, kPrimary, true),
                                  text_.smart(QStringLiteral(u"المجموعة: ................"), 9.4),
                                  text_.smart(QStringLiteral(u"اسم الطالب: ...................................."), 9.4,
                                              Qt::black, true)},
                                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                        student),
         pdf::gap(0, 8)});
  }

  BoxPtr runningHeader(int page, int pages) const {
    return SharedPdfFonts::runningHeader(text_.fonts, page, pages, kPrimary,
                                         c_.unitTitle + QString::fromUtf8(" — Dictation (Model %1)").arg(letter_));
  }

  BoxPtr footer(int page, int pages) const {
    pdf::ContainerStyle rule;
    rule.border.top = {.width = 0.6, .color = kRule};
    rule.padding.top = 4;
    rule.margin.top = 6;
    return pdf::container(
        pdf::row({text_.smart(c_.teacherName, 8.8, kSecondary),
                  text_.english(QString::fromUtf8("Model %1 • Page %2 / %3").arg(letter_).arg(page).arg(pages), 8.8,
                                kSecondary)},
                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
        rule);
  }

  BoxPtr cell(int number, const RevisionVocabRow &row) const {
    const QString word = SharedPdfFonts::clean(row.word);
    const QString pos = SharedPdfFonts::clean(row.partOfSpeech);
    const QString meaning = SharedPdfFonts::clean(row.meaningAr);
    BoxPtr prompt;
    if (!c_.arabicToEnglish) {
      prompt = text_.english(pos.isEmpty() ? word : word + QStringLiteral(" (") + pos + QStringLiteral(")"), 9.6,
                             Qt::black, true, pdf::TextAlign::left);
    } else {
      QList<BoxPtr> parts;
      if (!pos.isEmpty())
        parts << text_.english(QStringLiteral("(") + pos + QStringLiteral(")"), 8.8, kSecondary) << pdf::gap(4);
      parts << pdf::flex(text_.arabic(meaning, 9.5, Qt::black, true));
      prompt = pdf::row(parts, {.main = pdf::MainAlign::end, .cross = pdf::Align::end});
    }
    return pdf::padded(
        pdf::row({text_.english(QString::number(number) + QLatin1Char('.'), 9.4, kPrimary, true), pdf::gap(5),
                  pdf::flex(text_.english(kAnswerDots, 9, kDots)), pdf::gap(6), pdf::flex(prompt)},
                 {.cross = pdf::Align::end}),
        pdf::Edges::symmetric(7, 6.5));
  }

  QList<BoxPtr> body() const {
    const bool reverse = c_.arabicToEnglish;
    QList<BoxPtr> parts = {
        SharedPdfFonts::sectionAccentBar(text_.fonts, kPrimary, kSoft,
                                         reverse ? QStringLiteral(u"اكتب الكلمة بالإنجليزية أمام كل معنى")
                                                 : QStringLiteral(u"اكتب المعنى بالعربية أمام كل كلمة"),
                                         reverse ? QStringLiteral("Write the English word for each meaning")
                                                 : QStringLiteral("Write the Arabic meaning for each word"))};
    if (words_.isEmpty()) return parts;
    QList<pdf::Table::Cells> rows;
    for (int k = 0; 2 * k < count(); ++k) {
      rows << pdf::Table::Cells{cell(2 * k + 1, words_[2 * k]),
                                2 * k + 1 < count() ? cell(2 * k + 2, words_[2 * k + 1]) : nullptr};
    }
    parts << pdf::table(
        rows,
        {.columns = {{1}, {1}}, .borderWidth = 0.6, .borderColor = kRule, .cellPadding = {}, .rowFill = [](int row) {
           return row % 2 == 1 ? std::optional<QColor>(kSoft) : std::nullopt;
         }});
    if (!c_.includeAnswerKey) return parts;
    parts << SharedPdfFonts::sectionAccentBar(text_.fonts, kPrimary, kSoft,
                                              QStringLiteral(u"نموذج الإجابة السريع للمعلم"),
                                              QStringLiteral("Model Answer Key (Model %1)").arg(letter_));
    QList<BoxPtr> entries;
    for (int n = 1; n <= count(); ++n) {
      const RevisionVocabRow &row = words_[n - 1];
      entries << pdf::row({text_.english(QString::number(n) + QStringLiteral(") ") + SharedPdfFonts::clean(row.word),
                                         9.2, kPrimary, true),
                           pdf::gap(3), text_.english(QStringLiteral("="), 9, kSecondary), pdf::gap(3),
                           text_.smart(row.meaningAr, 9.2)},
                          {.cross = pdf::Align::center});
    }
    parts << pdf::padded(pdf::wrap(entries, {.spacing = 14, .runSpacing = 5}), pdf::Edges::symmetric(4, 2));
    return parts;
  }

  DictationSheetConfig c_;
  WorksheetPdfText text_;
  QString letter_;
  QList<RevisionVocabRow> words_;
};

}  // namespace

QList<RevisionVocabRow> VocabularyDictationPdfBuilder::orderedWords(const DictationSheetConfig &config) {
  QList<RevisionVocabRow> words = config.words;
  if (config.modelLetter.toUpper() == QLatin1String("B") && words.size() >= 2) SeededRandom(kModelBSeed).shuffle(words);
  return words;
}

QCoro::Task<QByteArray> VocabularyDictationPdfBuilder::buildPdfBytes(DictationSheetConfig config) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  auto sheet = std::make_shared<const DictationSheet>(std::move(config), fonts);
  // A long word list runs over pages: laid out and written off the window's thread.
  co_return co_await pdf::bytesOffThread(
      [sheet] {
        pdf::Document doc = DictationSheet::document(sheet);
        return doc.toPdf();
      },
      {});
}
