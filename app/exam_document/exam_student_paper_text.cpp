#include <algorithm>

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_header.h"

using namespace paper_text;

QString EditableExamState::generateStudentPaperText() const {
  TextLines out;
  writeStudentHeader(*this, out);
  // The plain paper follows the grade family's layout at either level.
  sectionPlan().writePaper(*this, out);
  writeStudentFooter(*this, out);
  return out.text();
}

QString EditableExamState::getListeningMaterialText() const {
  if (!listeningScript.trimmed().isEmpty()) return listeningScript;
  if (unit.listening.isEmpty()) return {};
  // The selection keeps the index inside the pool; an index from elsewhere reads the nearest group.
  const qint64 index = std::clamp<qint64>(selectedListeningIndex, 0, unit.listening.size() - 1);
  return exam_items::textOf(unit.listening.at(index), "material");
}
