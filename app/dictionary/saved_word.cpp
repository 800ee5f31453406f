#include "dictionary/saved_word.h"

#include "dictionary/dictionary_service.h"
#include "dictionary/wordbook_item.h"
#include "dictionary/wordbook_service.h"

namespace saved_word {

QCoro::Task<bool> toggle(DictionaryEntry entry, QString sourceDocument) {
  const QString word = entry.word.trimmed();
  if (word.isEmpty()) co_return false;
  const bool added = co_await DictionaryService::toggleFavorite(word);
  if (added) {
    WordbookItem item = WordbookItem::create(word, entry.ar);
    item.partOfSpeech = entry.type;
    item.phonetic = entry.phonetic;
    item.exampleEn = entry.exampleEn;
    item.exampleAr = entry.exampleAr;
    item.sourceDocument = sourceDocument;
    co_await WordbookService::saveWord(item);
  } else {
    co_await WordbookService::removeWord(word);
  }
  co_return added;
}

}  // namespace saved_word
