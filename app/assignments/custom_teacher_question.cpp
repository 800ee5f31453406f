#include "assignments/custom_teacher_question.h"

#include "assignments/interactive_assignment_data.h"

namespace custom_question_kind {
QString name(CustomQuestionKind kind) {
  switch (kind) {
    case CustomQuestionKind::rewrite:
      return QStringLiteral("rewrite");
    case CustomQuestionKind::vocab:
      return QStringLiteral("vocab");
    case CustomQuestionKind::open:
      return QStringLiteral("open");
    case CustomQuestionKind::mcq:
      break;
  }
  return QStringLiteral("mcq");
}

CustomQuestionKind fromName(const QString &text) {
  for (CustomQuestionKind kind : all)
    if (name(kind) == text) return kind;
  return CustomQuestionKind::mcq;
}

QString label(CustomQuestionKind kind) {
  switch (kind) {
    case CustomQuestionKind::rewrite:
      return QStringLiteral(u"إعادة صياغة (Rewrite)");
    case CustomQuestionKind::vocab:
      return QStringLiteral(u"مفردة (Word)");
    case CustomQuestionKind::open:
      return QStringLiteral(u"سؤال مقالي / قصة");
    case CustomQuestionKind::mcq:
      break;
  }
  return QStringLiteral(u"اختيار من متعدد");
}
}  // namespace custom_question_kind

CustomTeacherQuestion CustomTeacherQuestion::fromJson(const Json &map) {
  using assignment_json::text;
  CustomTeacherQuestion q;
  q.id = text(map, "id", {});
  q.kind = custom_question_kind::fromName(text(map, "kind", {}));
  q.gradeLabel = text(map, "gradeLabel", q.gradeLabel);
  q.unitTag = text(map, "unitTag", {});
  q.prompt = text(map, "prompt", {});
  const auto options = map.find("options");
  if (options != map.end() && !options->is_null()) {
    if (!options->is_array()) throw AssignmentFormatError("options is not a list");
    for (const Json &option : *options) q.options << (option.is_null() ? QStringLiteral("null") : json::asText(option));
  }
  q.answer = text(map, "answer", {});
  q.notesAr = text(map, "notesAr", {});
  q.createdAtIso = text(map, "createdAtIso", {});
  return q;
}

Json CustomTeacherQuestion::toJson() const {
  Json map = Json::object();
  map["id"] = json::toStd(id);
  map["kind"] = json::toStd(custom_question_kind::name(kind));
  map["gradeLabel"] = json::toStd(gradeLabel);
  map["unitTag"] = json::toStd(unitTag);
  map["prompt"] = json::toStd(prompt);
  map["options"] = json::fromStringList(options);
  map["answer"] = json::toStd(answer);
  map["notesAr"] = json::toStd(notesAr);
  map["createdAtIso"] = json::toStd(createdAtIso);
  return map;
}
