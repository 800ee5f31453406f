// The name a free exam PDF is printed and saved under. Each mode has its own name, so saving the
// answer key never replaces the question paper saved before it.
#pragma once
#include <QString>

#include "free_exam/free_exam_types.h"

namespace free_exam_pdf {
// "<project name>.pdf" for the question paper; the key and the full package add their kind.
// Characters that file systems refuse are replaced.
QString documentFileName(const QString &projectName, FreeExamPdfMode mode);
}  // namespace free_exam_pdf
