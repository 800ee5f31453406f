// The copy permission read out of a PDF the user opens (its encryption dictionary's "/P").
#include "library/pdf_copy_permission.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  (void)pdf_copy_permission::allowsCopying(QByteArrayView(data, static_cast<qsizetype>(size)));
  return 0;
}
