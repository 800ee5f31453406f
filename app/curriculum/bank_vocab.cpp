#include "curriculum/bank_vocab.h"

#include "curriculum/bank_json.h"

using namespace bankjson;

BankVocab BankVocab::fromJson(const Json &o) {
  BankVocab v;
  v.word = text(o, {"word", "term"});
  v.partOfSpeech = text(o, "part_of_speech");
  v.definitionAr = text(o, {"definition_ar", "meaning_ar"});
  v.collocations = parseTermList(present(o, "collocations"));
  v.synonyms = parseTermList(present(o, "synonyms"));
  v.antonyms = parseTermList(present(o, "antonyms"));
  v.example = text(o, {"example_sentence", "example_sentence_en", "exam_example_en"});
  return v;
}

// Term lists come as plain words or as {"term"} / {"word"} objects; anything else is no list.
QStringList BankVocab::parseTermList(const Json *value) {
  QStringList out;
  if (!value || !value->is_array()) return out;
  for (const Json &entry : *value) {
    if (entry.is_null()) continue;
    const QString term = entry.is_object() ? trimmed(entry, {"term", "word"}) : json::asText(entry).trimmed();
    if (!term.isEmpty()) out << term;
  }
  return out;
}
