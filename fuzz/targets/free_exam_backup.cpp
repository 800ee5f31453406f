// A free exam backup the teacher imports: refused with a reason, or a project that writes a
// backup which reads back as the same project.
#include "free_exam/free_exam_backup.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  FreeExamProject project;
  try {
    project = free_exam_backup::read(bytes);
  } catch (const FreeExamFormatError &error) {
    if (error.message().isEmpty()) __builtin_trap();
    return 0;
  }
  (void)free_exam_backup::picturesThatCannotBeShown(project);
  if (free_exam_backup::read(free_exam_backup::fileBytes(project)) != project) __builtin_trap();
  return 0;
}
