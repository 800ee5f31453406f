#include "worksheets/unit_revision_pdf_builder.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/arabic_script.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_wrap.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "worksheets/worksheet_pdf_text.h"

namespace {

using pdf::BoxPtr;

const QColor kDarkGrey(0x424242);
const QColor kMidGrey(0x616161);
const QColor kRuleGrey(0xBDBDBD);
const QColor kLightRule(0xE0E0E0);
const QColor kHeaderGrey(0xEEEEEE);
const QColor kNearBlack(0x212121);
const QColor kStripe(0xF8FAFC);
const QColor kTrapTitle(0x92400E);
const QColor kTrapFill(0xFFFBEB);
const QColor kTrapBar(0xD97706);
const QColor kGradeLine(0xFFECB3);
const QColor kTeacherLine(0xFFE082);
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

constexpr qreal kWatermarkTurn = 0.55;  // radians, counter-clockwise
const QString kLetters = QStringLiteral("abcde");

bool hasLatinLetter(const QString &text) {
  static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  return text.contains(latin);
}

BoxPtr spread(QList<BoxPtr> children, pdf::Align cross = pdf::Align::center) {
  return pdf::row(std::move(children), {.main = pdf::MainAlign::spaceBetween, .cross = cross});
}

BoxPtr spaced(BoxPtr child, qreal above, qreal below = 0) {
  return pdf::padded(std::move(child), {0, above, 0, below});
}

// Everything one document needs to know while its boxes are built.
class SheetPainter {
 public:
  SheetPainter(const UnitRevisionSheetModel &sheet, const PdfFontSet &fonts) : s_(sheet) {
    text_.fonts = fonts;
    text_.scale =
        std::clamp(sheet.fontScale, UnitRevisionPdfBuilder::minFontScale, UnitRevisionPdfBuilder::maxFontScale);
    primary_ = RevisionSheetThemeX::pdfPrimary(sheet.theme);
    accent_ = RevisionSheetThemeX::pdfAccent(sheet.theme);
    soft_ = RevisionSheetThemeX::pdfSoftBg(sheet.theme);
    ink_ = sheet.theme == RevisionSheetTheme::inkSaverBw;
    compact_ = sheet.layoutMode == RevisionSheetLayoutMode::compactCapsule;
    for (const RevisionVocabRow &row : sheet.vocabRows)
      if (row.selected) words_ << row;
    for (const RevisionMcqDrill &drill : sheet.drills)
      if (drill.selected) drills_ << drill;
    for (const RevisionGrammarPoint &point : sheet.grammarPoints) (point.isTrap ? traps_ : grammar_) << point;
  }

  // The page decorations are built when the pages are laid out, after this returns: they keep
  // the painter alive.
  static pdf::Document document(const std::shared_ptr<const SheetPainter> &self) {
    const UnitRevisionSheetModel &s = self->s_;
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {26, 22, 26, 24});
    doc.setInfo({s.unitTitle + QStringLiteral(" - Unit Revision Capsule"),
                 UnitRevisionPdfBuilder::cleanText(s.teacherName), QStringLiteral("Tarnavelo")});
    doc.setHeader([self](int page, int count) {
      return page == 1 ? self->firstPageHeader() : self->laterPageHeader(page, count);
    });
    doc.setFooter([self](int page, int count) { return self->footer(page, count); });
    if (s.includeWatermark && !s.teacherName.trimmed().isEmpty())
      doc.setBackground([self](int, int) { return self->watermark(); });
    for (const BoxPtr &section : {self->vocabularySection(), self->grammarSection(), self->trapsSection(),
                                  self->storySection(), self->drillsSection()})
      if (section) doc.add(section);
    return doc;
  }

 private:
  QColor onInk(const QColor &coloured, const QColor &inkSaver) const { return ink_ ? inkSaver : coloured; }

  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color = kBlack, bool bold = false,
                                       std::optional<pdf::TextAlign> align = std::nullopt) const {
    return text_.smart(text, size, color, bold, align);
  }

  // A heading that holds both scripts is split, English at the left and Arabic at the right,
  // when it reads "English: Arabic" (either way round) or "Arabic (English)".
  BoxPtr separatedHeading(const QString &raw, const QColor &color, qreal size) const {
    const QString text = UnitRevisionPdfBuilder::cleanText(raw);
    if (pdf::containsArabicScript(text) && hasLatinLetter(text)) {
      std::optional<std::pair<QString, QString>> parts;  // English, Arabic
      const qsizetype colon = text.indexOf(QLatin1Char(':'));
      if (colon > 0 && colon < text.size() - 1) {
        const QString left = text.left(colon).trimmed();
        const QString right = text.mid(colon + 1).trimmed();
        const bool leftArabic = pdf::containsArabicScript(left);
        if (leftArabic != pdf::containsArabicScript(right))
          parts = leftArabic ? std::pair{right, left} : std::pair{left, right};
      } else {
        static const QRegularExpression bracketed(QStringLiteral("^([^(]+)\\(([^)]+)\\)\\s*$"));
        const auto m = bracketed.match(text);
        if (m.hasMatch() && pdf::containsArabicScript(m.captured(1).trimmed()) &&
            !pdf::containsArabicScript(m.captured(2).trimmed()))
          parts = std::pair{m.captured(2).trimmed(), m.captured(1).trimmed()};
      }
      if (parts) {
        return spread({pdf::flex(text_.english(parts->first, size, color, true)), pdf::gap(8),
                       text_.arabic(parts->second, size, color, true)});
      }
    }
    return smart(text, size, color, true);
  }

  BoxPtr sectionHeader(const QString &arabicTitle, const QString &englishTitle) const {
    pdf::ContainerStyle bar;
    bar.fill = onInk(soft_, kWhite);
    bar.border.left = {.width = 3, .color = primary_};
    bar.border.bottom = {.width = 0.5, .color = onInk(kLightRule, kBlack)};
    bar.padding = pdf::Edges::symmetric(8, 5);
    bar.margin = {0, 10, 0, 6};
    return pdf::container(spread({text_.english(englishTitle, 10.4, primary_, true), pdf::gap(8),
                                  text_.arabic(arabicTitle, 10.2, primary_, true)}),
                          bar);
  }

  BoxPtr firstPageHeader() const {
    const QColor onBand = onInk(kWhite, primary_);
    QList<BoxPtr> left = {text_.english(s_.unitTitle, 13, onBand, true)};
    if (!s_.unitTitleAr.isEmpty())
      left << spaced(smart(s_.unitTitleAr, 9.4, onInk(kHeaderGrey, kDarkGrey), false, pdf::TextAlign::left), 2);
    left << pdf::gap(0, 2) << smart(s_.gradeTitle, 9.2, onInk(kGradeLine, kDarkGrey), true, pdf::TextAlign::left);
    QList<BoxPtr> right = {smart(UnitRevisionPdfBuilder::sheetTitle(s_), 11.2, onBand, true, pdf::TextAlign::right),
                           pdf::gap(0, 2),
                           smart(s_.teacherName, 9.6, onInk(kTeacherLine, kBlack), true, pdf::TextAlign::right)};
    if (!s_.teacherSubtitle.trimmed().isEmpty())
      right << smart(s_.teacherSubtitle.trimmed(), 8.8, onInk(kHeaderGrey, kMidGrey), false, pdf::TextAlign::right);
    pdf::ContainerStyle band;
    band.fill = onInk(primary_, kWhite);
    band.border = pdf::Border::all({.width = 1.4, .color = primary_});
    band.radius = pdf::Corners::all(6);
    band.padding = pdf::Edges::all(10);
    QList<BoxPtr> header = {
        pdf::container(pdf::row({pdf::flex(pdf::column(left), 5), pdf::gap(10), pdf::flex(pdf::column(right), 4)},
                                {.cross = pdf::Align::start}),
                       band)};
    if (s_.includeStudentBar) {
      pdf::ContainerStyle bar;
      bar.fill = onInk(soft_, kWhite);
      bar.border = pdf::Border::all({.width = 0.7, .color = onInk(kRuleGrey, kBlack)});
      bar.radius = pdf::Corners::all(4);
      bar.padding = pdf::Edges::symmetric(10, 5.5);
      bar.margin.top = 6;
      header << pdf::container(
          spread({text_.english(QStringLiteral("Score: ....... / ") + QString::number(drills_.size()), 9.3, primary_,
                                true),
                  smart(QStringLiteral(u"المجموعة / الفصل: ................."), 9.3),
                  smart(QStringLiteral(u"اسم الطالب: .................................."), 9.3, kBlack, true)}),
          bar);
    }
    header << pdf::gap(0, 6);
    return pdf::column(header);
  }

  BoxPtr pageCounter(int page, int count) const {
    return text_.english(QStringLiteral("Page %1 / %2").arg(page).arg(count), 8.8, kMidGrey);
  }

  BoxPtr laterPageHeader(int page, int count) const {
    pdf::ContainerStyle line;
    line.border.bottom = {.width = 1, .color = primary_};
    line.padding.bottom = 4;
    line.margin.bottom = 8;
    return pdf::container(
        pdf::row({pdf::flex(text_.english(s_.unitTitle, 9, primary_, true)), pdf::gap(8), pageCounter(page, count)},
                 {.cross = pdf::Align::center}),
        line);
  }

  BoxPtr footer(int page, int count) const {
    QList<BoxPtr> items = {smart(s_.teacherName, 8.8, kMidGrey)};
    if (!s_.teacherPhone.trimmed().isEmpty())
      items << text_.english(QStringLiteral("Tel: ") + UnitRevisionPdfBuilder::cleanText(s_.teacherPhone), 8.8,
                             primary_, true);
    else if (!s_.customFooterNote.trimmed().isEmpty())
      items << smart(s_.customFooterNote.trimmed(), 8.8, kMidGrey);
    items << pageCounter(page, count);
    pdf::ContainerStyle rule;
    rule.border.top = {.width = 0.6, .color = kRuleGrey};
    rule.margin.top = 6;
    rule.padding.top = 4;
    return pdf::container(spread(items), rule);
  }

  BoxPtr watermark() const {
    pdf::ContainerStyle page;
    page.alignX = pdf::Align::center;
    page.alignY = pdf::Align::center;
    const qreal size = 46;
    auto name = smart(s_.teacherName, size, primary_, true, pdf::TextAlign::center);
    return pdf::container(pdf::opacity(pdf::rotated(name, -kWatermarkTurn), 0.06), page);
  }

  static QString wordWithPos(const RevisionVocabRow &row) {
    const QString word = UnitRevisionPdfBuilder::cleanText(row.word);
    const QString pos = UnitRevisionPdfBuilder::cleanText(row.partOfSpeech);
    return pos.isEmpty() ? word : word + QStringLiteral(" (") + pos + QStringLiteral(")");
  }

  std::function<std::optional<QColor>(int)> stripes() const {
    if (ink_) return {};
    return [](int bodyRow) { return bodyRow % 2 == 1 ? std::optional<QColor>(kStripe) : std::nullopt; };
  }

  BoxPtr compactCell(const RevisionVocabRow &row) const {
    return pdf::row({pdf::flex(text_.english(wordWithPos(row), 9.4, primary_, true)), pdf::gap(4),
                     pdf::flex(text_.arabic(row.meaningAr, 9.2, kNearBlack))},
                    {.cross = pdf::Align::center});
  }

  BoxPtr headerCell(const QString &label) const {
    return pdf::padded(text_.english(label, 9.4, onInk(kWhite, kBlack), true), pdf::Edges::all(6));
  }

  BoxPtr vocabularySection() const {
    if (!s_.includeVocab || words_.isEmpty()) return nullptr;
    QList<BoxPtr> parts = {
        sectionHeader(QStringLiteral(u"أهم مفردات الوحدة"), QStringLiteral("1. Key Vocabulary Capsule"))};
    if (compact_) {
      const QList<RevisionVocabRow> shown = words_.mid(0, UnitRevisionPdfBuilder::compactWords);
      QList<pdf::Table::Cells> rows;
      for (int i = 0; i < shown.size(); i += 2)
        rows << pdf::Table::Cells{compactCell(shown[i]), i + 1 < shown.size() ? compactCell(shown[i + 1]) : nullptr};
      parts << pdf::table(rows, {.columns = {{1}, {1}},
                                 .borderColor = kRuleGrey,
                                 .cellPadding = pdf::Edges::symmetric(6, 4.5),
                                 .rowFill = stripes()});
      return pdf::column(parts);
    }
    const bool notes = s_.includeSynonymsAntonyms;
    pdf::Table::Cells heading = {headerCell(QStringLiteral("Word & POS")), headerCell(QStringLiteral("Meaning (AR)"))};
    if (notes) heading << headerCell(QStringLiteral("Synonyms / Antonyms & Notes"));
    QList<pdf::Table::Cells> rows = {heading};
    for (const RevisionVocabRow &word : words_) {
      pdf::Table::Cells cells = {
          pdf::padded(text_.english(wordWithPos(word), 9.5, primary_, true), pdf::Edges::all(5.5)),
          pdf::padded(smart(word.meaningAr, 9.4), pdf::Edges::all(5.5))};
      if (notes) cells << pdf::padded(smart(notesOf(word), 9.0, kDarkGrey), pdf::Edges::all(5.5));
      rows << cells;
    }
    pdf::TableStyle style{
        .columns = notes ? QList<pdf::TableColumn>{{2.2}, {2.3}, {3.5}} : QList<pdf::TableColumn>{{1}, {1.4}},
        .headerRows = 1,
        .borderWidth = 0.6,
        .borderColor = kRuleGrey,
        .cellPadding = {},
        .headerFill = onInk(primary_, kHeaderGrey),
        .rowFill = stripes()};
    parts << pdf::table(rows, style);
    return pdf::column(parts);
  }

  static QString notesOf(const RevisionVocabRow &word) {
    QStringList lines;
    if (!word.synonyms.isEmpty()) lines << QStringLiteral("Syn: ") + word.synonyms.join(QStringLiteral(", "));
    if (!word.antonyms.isEmpty()) lines << QStringLiteral("Ant: ") + word.antonyms.join(QStringLiteral(", "));
    if (!word.collocations.isEmpty()) lines << QStringLiteral("Col: ") + word.collocations.join(QStringLiteral(", "));
    if (!word.example.isEmpty()) lines << QStringLiteral("Ex: ") + word.example;
    return lines.isEmpty() ? QStringLiteral("-") : lines.join(QLatin1Char('\n'));
  }

  BoxPtr grammarSection() const {
    if (!s_.includeGrammar || grammar_.isEmpty()) return nullptr;
    QList<BoxPtr> parts = {sectionHeader(QStringLiteral(u"ملخص قواعد الوحدة"), QStringLiteral("2. Grammar Capsule"))};
    for (const RevisionGrammarPoint &point : grammar_) {
      QList<BoxPtr> lines = {separatedHeading(point.title, primary_, 9.8)};
      if (point.explanation.trimmed() != point.title.trimmed()) lines << spaced(smart(point.explanation, 9.4), 2.5);
      const QString example = UnitRevisionPdfBuilder::cleanText(point.example);
      if (!example.isEmpty())
        lines << spaced(text_.english(QStringLiteral("Example: ") + example, 9.2, accent_, true), 2.5);
      pdf::ContainerStyle card;
      card.border.left = {.width = 2, .color = primary_};
      card.border.bottom = {.width = 0.5, .color = kLightRule};
      card.padding = {8, 5, 6, 5};
      card.margin.bottom = 5;
      parts << pdf::container(pdf::column(lines), card);
    }
    return pdf::column(parts);
  }

  BoxPtr trapsSection() const {
    if (!s_.includeExamTraps || (traps_.isEmpty() && s_.confusableNotes.isEmpty())) return nullptr;
    QList<BoxPtr> parts = {
        sectionHeader(QStringLiteral(u"فخاخ الامتحان والفروق اللغوية"), QStringLiteral("3. Exam Traps & Confusables"))};
    for (const QString &note : s_.confusableNotes)
      parts << pdf::padded(smart(QStringLiteral(u"• ") + note, 9.4), {4, 2, 4, 4});
    for (const RevisionGrammarPoint &trap : traps_) {
      QList<BoxPtr> lines = {separatedHeading(trap.title, onInk(kTrapTitle, kBlack), 9.6)};
      const QString example = UnitRevisionPdfBuilder::cleanText(trap.example);
      if (!example.isEmpty()) lines << spaced(text_.english(example, 9.4, kBlack, true), 2.5);
      if (!trap.explanation.trimmed().isEmpty()) lines << spaced(smart(trap.explanation, 9.2, kDarkGrey), 2);
      pdf::ContainerStyle card;
      card.fill = onInk(kTrapFill, kWhite);
      card.border.left = {.width = 2.5, .color = onInk(kTrapBar, kBlack)};
      card.border.bottom = {.width = 0.5, .color = kLightRule};
      card.padding = {8, 5, 6, 5};
      card.margin.bottom = 5.5;
      parts << pdf::container(pdf::column(lines), card);
    }
    return pdf::column(parts);
  }

  BoxPtr storySection() const {
    if (!s_.includeWritingAndStory || (s_.storyNotes.isEmpty() && s_.writingTips.isEmpty())) return nullptr;
    QList<BoxPtr> parts = {
        sectionHeader(QStringLiteral(u"القصة ومهارات الكتابة"), QStringLiteral("4. Story & Writing Tips"))};
    if (!s_.storyNotes.isEmpty()) {
      QList<BoxPtr> story;
      if (!s_.storyFocus.isEmpty()) story << pdf::padded(smart(s_.storyFocus, 9.8, primary_, true), {0, 0, 0, 3});
      for (const QString &note : s_.storyNotes)
        story << pdf::padded(smart(QStringLiteral(u"• ") + note, 9.3), {6, 2.5, 0, 0});
      parts << pdf::padded(pdf::column(story), {0, 0, 0, 6});
    }
    if (!s_.writingTips.isEmpty()) {
      QList<BoxPtr> tips;
      for (const QString &tip : s_.writingTips)
        tips << pdf::padded(smart(QStringLiteral(u"• ") + tip, 9.3), {0, 0, 0, 2.5});
      pdf::ContainerStyle panel;
      panel.fill = onInk(soft_, kWhite);
      panel.border.right = {.width = 2.5, .color = primary_};
      panel.padding = pdf::Edges::symmetric(8, 5);
      panel.margin.bottom = 6;
      parts << pdf::container(pdf::column(tips), panel);
    }
    return pdf::column(parts);
  }

  BoxPtr drillsSection() const {
    if (!s_.includePracticeDrills || drills_.isEmpty()) return nullptr;
    const QList<RevisionMcqDrill> taken =
        drills_.mid(0, compact_ ? UnitRevisionPdfBuilder::compactDrills : UnitRevisionPdfBuilder::bookletDrills);
    QList<BoxPtr> parts = {sectionHeader(
        QStringLiteral(u"تدريبات سريعة على الوحدة (") + QString::number(taken.size()) + QStringLiteral(")"),
        QStringLiteral("5. Quick Unit Drills"))};
    for (int i = 0; i < taken.size(); ++i) {
      const RevisionMcqDrill &drill = taken[i];
      QList<BoxPtr> options;
      for (int o = 0; o < drill.options.size() && o < kLetters.size(); ++o) {
        options << text_.english(
            kLetters.mid(o, 1) + QStringLiteral(") ") + UnitRevisionPdfBuilder::cleanText(drill.options[o]), 9.4);
      }
      parts << pdf::padded(
          pdf::column({text_.english(QString::number(i + 1) + QStringLiteral(". ") +
                                         UnitRevisionPdfBuilder::cleanText(drill.question),
                                     9.8),
                       pdf::padded(pdf::wrap(options, {.spacing = 16, .runSpacing = 2.5}), {14, 2.5, 0, 0})}),
          {0, 0, 0, 6});
    }
    if (s_.includeAnswerKey) {
      parts << sectionHeader(QStringLiteral(u"نموذج الإجابة والتفسير السريع"), QStringLiteral("Answer Key & Notes"));
      for (int i = 0; i < taken.size(); ++i) parts << answerLine(i + 1, taken[i]);
    }
    return pdf::column(parts);
  }

  BoxPtr answerLine(int number, const RevisionMcqDrill &drill) const {
    // A drill of more than five options may be right in a later one: its own letter is shown.
    const int right = drill.clampedCorrectIndex();
    const QString letter = right < kLetters.size() ? kLetters.mid(right, 1) : QString::number(right + 1);
    const QString option =
        drill.options.isEmpty() ? QString() : UnitRevisionPdfBuilder::cleanText(drill.options[right]);
    QList<BoxPtr> cells = {
        pdf::flex(text_.english(QStringLiteral("%1) %2: %3").arg(number).arg(letter, option), 9.3, primary_, true), 4)};
    const QString rationale = UnitRevisionPdfBuilder::cleanText(drill.rationale);
    if (!rationale.isEmpty()) cells << pdf::gap(10) << pdf::flex(text_.arabic(rationale, 9.1, kDarkGrey), 6);
    pdf::ContainerStyle line;
    line.padding = pdf::Edges::symmetric(4, 3.5);
    line.border.bottom = {.width = 0.4, .color = kLightRule};
    return pdf::container(pdf::row(cells, {.cross = pdf::Align::center}), line);
  }

  const UnitRevisionSheetModel s_;
  WorksheetPdfText text_;
  QColor primary_, accent_, soft_;
  bool ink_ = false;
  bool compact_ = true;
  QList<RevisionVocabRow> words_;
  QList<RevisionMcqDrill> drills_;
  QList<RevisionGrammarPoint> grammar_, traps_;
};

}  // namespace

QString UnitRevisionPdfBuilder::cleanText(const QString &text) { return SharedPdfFonts::clean(text); }

QString UnitRevisionPdfBuilder::sheetTitle(const UnitRevisionSheetModel &sheet) {
  QString custom = sheet.customSheetTitle.trimmed();
  if (!custom.isEmpty()) return custom;
  const QString unit = QString::number(sheet.unitNumber);
  return sheet.layoutMode == RevisionSheetLayoutMode::compactCapsule
             ? QStringLiteral(u"كبسولة مراجعة الوحدة ") + unit
             : QStringLiteral(u"ملزمة مراجعة الوحدة ") + unit + QStringLiteral(u" الكاملة");
}

pdf::Document UnitRevisionPdfBuilder::buildDocument(const UnitRevisionSheetModel &sheet, const PdfFontSet &fonts) {
  return SheetPainter::document(std::make_shared<const SheetPainter>(sheet, fonts));
}

QCoro::Task<QByteArray> UnitRevisionPdfBuilder::buildPdfBytes(UnitRevisionSheetModel sheet) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  // A whole unit's sheet is several pages: laid out and written off the window's thread.
  co_return co_await pdf::bytesOffThread(
      [sheet = std::move(sheet), fonts] {
        pdf::Document doc = buildDocument(sheet, fonts);
        return doc.toPdf();
      },
      {});
}
