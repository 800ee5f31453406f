// Vocabulary flashcards on A4 pages with dashed cutting borders: 8 study cards, 4 large board
// cards, or 8 self-quiz cards with an answer box in place of the meaning. Each card shows the
// word, its part of speech as a coloured badge, and its Arabic meaning or example.
#pragma once
#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>

#include "classroom_prep/prep_print_settings.h"
#include "curriculum/unit_revision_sheet_model.h"
#include "platform/pdf/pdf_document.h"

struct FlashcardDeck {
  PrepPdfFontFamily fontFamily = PrepPdfFontFamily::tahomaPrint;
  QString gradeTitle;
  FlashcardLayoutMode layout = FlashcardLayoutMode::studentStudy8;
  PrepPrintTheme theme = PrepPrintTheme::royalNavyGold;
  QString teacherName;
  QString deckTitle;
  double fontScale = 1.0;
  QList<RevisionVocabRow> rows;
};

struct FlashcardBadgeStyle {
  QColor badge;
  QString label;
  QColor tint;
};

class FlashcardsPdfBuilder {
 public:
  static QCoro::Task<QByteArray> buildPdfBytes(FlashcardDeck deck);
  static pdf::Document buildDocument(const FlashcardDeck &deck, const PdfFontSet &fonts);

  static int cardsPerPage(FlashcardLayoutMode layout);
  static FlashcardBadgeStyle posBadgeStyle(const QString &partOfSpeech, PrepPrintTheme theme);
  // The word's size in points: larger for a word of up to 16 characters, larger still on the board.
  static qreal wordSize(const QString &word, FlashcardLayoutMode layout, double fontScale);
  // The deck title as a card prints it: over 26 characters, its first 24 and "...".
  static QString cardDeckTitle(const QString &deckTitle);
  // The card printed when there are no words at all.
  static RevisionVocabRow sampleRow();
};
