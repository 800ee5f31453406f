#include "shell/student_study_cockpit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "shell/services/grade_preference_service.h"

namespace {
QPushButton *actionButton(const QString &text, const QString &name, std::function<void()> action, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(44);
  QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}
}  // namespace

StudentStudyCockpit::StudentStudyCockpit(StudentStudyCockpitInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("studentStudyCockpit"));
  const auto &preferred = GradePreferenceService::currentGradeNotifier().value();
  gradeId_ = ComprehensiveCurriculumBank::normalizeGradeId(preferred ? preferred->gradeId : QString());

  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto *body = new QWidget(scroll);
  auto *column = new QVBoxLayout(body);
  column->setSpacing(12);

  auto *hero = new QWidget(body);
  hero->setProperty("role", QStringLiteral("card"));
  auto *heroRow = new QHBoxLayout(hero);
  heroRow->addWidget(actionButton(QStringLiteral(u"دخول بكود"), QStringLiteral("enterByCode"), inputs_.enterByCode, hero));
  heroRow->addWidget(actionButton(QStringLiteral(u"أمين المكتبة"), QStringLiteral("aiLibrarian"), inputs_.aiLibrarian, hero));
  column->addWidget(hero);
  if (inputs_.countdownCard) column->addWidget(inputs_.countdownCard);

  auto *metrics = new QHBoxLayout;
  metrics->addWidget(actionButton(QStringLiteral(u"ملفات أوفلاين: %1").arg(inputs_.downloadsCount),
                                  QStringLiteral("downloadsMetric"), inputs_.openDownloads, body));
  metrics->addWidget(actionButton(QStringLiteral(u"دفتر كلماتي: %1").arg(inputs_.wordbookCount),
                                  QStringLiteral("wordbookMetric"), inputs_.openWordbook, body));
  column->addLayout(metrics);

  const QString grade = gradeId_;
  const int unit = unitNumber_;
  auto withGrade = [grade](const std::function<void(const QString &)> &fn) {
    return [fn, grade] { if (fn) fn(grade); };
  };
  auto withUnit = [grade, unit](const std::function<void(const QString &, int)> &fn) {
    return [fn, grade, unit] { if (fn) fn(grade, unit); };
  };
  QPushButton *const tools[] = {
      actionButton(QStringLiteral(u"تدرّب الآن على بنك أسئلة الوحدة"), QStringLiteral("questionBank"), withGrade(inputs_.questionBank), body),
      actionButton(QStringLiteral(u"تسميع الكلمات"), QStringLiteral("dictation"), withUnit(inputs_.dictation), body),
      actionButton(QStringLiteral(u"لعبة الدرس"), QStringLiteral("games"), withUnit(inputs_.games), body),
      actionButton(QStringLiteral(u"كبسولة A4"), QStringLiteral("unitRevision"), withUnit(inputs_.unitRevision), body),
      actionButton(QStringLiteral(u"استوديو مهارات الامتحان"), QStringLiteral("examSkills"), withUnit(inputs_.examSkills), body),
      actionButton(QStringLiteral(u"القاموس الناطق للمناهج"), QStringLiteral("talkingDictionary"), inputs_.talkingDictionary, body),
      actionButton(QStringLiteral(u"القاموس الإنجليزي الشامل"), QStringLiteral("englishDictionary"), inputs_.englishDictionary, body),
      actionButton(QStringLiteral(u"الاختبارات الفورية السريعة"), QStringLiteral("quickQuizzes"), inputs_.quickQuizzes, body),
  };
  auto *grid = new QGridLayout;
  int cell = 0;
  for (QPushButton *tool : tools) {
    grid->addWidget(tool, cell / 2, cell % 2);
    ++cell;
  }
  column->addLayout(grid);
  column->addWidget(actionButton(QStringLiteral(u"خطط المذاكرة ومؤقت التركيز (بومودورو)"), QStringLiteral("studyAndFocus"),
                                 inputs_.studyAndFocus, body));
  column->addStretch(1);
  scroll->setWidget(body);

  if (ScrollPositionKeeper *keeper = inputs_.scrollKeeper) {
    QScrollBar *bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [bar, keeper] { bar->setValue(keeper->offset); });
    connect(bar, &QScrollBar::valueChanged, this, [keeper](int value) { keeper->offset = value; });
  }
}
