#include "dictionary_screens/entry_card_pool.h"

#include "platform/ui/clear_layout.h"

void EntryCardPool::keep(DictionaryEntryCard *card, qsizetype limit) {
  letGoOfFocusInside(card);
  card->hide();
  cards_ << card;
  while (cards_.size() > limit) {
    if (DictionaryEntryCard *oldest = cards_.takeFirst()) oldest->deleteLater();
  }
}

DictionaryEntryCard *EntryCardPool::take(const DictionaryEntry &entry) {
  for (qsizetype i = 0; i < cards_.size(); ++i) {
    if (cards_[i] && cards_[i]->entry().sameAs(entry)) return cards_.takeAt(i);
  }
  return nullptr;
}

void EntryCardPool::release() {
  for (const QPointer<DictionaryEntryCard> &card : std::as_const(cards_))
    if (card) card->deleteLater();
  cards_.clear();
}
