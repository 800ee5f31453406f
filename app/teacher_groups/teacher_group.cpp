#include "teacher_groups/teacher_group.h"

#include <array>

#include "teacher_groups/ledger_records_reading.h"

TeacherGroup TeacherGroup::fromJson(const Json &map) { return ledger_records::readGroup(map); }

Json TeacherGroup::toJson() const {
  Json studentList = Json::array();
  for (const GroupStudent &s : students) studentList.push_back(s.toJson());
  return Json{{"id", json::toStd(id)},
              {"name", json::toStd(name)},
              {"gradeLabel", json::toStd(gradeLabel)},
              {"scheduleLabel", json::toStd(scheduleLabel)},
              {"gradeId", json::toStd(gradeId)},
              {"currentUnitNumber", currentUnitNumber},
              {"currentLessonNumber", currentLessonNumber},
              {"monthlyFee", monthlyFee},
              {"students", std::move(studentList)}};
}

TeacherGroup TeacherGroup::copyWith(const TeacherGroupChanges &c) const {
  TeacherGroup g = *this;
  if (c.name) g.name = *c.name;
  if (c.gradeLabel) g.gradeLabel = *c.gradeLabel;
  if (c.scheduleLabel) g.scheduleLabel = *c.scheduleLabel;
  if (c.gradeId) g.gradeId = *c.gradeId;
  if (c.currentUnitNumber) g.currentUnitNumber = *c.currentUnitNumber;
  if (c.currentLessonNumber) g.currentLessonNumber = *c.currentLessonNumber;
  if (c.monthlyFee) g.monthlyFee = *c.monthlyFee;
  if (c.students) g.students = *c.students;
  return g;
}

QString TeacherGroup::effectiveGradeId() const {
  QString chosen = gradeId.trimmed();
  if (!chosen.isEmpty()) return chosen;
  return inferGradeIdFromText(gradeLabel + QLatin1Char(' ') + name);
}

QString TeacherGroup::inferGradeIdFromText(const QString &text) {
  struct Rule {
    const char16_t *phrases[7];
    const char *gradeId;
  };
  // Plain substrings, tested in this order; the first found decides. No letter folding: a
  // phrase written any other way falls to the default.
  static const std::array<Rule, 9> rules{{
      {{u"الأول الإعدادي", u"1 إعدادي", u"1 اعدادي", u"أولى إعدادي", u"اولى اعدادي", u"prep 1", u"prep1"}, "prep1"},
      {{u"الثاني الإعدادي", u"2 إعدادي", u"2 اعدادي", u"تانية إعدادي", u"ثانية إعدادي", u"prep 2", u"prep2"}, "prep2"},
      {{u"الثالث الإعدادي", u"3 إعدادي", u"3 اعدادي", u"تالتة إعدادي", u"ثالثة إعدادي", u"prep 3", u"prep3"}, "prep3"},
      {{u"الرابع الابتدائي", u"4 ابتدائي", u"رابعة ابتدائي", u"prim 4", u"p4"}, "p4"},
      {{u"الخامس الابتدائي", u"5 ابتدائي", u"خامسة ابتدائي", u"prim 5", u"p5"}, "p5"},
      {{u"السادس الابتدائي", u"6 ابتدائي", u"سادسة ابتدائي", u"prim 6", u"p6"}, "p6"},
      {{u"الأول الثانوي", u"1 ثانوي", u"أولى ثانوي", u"اولى ثانوي", u"sec 1", u"sec1"}, "sec1"},
      {{u"الثاني الثانوي", u"2 ثانوي", u"تانية ثانوي", u"ثانية ثانوي", u"sec 2", u"sec2"}, "sec2_bac"},
      {{u"الثالث الثانوي", u"3 ثانوي", u"تالتة ثانوي", u"ثانوية عامة", u"sec 3", u"sec3"}, "sec3"},
  }};
  const QString lowered = text.trimmed().toLower();
  for (const Rule &rule : rules) {
    for (const char16_t *phrase : rule.phrases) {
      if (phrase && lowered.contains(QString::fromUtf16(phrase))) return QString::fromLatin1(rule.gradeId);
    }
  }
  return QStringLiteral("prep3");
}

bool TeacherGroup::matchesWeekday(const QDate &date) const {
  QString label = scheduleLabel;
  label.replace(QChar(0x0623), QChar(0x0627))
      .replace(QChar(0x0625), QChar(0x0627))
      .replace(QChar(0x0622), QChar(0x0627));
  label = label.trimmed();
  if (label.isEmpty() || !date.isValid()) return false;
  // Monday first, as QDate numbers the days; the folded forms (no hamza), as the label is folded.
  static const std::array<const char16_t *, 7> days{u"الاثنين", u"الثلاثاء", u"الاربعاء", u"الخميس",
                                                    u"الجمعة",  u"السبت",    u"الاحد"};
  const QString day = QString::fromUtf16(days[static_cast<size_t>(date.dayOfWeek() - 1)]);
  if (label.contains(day)) return true;
  QString bare = day;
  bare.remove(bare.indexOf(QStringLiteral(u"ال")), 2);
  return label.contains(bare);
}

std::optional<int> TeacherGroup::indexOfStudent(const QString &studentId) const {
  for (int i = 0; i < students.size(); ++i)
    if (students.at(i).id == studentId) return i;
  return std::nullopt;
}
