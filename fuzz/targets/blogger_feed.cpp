// A page of the library's Blogger feed: each entry becomes a file or is refused, its HTML body
// read for text, picture and links; and the links of a web page the PDF search reads.
#include "library/html_links.h"
#include "library/post.h"
#include "platform/core/json.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  (void)readHtmlLinks(bytes);
  (void)readHtmlBody(bytes);
  const std::optional<Json> page = json::parse(bytes);
  if (!page || !page->is_object()) return 0;
  const Json feed = page->value("feed", Json::object());
  const Json entries = feed.is_object() ? feed.value("entry", Json::array()) : Json::array();
  if (!entries.is_array()) return 0;
  for (const Json &entry : entries) {
    try {
      (void)Post::fromEntry(entry).toJson();
    } catch (const std::runtime_error &) {
      // The service gives up on a feed page with a damaged entry.
    }
  }
  return 0;
}
