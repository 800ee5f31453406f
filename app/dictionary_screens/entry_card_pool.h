// The entry cards of the results shown before, kept hidden while the next results are drawn. A
// letter typed narrows the results to entries mostly drawn already, so a card whose entry is
// among the new results is shown again instead of being made, styled and measured anew. The
// cards no new result takes go once the new results are all drawn.
#pragma once
#include <QList>
#include <QPointer>

#include "dictionary_screens/dictionary_entry_card.h"

class EntryCardPool {
 public:
  // Hides the card (letting go of the focus inside it first, so the page does not scroll to
  // wherever the focus would move) and keeps it; past the limit the longest kept goes.
  void keep(DictionaryEntryCard *card, qsizetype limit);
  // A kept card of the same entry (every field alike), taken out of the pool (still hidden), or null.
  DictionaryEntryCard *take(const DictionaryEntry &entry);
  // The kept cards go (later: one of them may be the card whose button asked for new results).
  void release();

 private:
  QList<QPointer<DictionaryEntryCard>> cards_;
};
