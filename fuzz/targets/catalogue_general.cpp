// The library catalogue as the app reads it (the fast reader, else the general JSON document),
// and the general reader over every text the JSON helper accepts, sorted newest first.
#include "library/catalogue_parsing.h"
#include "platform/core/json.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  const PostList sorted = parseAndSortPosts(bytes);
  for (const Post &post : sorted) (void)post.searchIndex();
  if (const std::optional<Json> document = json::parse(bytes)) {
    for (const Post &post : postsOfCatalogue(*document, QStringLiteral("drive.example.org"))) (void)post.toJson();
  }
  return 0;
}
