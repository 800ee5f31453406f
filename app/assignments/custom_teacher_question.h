// One question of the teacher's private bank, typed by hand or extracted by the AI from a
// pasted text; kept on this device only.
#pragma once
#include <QString>
#include <QStringList>

#include "platform/core/json.h"

enum class CustomQuestionKind { mcq, rewrite, vocab, open };

namespace custom_question_kind {
QString name(CustomQuestionKind kind);
// The exact value name; anything else (or nothing) is mcq.
CustomQuestionKind fromName(const QString &name);
// "اختيار من متعدد", "إعادة صياغة (Rewrite)", "مفردة (Word)", "سؤال مقالي / قصة".
QString label(CustomQuestionKind kind);
inline constexpr CustomQuestionKind all[] = {CustomQuestionKind::mcq, CustomQuestionKind::rewrite,
                                             CustomQuestionKind::vocab, CustomQuestionKind::open};
}  // namespace custom_question_kind

struct CustomTeacherQuestion {
  QString id;
  CustomQuestionKind kind = CustomQuestionKind::mcq;
  QString gradeLabel = QStringLiteral(u"عام");
  QString unitTag;
  QString prompt;
  QStringList options;
  QString answer;
  QString notesAr;
  QString createdAtIso;

  // Texts take the text form of any value; options that are not a list throw
  // AssignmentFormatError.
  static CustomTeacherQuestion fromJson(const Json &map);
  Json toJson() const;
  bool operator==(const CustomTeacherQuestion &) const = default;
};
