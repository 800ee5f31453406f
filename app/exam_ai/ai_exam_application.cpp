// Turning a whole-exam AI answer into a new exam being edited.
#include "exam_ai/ai_exam_answer_reading.h"
#include "exam_ai/ai_exam_items.h"
#include "exam_ai/ai_exam_shape.h"
#include "exam_ai/gemini_exam_service.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_item_normalizers.h"

using namespace ai_answer;

namespace {

const QString kAiModelName = QStringLiteral(u"نموذج الذكاء الاصطناعي");

QList<Json> textObjects(const QList<Json> &entries) {
  QList<Json> out;
  for (const Json &entry : entries) out << exam_items::stringMapCopy(entry);
  return out;
}

// The choice items the paper can print as the AI wrote them; the others are left out.
QList<Json> normalizedMcqs(const QList<Json> &entries) {
  QList<Json> out;
  // An entry that normalizeMcq answers with nullopt is dropped, so the result can be shorter than
  // the input or empty.
  for (const Json &entry : entries)
    if (std::optional<Json> item = GeminiExamService::normalizeMcq(entry)) out << std::move(*item);
  return out;
}

Json textArray(const QStringList &texts) { return json::fromStringList(texts); }

// The AI part first, then the current unit's pool of that kind.
QList<Json> aiFirst(QList<Json> ai, const QList<Json> &pool) { return ai << pool; }

// The parts read from the answer, each with the current exam's fallback where the rules give one.
struct AiExamParts {
  QString unitTitle;
  QString listeningScript;
  QList<Json> listening;
  // Holds just the usable items of the answer, while mcqSeed falls back to the current selection
  // when there are none. Both are kept because the new exam's own selection is replaced only if
  // the AI supplied items.
  QList<Json> aiMcqs;
  QList<Json> mcqSeed;
  QStringList boxWords;
  Json boxFill;
  QList<Json> brackets;
  Json comprehension;
  QList<Json> punctuation;
  Json writing;
  QList<Json> mrqs, reorder, translations;
};

// Builds the word box and also hands its words back through the last parameter, for the unit's
// vocabulary. The words come from the answer's "words", then its "box", then the current exam's
// box. An empty list counts as found and ends the search.
Json boxFillOf(const Json &answer, const EditableExamState &current, QStringList &words) {
  // Static so that the reference below can stand for a missing object without dangling.
  static const Json none = Json::object();
  const Json *box = objectMember(answer, "q3_boxFill");
  const Json &ai = box ? *box : none;
  words = textList(ai, "words")
              .value_or(textList(ai, "box").value_or(textList(current.selectedBoxFill, "box").value_or(QStringList())));
  // Without a list of answers the first four words stand in: words a to f give a to d, and a
  // shorter box gives all it has.
  const QStringList answers = textList(ai, "answers").value_or(words.mid(0, 4));
  Json map = Json::object();
  map["name"] = json::toStd(textMember(ai, "name").value_or(kAiModelName));
  map["box"] = textArray(words);
  map["text"] =
      json::toStd(stringMember(ai, "text").value_or(stringMember(current.selectedBoxFill, "text").value_or(QString())));
  map["answers"] = textArray(answers);
  return map;
}

// Falls back member by member, so a passage object that lacks one member takes that one from the
// current exam and keeps the rest of its own.
Json comprehensionOf(const Json &answer, const EditableExamState &current, const QString &unitTitle) {
  static const Json none = Json::object();
  const Json *passage = objectMember(answer, "q5_comprehension");
  const Json &ai = passage ? *passage : none;
  const Json &now = current.selectedComprehension;
  const std::optional<QList<Json>> aiMcqs = objectList(ai, "mcqs");
  Json map = Json::object();
  map["title"] = json::toStd(textMember(ai, "title").value_or(QStringLiteral("Reading Passage: ") + unitTitle));
  map["passage"] = json::toStd(stringMember(ai, "passage").value_or(stringMember(now, "passage").value_or(QString())));
  // The current questions are used when the answer has no list at all. A list whose items are all
  // rejected gives an empty set instead.
  map["mcqs"] = exam_items::toArray(aiMcqs ? normalizedMcqs(*aiMcqs) : objectList(now, "mcqs").value_or(QList<Json>()));
  map["open"] = exam_items::toArray(objectList(ai, "open").value_or(objectList(now, "open").value_or(QList<Json>())));
  return map;
}

Json writingOf(const Json &answer, const EditableExamState &current) {
  static const Json none = Json::object();
  const Json *paragraph = objectMember(answer, "q7_paragraph");
  const Json &ai = paragraph ? *paragraph : none;
  const Json &now = current.selectedParagraph;
  Json map = Json::object();
  map["title"] = json::toStd(stringMember(ai, "title").value_or(stringMember(now, "title").value_or(QString())));
  map["guiding"] = textArray(textList(ai, "guiding").value_or(textList(now, "guiding").value_or(QStringList())));
  map["sample"] = json::toStd(stringMember(ai, "sample").value_or(stringMember(now, "sample").value_or(QString())));
  return map;
}

QList<Json> punctuationOf(const Json &answer, const EditableExamState &current) {
  const std::optional<QList<Json>> entries = objectList(answer, "q6_punctuation");
  if (!entries) return current.selectedPunctuationItems;
  QList<Json> out;
  for (const Json &entry : textObjects(*entries)) {
    // "ans" wins over "corrected", and the chosen text is written under both keys, so a reader of
    // either finds it. An entry with just "corrected" therefore gains an equal "ans".
    const QString corrected = textMember(entry, "ans").value_or(textMember(entry, "corrected").value_or(QString()));
    out << Json{{"raw", json::toStd(textMember(entry, "raw").value_or(QString()))},
                {"ans", json::toStd(corrected)},
                {"corrected", json::toStd(corrected)}};
  }
  return out;
}

// Gathers the parts at full length; the cuts to the paper's size come later, so the unit's pools
// keep the surplus items. The unit title has to be read before the comprehension, which uses it in
// its default title.
AiExamParts readParts(const Json &answer, const EditableExamState &current) {
  AiExamParts p;
  p.unitTitle = stringMember(answer, "unitTitle").value_or(QStringLiteral("Unit: AI Generated Exam"));
  p.listeningScript = stringMember(answer, "listeningScript").value_or(QString());
  p.listening = objectList(answer, "q1_listening").value_or(current.listeningQuestions);
  p.aiMcqs = normalizedMcqs(objectList(answer, "q2_mcqs").value_or(QList<Json>()));
  p.mcqSeed = p.aiMcqs.isEmpty() ? current.selectedMcqs : p.aiMcqs;
  p.boxFill = boxFillOf(answer, current, p.boxWords);
  const std::optional<QList<Json>> brackets = objectList(answer, "q4_brackets");
  p.brackets = brackets ? textObjects(*brackets) : current.selectedBracketItems;
  p.comprehension = comprehensionOf(answer, current, p.unitTitle);
  p.punctuation = punctuationOf(answer, current);
  p.writing = writingOf(answer, current);
  // These three kinds have no fallback to the current exam: a missing list stays empty, and unitOf
  // then leaves just the current pool.
  p.mrqs = objectList(answer, "q1_mrqs").value_or(QList<Json>());
  p.reorder = textObjects(objectList(answer, "q_reorder").value_or(QList<Json>()));
  p.translations = textObjects(objectList(answer, "q_translation").value_or(QList<Json>()));
  return p;
}

// Makes a unit with the current grade and unit number whose pools start with the AI parts,
// followed by the current unit's items. Nothing is taken out of the existing pools, so they remain
// available after the AI material.
ModernUnitData unitOf(const AiExamParts &p, const ModernUnitData &current, const QString &gradeNameAr) {
  ModernUnitData unit;
  unit.gradeId = current.gradeId;
  unit.unitNumber = current.unitNumber;
  unit.gradeNameAr = gradeNameAr;
  unit.curriculumTitle = gradeNameAr;
  unit.schoolType = SchoolType::government;
  unit.unitTitleEn = p.unitTitle;
  unit.unitTitleAr = QStringLiteral(u"امتحان ذكي مطور بالذكاء الاصطناعي");
  unit.vocabulary = p.boxWords;
  unit.grammarTitle = QStringLiteral(u"مراجعة وتدريبات شاملة");
  // The script and its questions travel as one listening group, added even when the answer had no
  // script; "material" is then empty.
  const Json group{{"name", json::toStd(kAiModelName + QStringLiteral(u" (أ)"))},
                   {"material", json::toStd(p.listeningScript)},
                   {"questions", exam_items::toArray(p.listening)}};
  unit.listening = aiFirst({group}, current.listening);
  unit.mcqs = aiFirst(p.mcqSeed, current.mcqs);
  unit.boxFill = aiFirst({p.boxFill}, current.boxFill);
  unit.passages = aiFirst({p.comprehension}, current.passages);
  unit.writing = aiFirst({p.writing}, current.writing);
  unit.brackets = aiFirst(p.brackets, current.brackets);
  unit.reorderPool = aiFirst(p.reorder, current.reorderPool);
  unit.punctuation = aiFirst(p.punctuation, current.punctuation);
  unit.mrqPool = aiFirst(p.mrqs, current.mrqPool);
  unit.translationPool = aiFirst(p.translations, current.translationPool);
  return unit;
}

}  // namespace

std::optional<Json> GeminiExamService::normalizeMcq(const Json &item) { return ai_exam_items::choiceItem(item); }

EditableExamState GeminiExamService::applyAiExamToState(const Json &answer, const EditableExamState &current,
                                                        const QString &gradeNameAr) {
  static const Json empty = Json::object();
  // An answer that is not an object is read as an empty one, so the parts take their fallbacks and
  // the caller still gets an exam.
  const Json &source = answer.is_object() ? answer : empty;
  const AiExamParts p = readParts(source, current);
  const ModernUnitData unit = unitOf(p, current.unit, gradeNameAr);

  EditableExamState::Options options;
  options.teacherPhone = current.teacherPhone;
  options.schoolName = current.schoolName;
  options.footerMessage = current.footerMessage;
  options.fontScale = current.fontScale;
  // The exam is first built from the merged unit, and the parts below then overwrite its
  // selections. Where a part is empty the guarded assignments are skipped and what the constructor
  // set stays.
  EditableExamState exam(current.teacherName, unit, options);

  using F = ExamGradeFamily;
  const F family = ai_exam_shape::familyOf(unit.gradeId);
  const AiExamCuts cuts = ai_exam_shape::cutsFor(family);
  // The script is taken over only together with questions, and a blank one does not replace the
  // script the exam already has.
  if (!p.listening.isEmpty()) {
    if (!p.listeningScript.isEmpty()) exam.listeningScript = p.listeningScript;
    exam.listeningQuestions = p.listening.mid(0, cuts.listening);
  }
  // Tests aiMcqs rather than the seed: when the AI gave no usable item, the current selection goes
  // into the unit's pool but is not forced on the new exam.
  if (!p.aiMcqs.isEmpty()) exam.selectedMcqs = p.mcqSeed.mid(0, cuts.mcqs);
  // Assigned without a test, like the comprehension and the paragraph, because the fallbacks were
  // already applied member by member when the part was read.
  exam.selectedBoxFill = p.boxFill;
  exam.selectedComprehension = p.comprehension;
  if (!p.brackets.isEmpty()) {
    // mid stops at the end of the list, so fewer items than the cut allows are simply all taken.
    const QList<Json> cut = p.brackets.mid(0, cuts.brackets);
    if (family == F::thirdPreparatory) {
      // The third preparatory paper asks its bracket and rewrite questions from separate lists:
      // the bracket corrections put into the rewrite list too would print the same sentences
      // under both questions, so the rewrite question keeps the unit's own rewrite models.
      exam.selectedBracketItems = cut;
    } else if (family == F::preparatoryPair) {
      // This family takes up to four items from the full list, whatever cuts.brackets says: six
      // bracket items give the first four, shared by both questions.
      exam.setSharedRewriteAndBrackets(p.brackets.mid(0, 4));
    } else {
      exam.setSharedRewriteAndBrackets(cut);
    }
  }
  if (!p.punctuation.isEmpty()) exam.selectedPunctuationItems = p.punctuation.mid(0, cuts.punctuation);
  exam.selectedParagraph = p.writing;
  // The header is the new exam's own: the national paper's grade line, time and marks, and the
  // default switches, since the answer was written to the national paper's blueprint.
  return exam;
}
