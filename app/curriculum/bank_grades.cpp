// The fixed list of bank grades and which of them a user is offered.
#include <QHash>
#include <QSet>

#include "curriculum/question_bank_hub_service.h"

const QList<BankGradeInfo> &QuestionBankHubService::supportedGrades() {
  static const QList<BankGradeInfo> grades = {
      {QStringLiteral("sec3"), QStringLiteral(u"الصف الثالث الثانوي العام"),
       QStringLiteral("3rd Year Secondary (General Certificate)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • رواية The Count of Monte Cristo"),
       QStringLiteral("assets/data/sec3_general_comprehensive_bank.json"), QStringLiteral("The Count of Monte Cristo"),
       QStringLiteral(u"المرحلة الثانوية")},
      {QStringLiteral("sec2_bac"), QStringLiteral(u"الصف الثاني الثانوي (البكالوريا المصرية)"),
       QStringLiteral("2nd Year Secondary (Egyptian Baccalaureate)"),
       QStringLiteral(u"المنهج الجديد المعتمد للبكالوريا المصرية 2026/2027 • رواية The Lost World"),
       QStringLiteral("assets/data/sec2_bac_comprehensive_bank.json"), QStringLiteral("The Lost World"),
       QStringLiteral(u"المرحلة الثانوية")},
      {QStringLiteral("sec1"), QStringLiteral(u"الصف الأول الثانوي العام"),
       QStringLiteral("1st Year Secondary (General)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • رواية The Old Man and the Sea"),
       QStringLiteral("assets/data/sec1_general_comprehensive_bank.json"), QStringLiteral("The Old Man and the Sea"),
       QStringLiteral(u"المرحلة الثانوية")},
      {QStringLiteral("prep3"), QStringLiteral(u"الصف الثالث الإعدادي (English 9)"),
       QStringLiteral("3rd Preparatory (English 9)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • قصة The School Garden Project"),
       QStringLiteral("assets/data/prep3_english9_comprehensive_bank.json"),
       QStringLiteral("The School Garden Project"), QStringLiteral(u"المرحلة الإعدادية")},
      {QStringLiteral("prep2"), QStringLiteral(u"الصف الثاني الإعدادي (English 8)"),
       QStringLiteral("2nd Preparatory (English 8)"),
       QStringLiteral(
           u"المنهج الجديد المعتمد 2026/2027 • قصتا The Little Inventor و The Adventure of the Hidden Island"),
       QStringLiteral("assets/data/prep2_english8_comprehensive_bank.json"),
       QStringLiteral("The Little Inventor & The Adventure of the Hidden Island"),
       QStringLiteral(u"المرحلة الإعدادية")},
      {QStringLiteral("prep1"), QStringLiteral(u"الصف الأول الإعدادي (English 7)"),
       QStringLiteral("1st Preparatory (English 7)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • قصتا The Magic Classroom و The Dream Team"),
       QStringLiteral("assets/data/prep1_english7_comprehensive_bank.json"),
       QStringLiteral("The Magic Classroom & The Dream Team"), QStringLiteral(u"المرحلة الإعدادية")},
      {QStringLiteral("primary4"), QStringLiteral(u"الصف الرابع الابتدائي (English 4)"),
       QStringLiteral("4th Primary (English 4)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • بنك شامل للوحدات 1 إلى 6"),
       QStringLiteral("assets/data/primary4_english4_comprehensive_bank.json"), QStringLiteral("English 4 Readings"),
       QStringLiteral(u"المرحلة الابتدائية")},
      {QStringLiteral("primary5"), QStringLiteral(u"الصف الخامس الابتدائي (English 5)"),
       QStringLiteral("5th Primary (English 5)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • بنك شامل للوحدات 1 إلى 6"),
       QStringLiteral("assets/data/primary5_english5_comprehensive_bank.json"), QStringLiteral("English 5 Readings"),
       QStringLiteral(u"المرحلة الابتدائية")},
      {QStringLiteral("primary6"), QStringLiteral(u"الصف السادس الابتدائي (English 6)"),
       QStringLiteral("6th Primary (English 6)"),
       QStringLiteral(u"المنهج الجديد المعتمد 2026/2027 • قصة Water Savers وقراءات الوحدات"),
       QStringLiteral("assets/data/primary6_english6_comprehensive_bank.json"), QStringLiteral("Water Savers"),
       QStringLiteral(u"المرحلة الابتدائية")},
  };
  return grades;
}

QList<BankGradeInfo> QuestionBankHubService::getGradesForUser(bool isTeacher, const QString &preferredGradeId) {
  const QList<BankGradeInfo> &all = supportedGrades();
  if (isTeacher) return all;
  const QString id = preferredGradeId.trimmed().toLower();
  if (id.isEmpty()) return {all.first()};

  static const QList<QPair<QStringList, QStringList>> table = {
      {{"s3", "sec3"}, {"sec3"}},         {{"s2", "sec2", "sec2_gen", "sec2_bac"}, {"sec2_bac"}},
      {{"s1", "sec1"}, {"sec1"}},         {{"m3", "prep3"}, {"prep3"}},
      {{"m2", "prep2"}, {"prep2"}},       {{"m1", "prep1"}, {"prep1"}},
      {{"p5", "primary5"}, {"primary5"}}, {{"p6", "primary6"}, {"primary6"}},
      {{"p4", "primary4"}, {"primary4"}}, {{"p3", "p2", "p1", "kg"}, {"primary4", "primary5", "primary6"}},
  };
  QStringList selected = {QStringLiteral("sec3")};
  for (const auto &row : table) {
    if (row.first.contains(id)) {
      selected = row.second;
      break;
    }
  }
  QList<BankGradeInfo> out;
  for (const BankGradeInfo &grade : all)
    if (selected.contains(grade.hubId)) out << grade;
  if (out.isEmpty()) out << all.first();
  return out;
}
