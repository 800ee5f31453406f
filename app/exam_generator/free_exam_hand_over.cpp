/*
 * Keeps a single opener for the whole process in a function-local static, which a later install
 * replaces and open calls directly.
 */
#include "exam_generator/free_exam_hand_over.h"

namespace free_exam_hand_over {
namespace {
Opener &installed() {
  static Opener opener;
  return opener;
}
}  // namespace

void install(Opener opener) { installed() = std::move(opener); }
bool isInstalled() { return static_cast<bool>(installed()); }
void open(const ExamDocumentContent &document) {
  if (installed()) installed()(document);
}
}  // namespace free_exam_hand_over
