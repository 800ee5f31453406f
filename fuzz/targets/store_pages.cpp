// A damaged store file read page by page for what its tables no longer lead to: every record it
// gives fills its page's payload exactly, whatever the lengths and page numbers in the bytes say.
#include "platform/cloud/store_page_scan.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray file = fuzz_setup::bytesOf(data, size);
  for (const auto tree : {store_page_scan::Tree::table, store_page_scan::Tree::index}) {
    for (const store_page_scan::Record &record : store_page_scan::records(file, tree)) {
      // No record's texts and bytes are longer than the file they came from (a text has at most
      // one character per byte).
      qsizetype held = 0;
      for (const QVariant &value : record.values) {
        if (value.typeId() == QMetaType::QString) held += value.toString().size();
        if (value.typeId() == QMetaType::QByteArray) held += value.toByteArray().size();
      }
      if (held > file.size()) __builtin_trap();
    }
  }
  return 0;
}
