// The editor of the paper's English header and its footer: which items print and their texts,
// the teacher's name and phone, the school name and a footer message.
#pragma once

class QWidget;
class AiExamGeneratorPageState;

namespace exam_generator {
// The editor refreshes itself in place whenever the page state changes, so a field being
// typed in keeps its focus and cursor.
QWidget *buildHeaderAndMetadataEditor(AiExamGeneratorPageState &page, QWidget *parent);
// Opens the full header sheet over host and returns at once; only its save button changes the
// exam.
void openEditFullHeaderModal(AiExamGeneratorPageState &page, QWidget *host);
}  // namespace exam_generator
