#include "exam_generator/header_metadata_editor.h"

#include <QWidget>

namespace exam_generator {
QWidget *_buildHeaderAndMetadataEditor(AiExamGeneratorPageState &, QWidget *parent) { return new QWidget(parent); }
void _openEditFullHeaderModal(AiExamGeneratorPageState &, QWidget *) {}
}  // namespace exam_generator
