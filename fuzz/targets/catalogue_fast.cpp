// The library catalogue's fast reader, with the general reader as its check: a catalogue the
// fast reader takes gives the same files as the general JSON document of it.
#include "library/catalogue_parsing.h"
#include "library/fast_catalogue_reader.h"
#include "platform/core/json.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  const QString host = QStringLiteral("drive.example.org");
  const std::optional<PostList> fast = readCatalogueFast(bytes, host);
  if (!fast) return 0;
  const std::optional<Json> document = json::parse(bytes);
  if (!document) return 0;  // the general reader refuses what nests deeper than it reads
  const PostList general = postsOfCatalogue(*document, host);
  if (general.size() != fast->size()) __builtin_trap();
  for (qsizetype i = 0; i < general.size(); ++i) {
    if (general[i].toJson() != (*fast)[i].toJson()) __builtin_trap();
  }
  return 0;
}
