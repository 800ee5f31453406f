#include "free_exam/free_exam_pdf_file_name.h"

#include "platform/core/workspace_files.h"

namespace free_exam_pdf {

QString documentFileName(const QString &projectName, FreeExamPdfMode mode) {
  QString name = projectName.trimmed();
  switch (mode) {
    case FreeExamPdfMode::examOnly:
      break;
    case FreeExamPdfMode::answerKeyOnly:
      name += QStringLiteral(u" - نموذج الإجابة");
      break;
    case FreeExamPdfMode::fullPackage:
      name += QStringLiteral(u" - الامتحان ونموذج الإجابة");
      break;
  }
  return WorkspaceFiles::cleanFileName(name, QStringLiteral(".pdf"));
}

}  // namespace free_exam_pdf
