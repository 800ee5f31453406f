// A picture file the teacher picks for a free exam (the logo, a block's picture): refused with a
// reason, or shrunk to a JPEG within the cap; and the codec's own reading of the same bytes.
#include "free_exam/free_exam_image_picker.h"
#include "platform/core/image_codec.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz_setup::start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes = fuzz_setup::bytesOf(data, size);
  try {
    const QString kept = free_exam_images::encodePicked(bytes);
    if (QByteArray::fromBase64(kept.toLatin1()).size() > free_exam_images::maxImageBytes) __builtin_trap();
  } catch (const std::runtime_error &) {
    // No picture, or too large: the picker tells the teacher.
  }
  const QImage image = ImageCodec::decodeWithin(bytes, 64);
  if (!image.isNull() && (image.width() > 64 || image.height() > 64)) __builtin_trap();
  return 0;
}
