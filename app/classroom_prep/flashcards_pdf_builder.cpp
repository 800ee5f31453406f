#include "classroom_prep/flashcards_pdf_builder.h"

#include <algorithm>

#include "classroom_prep/prep_pdf_editorial.h"
#include "classroom_prep/prep_pdf_rendering.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/shared_pdf_fonts.h"

using namespace prep_pdf;

namespace {

QString fcHeaderLabel(FlashcardLayoutMode layout) {
  switch (layout) {
    case FlashcardLayoutMode::studentStudy8:
      return QStringLiteral("STUDY DECK (8/PAGE)");
    case FlashcardLayoutMode::classroomBoard4:
      return QStringLiteral("CLASSROOM BOARD (4/PAGE)");
    case FlashcardLayoutMode::selfQuiz8:
      break;
  }
  return QStringLiteral("SELF-QUIZ CARDS");
}

struct CardPainter {
  FlashcardDeck deck;
  PrepPdfFonts fonts;
  bool board, quiz, bw;
  double scale;

  CardPainter(const FlashcardDeck &d, const PdfFontSet &shared)
      : deck(d), fonts(PrepPdfFontFamilyX::resolveForPdf(d.fontFamily, shared)) {
    board = d.layout == FlashcardLayoutMode::classroomBoard4;
    quiz = d.layout == FlashcardLayoutMode::selfQuiz8;
    bw = d.theme == PrepPrintTheme::inkSaverBw;
    scale = clampPrepFontScale(d.fontScale);
    if (deck.rows.isEmpty()) deck.rows = {FlashcardsPdfBuilder::sampleRow()};
  }

  pdf::BoxPtr headerBand(int first, int last) const {
    const QColor primary = PrepPrintThemeX::primary(deck.theme);
    pdf::ContainerStyle chip;
    chip.fill = bw ? kFillEE : PrepPrintThemeX::goldAccent(deck.theme);
    chip.radius = pdf::Corners::all(3);
    chip.padding = pdf::Edges::symmetric(5, 1.5);
    auto firstLine =
        pdf::row({pdf::container(en(fonts, fcHeaderLabel(deck.layout), 8.2, true, bw ? kBlack : kWhite), chip),
                  pdf::gap(6), pdf::flex(en(fonts, deck.deckTitle, 9.8, true, bw ? kBlack : kWhite))},
                 {.cross = pdf::Align::center});
    const QString counts = QStringLiteral("Cards %1-%2 of %3  \u2022  Cut neatly along the dashed borders")
                               .arg(first)
                               .arg(last)
                               .arg(deck.rows.size());
    auto left = pdf::column({firstLine, pdf::gap(0, 2), en(fonts, counts, 8.6, false, bw ? kGrey616 : kFillEE)});
    auto right = pdf::column({ar(fonts, deck.gradeTitle, bw ? kBlack : kBannerLight, 9.4, true),
                              ar(fonts, deck.teacherName, bw ? kInk424 : kWhite, 8.8)},
                             {.cross = pdf::Align::end});
    pdf::ContainerStyle band;
    band.padding = {10, 6, 10, 6};
    band.margin.bottom = 10;
    band.radius = pdf::Corners::all(5);
    band.fill = bw ? kWhite : primary;
    band.border = pdf::Border::all({.width = 0.9, .color = bw ? kBlack : primary});
    return pdf::container(pdf::row({pdf::flex(left), pdf::gap(8), right}, {.cross = pdf::Align::center}), band);
  }

  pdf::BoxPtr card(int number, const RevisionVocabRow &row) const {
    const FlashcardBadgeStyle style = FlashcardsPdfBuilder::posBadgeStyle(row.partOfSpeech, deck.theme);
    const QString word = SharedPdfFonts::clean(row.word);
    const QColor badge = bw ? kBlack : style.badge;
    const QColor gold = PrepPrintThemeX::goldAccent(deck.theme);

    pdf::ContainerStyle numberChip;
    numberChip.fill = kWhite;
    numberChip.radius = pdf::Corners::all(4);
    numberChip.padding = pdf::Edges::symmetric(5, 1.5);
    const qreal chipSize = board ? 9.5 : 8.4;
    auto strip = pdf::row(
        {pdf::container(en(fonts, QStringLiteral("#%1").arg(number, 2, 10, QLatin1Char('0')), chipSize, true, badge),
                        numberChip),
         pdf::gap(5), en(fonts, style.label, chipSize, true, bw ? kBlack : kWhite),
         pdf::flex(en(fonts, FlashcardsPdfBuilder::cardDeckTitle(deck.deckTitle), board ? 8.8 : 8, false,
                      bw ? kInk424 : kFillEE, pdf::TextAlign::right))},
        {.cross = pdf::Align::center});
    pdf::ContainerStyle stripStyle;
    stripStyle.fill = bw ? kFillEE : style.badge;
    stripStyle.radius = {6.5, 6.5, 0, 0};
    stripStyle.padding = board ? pdf::Edges::symmetric(10, 6) : pdf::Edges::symmetric(8, 4.5);

    const qreal lineLength = board ? 42 : 28;
    const auto ornamentLine = [&] {
      pdf::ContainerStyle l;
      l.width = lineLength;
      l.height = 0.9;
      l.fill = bw ? kGrey9E : gold;
      return pdf::container(nullptr, l);
    };
    pdf::ContainerStyle dot;
    dot.width = 4.5;
    dot.height = 4.5;
    dot.radius = pdf::Corners::all(2.25);
    dot.fill = bw ? kBlack : gold;
    pdf::ContainerStyle ornamentPlace;
    ornamentPlace.alignX = pdf::Align::center;
    auto ornament = pdf::container(
        pdf::row({ornamentLine(), pdf::gap(5), pdf::container(nullptr, dot), pdf::gap(5), ornamentLine()},
                 {.cross = pdf::Align::center}),
        ornamentPlace);

    pdf::BoxPtr answer;
    if (quiz) {
      pdf::ContainerStyle writeLine;
      writeLine.height = 12;
      writeLine.border.bottom = {.width = 0.6, .color = QColor(0x75, 0x75, 0x75), .dash = 1, .dashGap = 1};
      pdf::ContainerStyle box;
      box.padding = pdf::Edges::symmetric(8, 5);
      box.fill = style.tint;
      box.radius = pdf::Corners::all(5);
      box.border = pdf::Border::all({.width = 0.5, .color = bw ? QColor(0x75, 0x75, 0x75) : style.badge});
      answer = pdf::container(
          pdf::column({ar(fonts, QStringLiteral(u"اكتب المعنى بالعربية:"), kGrey616, 8.8, true, pdf::TextAlign::center),
                       pdf::gap(0, 8), pdf::container(nullptr, writeLine)}),
          box);
    } else {
      const qreal meaningSize = std::clamp((board ? 16.5 : 12) * scale, 9.5, 22.0);
      const QString meaning = row.meaningAr.trimmed().isEmpty() ? QStringLiteral("\u2014") : row.meaningAr;
      pdf::ContainerStyle box;
      box.padding = board ? pdf::Edges::symmetric(14, 6) : pdf::Edges::symmetric(10, 3.5);
      box.fill = style.tint;
      box.radius = pdf::Corners::all(14);
      box.border = pdf::Border::all({.width = 0.5, .color = bw ? kGrey9E : PrepPrintThemeX::lightBorder(deck.theme)});
      box.alignX = pdf::Align::center;
      answer = pdf::container(ar(fonts, meaning, kBlack, meaningSize, true, pdf::TextAlign::center), box);
    }
    auto bodyColumn = pdf::column({en(fonts, word, FlashcardsPdfBuilder::wordSize(word, deck.layout, deck.fontScale),
                                      true, badge, pdf::TextAlign::center),
                                   pdf::gap(0, board ? 8 : 5), ornament, pdf::gap(0, board ? 10 : 6), answer});
    pdf::ContainerStyle bodyStyle;
    bodyStyle.padding = board ? pdf::Edges::symmetric(14, 10) : pdf::Edges::symmetric(10, 6);
    bodyStyle.alignY = pdf::Align::center;

    pdf::ContainerStyle rule;
    rule.height = 0.5;
    rule.fill = PrepPrintThemeX::lightBorder(deck.theme);

    pdf::BoxPtr footerContent;
    if (!row.example.trimmed().isEmpty()) {
      footerContent =
          en(fonts, QStringLiteral("Ex: ") + row.example, board ? 9.6 : 8.4, false, kInk424, pdf::TextAlign::center);
    } else {
      const QString prompt = quiz ? QStringLiteral("[ ] Mastered   [ ] Review")
                                  : QStringLiteral("Use \"") + word + QStringLiteral("\" in a sentence");
      footerContent =
          pdf::row({pdf::flex(en(fonts, prompt, board ? 9 : 8.2, false, kGrey616)),
                    ar(fonts, deck.teacherName, PrepPrintThemeX::primary(deck.theme), board ? 8.8 : 8, true)},
                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center});
    }
    pdf::ContainerStyle footer;
    footer.fill = PrepPrintThemeX::softTint(deck.theme);
    footer.radius = {0, 0, 6.5, 6.5};
    footer.padding = board ? pdf::Edges::symmetric(10, 6) : pdf::Edges::symmetric(8, 4);

    pdf::ContainerStyle face;
    face.fill = kWhite;
    face.radius = pdf::Corners::all(8);
    face.border = pdf::Border::all({.width = board ? 1.5 : 1.1, .color = badge});
    face.alignY = pdf::Align::stretch;
    auto faceBox = pdf::container(
        pdf::column({pdf::container(strip, stripStyle), pdf::expanded(pdf::container(bodyColumn, bodyStyle)),
                     pdf::container(nullptr, rule), pdf::container(footerContent, footer)}),
        face);
    pdf::ContainerStyle cut;
    cut.padding = pdf::Edges::all(3.5);
    cut.border = pdf::Border::all({.width = 0.7, .color = kGrey9E, .dash = 3, .dashGap = 3});
    cut.alignY = pdf::Align::stretch;
    return pdf::container(faceBox, cut);
  }

  pdf::BoxPtr page(int index) const {
    const int perPage = FlashcardsPdfBuilder::cardsPerPage(deck.layout);
    const int count = static_cast<int>(deck.rows.size());
    const int first = index * perPage;
    const int last = std::min(first + perPage, count);
    QList<pdf::BoxPtr> gridRows;
    for (int r = 0; r < perPage / 2; ++r) {
      if (r > 0) gridRows.append(pdf::gap(0, 10));
      QList<pdf::BoxPtr> cells;
      for (int c = 0; c < 2; ++c) {
        if (c > 0) cells.append(pdf::gap(10));
        const int at = first + 2 * r + c;
        cells.append(pdf::flex(at < last ? card(at + 1, deck.rows.at(at)) : pdf::gap(0)));
      }
      gridRows.append(pdf::expanded(pdf::row(cells, {.cross = pdf::Align::stretch})));
    }
    pdf::ContainerStyle pageStyle;
    pageStyle.padding = {18, 16, 18, 16};
    pageStyle.alignY = pdf::Align::stretch;
    return pdf::container(pdf::column({headerBand(first + 1, last), pdf::expanded(pdf::column(gridRows))}), pageStyle);
  }
};

}  // namespace

int FlashcardsPdfBuilder::cardsPerPage(FlashcardLayoutMode layout) {
  return layout == FlashcardLayoutMode::classroomBoard4 ? 4 : 8;
}

FlashcardBadgeStyle FlashcardsPdfBuilder::posBadgeStyle(const QString &partOfSpeech, PrepPrintTheme theme) {
  const QString key = partOfSpeech.trimmed().toLower();
  const QString upper = partOfSpeech.trimmed().toUpper();
  if (theme == PrepPrintTheme::inkSaverBw) {
    const QColor black(0, 0, 0), tint(0xF5, 0xF5, 0xF5);
    if (key.startsWith(QLatin1Char('v'))) return {black, QStringLiteral("VERB"), tint};
    if (key.startsWith(QStringLiteral("adj"))) return {black, QStringLiteral("ADJECTIVE"), tint};
    if (key.startsWith(QStringLiteral("adv"))) return {black, QStringLiteral("ADVERB"), tint};
    if (key.startsWith(QLatin1Char('n'))) return {black, QStringLiteral("NOUN"), tint};
    return {black, upper.isEmpty() ? QStringLiteral("VOCAB") : upper, tint};
  }
  if (key.startsWith(QLatin1Char('v')))
    return {QColor(0x0F, 0x76, 0x6E), QStringLiteral("VERB"), QColor(0xF0, 0xFD, 0xFA)};
  if (key.startsWith(QStringLiteral("adj")))
    return {QColor(0x4F, 0x46, 0xE5), QStringLiteral("ADJECTIVE"), QColor(0xEE, 0xF2, 0xFF)};
  if (key.startsWith(QStringLiteral("adv")))
    return {QColor(0xB4, 0x53, 0x09), QStringLiteral("ADVERB"), QColor(0xFF, 0xFB, 0xEB)};
  if (key.startsWith(QStringLiteral("prep")) || key.startsWith(QStringLiteral("exp")) ||
      key.startsWith(QStringLiteral("idiom")))
    return {QColor(0x9F, 0x12, 0x39), QStringLiteral("EXPRESSION"), QColor(0xFF, 0xF1, 0xF2)};
  const QColor primary = PrepPrintThemeX::primary(theme), tint = PrepPrintThemeX::headerTint(theme);
  if (key.startsWith(QLatin1Char('n'))) return {primary, QStringLiteral("NOUN"), tint};
  return {primary, upper.isEmpty() ? QStringLiteral("KEY WORD") : upper, tint};
}

qreal FlashcardsPdfBuilder::wordSize(const QString &word, FlashcardLayoutMode layout, double fontScale) {
  const bool board = layout == FlashcardLayoutMode::classroomBoard4;
  const bool shortWord = word.size() <= 16;
  const qreal base = shortWord ? (board ? 25 : 17) : (board ? 19 : 13.5);
  return std::clamp(base * clampPrepFontScale(fontScale), 11.0, 31.0);
}

QString FlashcardsPdfBuilder::cardDeckTitle(const QString &deckTitle) {
  return deckTitle.size() > 26 ? deckTitle.left(24) + QStringLiteral("...") : deckTitle;
}

RevisionVocabRow FlashcardsPdfBuilder::sampleRow() {
  RevisionVocabRow row;
  row.word = QStringLiteral("heritage");
  row.partOfSpeech = QStringLiteral("n");
  row.meaningAr = QStringLiteral(u"تراث");
  return row;
}

pdf::Document FlashcardsPdfBuilder::buildDocument(const FlashcardDeck &deck, const PdfFontSet &fonts) {
  pdf::Document doc(pdf::PageFormat::a4Portrait(), pdf::Edges{18, 16, 18, 16});
  doc.setInfo({SharedPdfFonts::clean(deck.deckTitle) + QStringLiteral(" - Studio Flashcards"),
               SharedPdfFonts::clean(deck.teacherName), QStringLiteral("Tarnavelo")});
  auto painter = std::make_shared<CardPainter>(deck, fonts);
  const int perPage = cardsPerPage(deck.layout);
  const int pages = (static_cast<int>(painter->deck.rows.size()) + perPage - 1) / perPage;
  for (int k = 0; k < pages; ++k) doc.addFixedPage([painter, k](int, int) { return painter->page(k); });
  return doc;
}

QCoro::Task<QByteArray> FlashcardsPdfBuilder::buildPdfBytes(FlashcardDeck deck) {
  return prep_pdf::renderOffUiThread(
      [deck = std::move(deck)](const PdfFontSet &fonts) { return buildDocument(deck, fonts).toPdf(); });
}
