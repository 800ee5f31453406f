// The editor of the paper's English header and its footer: which items print and their texts,
// the teacher's name and phone, the school name and a footer message.
#pragma once

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
// The editor refreshes itself whenever the page state changes.
QWidget *_buildHeaderAndMetadataEditor(AiExamGeneratorPageState &page, QWidget *parent);
void _openEditFullHeaderModal(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
