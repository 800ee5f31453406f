// The editor card of every kind of question section, and the sheets one editor opens for
// another. Each card is drawn from the exam as it is now; every change goes through the
// context's edit(), one rebuild of the page each.
#pragma once
#include <QtGlobal>

class QWidget;

namespace exam_editors {

struct EditorContext;

QWidget *buildMcqEditor(const EditorContext &context, QWidget *parent);
// The two-answer items above the MCQs, for the first and second secondary grades.
QWidget *buildMultiSelectAndMcqEditor(const EditorContext &context, QWidget *parent);
QWidget *buildListeningEditor(const EditorContext &context, QWidget *parent);
QWidget *buildBoxFillEditor(const EditorContext &context, QWidget *parent);
QWidget *buildBracketEditor(const EditorContext &context, QWidget *parent);
QWidget *buildPunctuationEditor(const EditorContext &context, QWidget *parent);
QWidget *buildReorderEditor(const EditorContext &context, QWidget *parent);
QWidget *buildWritingEditor(const EditorContext &context, QWidget *parent);
QWidget *buildPassageEditor(const EditorContext &context, QWidget *parent);
QWidget *buildDialogueEditor(const EditorContext &context, QWidget *parent);
QWidget *buildRewriteEditor(const EditorContext &context, QWidget *parent);
QWidget *buildStoryEditor(const EditorContext &context, QWidget *parent);
QWidget *buildTranslationEditor(const EditorContext &context, QWidget *parent);

// One choice question of the third preparatory story block.
void openStoryChoiceSheet(const EditorContext &context, QWidget *host, qint64 index);
// One punctuation (or preparatory story) sentence.
void openPunctuationSheet(const EditorContext &context, QWidget *host, qint64 slot);
// The whole listening question, under question `titleQuestion`'s title.
void openListeningSheet(const EditorContext &context, QWidget *host, int titleQuestion);

}  // namespace exam_editors
