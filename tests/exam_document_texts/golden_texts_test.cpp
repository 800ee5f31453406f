// Each paper form's student paper and answer key from the fixture exam, pinned as files that
// were read line by line against the printed forms. Set TARNAVELO_UPDATE_GOLDEN=1 to rewrite
// them after a deliberate change, then read the difference before committing it.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>

#include "text_fixture.h"
#include "text_lines.h"

namespace {

QString goldenPath(const QString &name) { return QStringLiteral(TARNAVELO_TEXTS_GOLDEN_DIR "/") + name; }

void expectGolden(const QString &name, const QString &actual) {
  QFile file(goldenPath(name));
  if (qEnvironmentVariableIsSet("TARNAVELO_UPDATE_GOLDEN")) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    file.write(actual.toUtf8() + '\n');
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "missing " << name.toStdString();
  QString expected = QString::fromUtf8(file.readAll());
  expected.chop(1);  // the file's own final line feed
  // Report the first line that differs rather than two whole papers.
  const QStringList want = linesOf(expected), got = linesOf(actual);
  for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
    if (want.value(i) == got.value(i) && i < want.size() && i < got.size()) continue;
    ADD_FAILURE() << name.toStdString() << " line " << i + 1 << "\n  pinned: " << want.value(i).toStdString()
                  << "\n  now:    " << got.value(i).toStdString();
    return;
  }
}

struct FormCase {
  const char *name;
  const char *grade;
  bool advanced;
};

const FormCase kForms[] = {
    {"p4", "p4", false},     {"p5", "p5", false},     {"prep1", "prep1", false},         {"prep3", "prep3", false},
    {"sec1", "sec1", false}, {"sec3", "sec3", false}, {"advanced_prep3", "prep3", true},
};

TEST(ExamTexts, EachFormMatchesItsPinnedPaperAndKey) {
  for (const FormCase &form : kForms) {
    const EditableExamState exam = textFixtureExam(QString::fromUtf8(form.grade), form.advanced);
    const QString name = QString::fromUtf8(form.name);
    expectGolden(name + QStringLiteral("_paper.txt"), exam.generateStudentPaperText());
    expectGolden(name + QStringLiteral("_key.txt"), exam.generateModelAnswerText());
  }
}

}  // namespace
