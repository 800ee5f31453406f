#include "curriculum/bank_novel_question.h"

#include "curriculum/bank_json.h"

using namespace bankjson;

BankNovelQuestion BankNovelQuestion::fromJson(const Json &o) {
  BankNovelQuestion n;
  n.id = text(o, "id");
  // Chapters are written as numbers or as digits in a text; anything else is chapter 1.
  if (const Json *chapter = present(o, {"assigned_chapter", "chapter"})) {
    if (chapter->is_number()) {
      n.chapter = wholeNumber(*chapter, "chapter");
    } else if (chapter->is_string()) {
      bool ok = false;
      const int value = text(chapter).trimmed().toInt(&ok);
      if (ok) n.chapter = value;
    }
  }
  n.question = text(o, {"question_text", "question", "q"});
  n.modelAnswer = text(o, {"model_answer_en", "model_answer", "answer"});
  n.notesAr = text(o, {"explanatory_notes_ar", "notes_ar", "model_answer_ar", "rationale_ar"});
  n.assessmentPoints = texts(list(o, "assessment_points"));
  return n;
}
