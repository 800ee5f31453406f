// Content that several exam forms print alike, and the wrapping of one block of a form.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "exam_document/editable_exam_state.h"

namespace exam_forms {

// One block of the form wrapped with its key, caption and earliest page.
ExamBlockItem blockItem(const EditableExamState &state, const QString &key, const QString &label, qint64 defaultPage,
                        int number, const QString &title, int marks, const ExamBlockContent &content = {});

// At most the first n entries of a list, never repeating one.
QList<Json> firstOf(const QList<Json> &items, int n);
// The entries of a map's list, first n.
QList<Json> firstOf(const Json &map, const char *key, int n);
// A map's value as printed text, or none when the key is absent.
std::optional<QString> optionalText(const Json &map, const char *key);
// The box of the box-fill question and its text: words as texts, the text or none.
ExamBlockContent boxFillContent(const EditableExamState &state);
// Questions 3 and 4 of the primary and first/second preparatory papers: the box fill, the
// reading passage with its first two choice questions, and, when there are any, the
// questions on the passage in a continuation block that starts on page 2.
QList<ExamBlockItem> boxFillAndPassageBlocks(const EditableExamState &state, const QList<Json> &passageQuestions);
// The writing prompt's title between double quotation marks.
QString quotedPromptTitle(const EditableExamState &state);
// The preparatory dialogue: its title, a blank line and its text; the text alone without a title.
std::optional<QString> prepDialogueText(const EditableExamState &state);
// The answers of the dialogue's numbered blanks, as the answer key prints them.
QStringList dialogueBlankAnswers(const EditableExamState &state);

}  // namespace exam_forms
