// The student's stored wordbook (a JSON list of words in the preference file): each entry reads
// as a word or is refused, and a word read writes out as the same word.
#include "dictionary/wordbook_item.h"
#include "platform/core/json.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::optional<Json> stored = json::parse(fuzz_setup::bytesOf(data, size));
  if (!stored || !stored->is_array()) return 0;
  for (const Json &entry : *stored) {
    try {
      const WordbookItem item = WordbookItem::fromJson(entry);
      if (WordbookItem::fromJson(item.toJson()).toJson() != item.toJson()) __builtin_trap();
      (void)WordbookItem::wordKey(item.word);
    } catch (const std::runtime_error &) {
      // An entry the reader refuses is kept aside by the service.
    }
  }
  return 0;
}
