#include "pane_fixture.h"

#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include "platform/core/folders.h"
#include "support/waits.h"

namespace {
QString numbered(const char *prefix, int k) { return QString::fromUtf8(prefix) + QString::number(k); }

Json raw(const char *prefix, int k) {
  return Json{{"raw", json::toStd(numbered(prefix, k) + QStringLiteral(" (word)."))}, {"ans", "answer."}};
}
}  // namespace

ModernUnitData smallUnit(const QString &gradeId) {
  ModernUnitData u;
  u.gradeId = gradeId;
  u.unitNumber = 1;
  u.unitTitleEn = QStringLiteral("Unit 1: Small Things");
  for (int i = 0; i < 2; ++i) {
    Json questions = Json::array();
    for (int j = 0; j < 5; ++j) questions.push_back(Json{{"q", json::toStd(QStringLiteral("L%1 q%2").arg(i).arg(j))}});
    u.listening << Json{{"name", json::toStd(numbered("Group ", i))}, {"material", "Script"}, {"questions", questions}};
    u.boxFill << Json{{"name", json::toStd(numbered("Box ", i))},
                      {"box", {"w1", "w2"}},
                      {"text", json::toStd(numbered("Box text ", i))},
                      {"answers", {"w1", "w2"}}};
    u.passages << Json{{"title", json::toStd(numbered("Passage ", i))},
                       {"passage", "Text."},
                       {"mcqs", {Json{{"q", "Why?"}, {"options", {"a", "b", "c", "d"}}, {"correct", 0}}}},
                       {"open", Json::array()}};
    u.writing << Json{{"title", json::toStd(numbered("Topic ", i))}, {"guiding", {"a", "b"}}, {"sample", ""}};
  }
  for (int i = 0; i < 16; ++i) {
    const std::string q = json::toStd(numbered("Q", i));
    u.mcqs << Json{{"q", q}, {"options", {q + " a", q + " b", q + " c", q + " d"}}, {"correct", 0}};
  }
  for (int i = 0; i < 8; ++i) {
    u.brackets << raw("B", i);
    u.punctuation << raw("P", i);
    u.reorderPool << raw("R", i);
    u.translationPool << Json{{"direction", "en_to_ar"}, {"text", json::toStd(numbered("T", i))}, {"ans", "x"}};
    u.mrqPool << Json{
        {"q", json::toStd(numbered("M", i))}, {"options", {"1", "2", "3", "4", "5"}}, {"correctIndices", {0, 2}}};
  }
  return u;
}

void setSmallExam(AiExamGeneratorPageState &page, const QString &gradeId, bool advanced) {
  const ModernUnitData unit = smallUnit(gradeId);
  EditableExamState::Options options;
  options.isAdvancedLevel = advanced;
  options.prepBlocks = std::make_shared<NoPrepExamBlocks>();
  options.unitsForGrade = [unit](const QString &) { return QList<ModernUnitData>{unit}; };
  page.useExamForTesting(EditableExamState(page.text(ExamPageText::teacherName), unit, options));
}

void PaneTest::showInWindow(QWidget *content, int width, int height) {
  window_ = std::make_unique<QWidget>();
  auto *column = new QVBoxLayout(window_.get());
  column->setContentsMargins(0, 0, 0, 0);
  content->setParent(window_.get());
  column->addWidget(content);
  window_->resize(width, height);
  window_->show();
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QApplication::setActiveWindow(window_.get());
}

void PaneTest::savePicture(const QString &name) {
  settleUi();
  const QImage picture = window_->grab().toImage();
  const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
  ASSERT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}
