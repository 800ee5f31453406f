#include "shell/teacher_studio_home_page.h"
#include "platform/ui/text_role.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TeacherStudioHomePage::TeacherStudioHomePage(TeacherStudioHomeCallbacks callbacks, QWidget *parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("teacherStudioHomePage"));
  auto *column = new QVBoxLayout(this);
  column->setSpacing(14);
  auto *heading = new QLabel(QStringLiteral(u"استوديو المعلم"), this);
  setTextRole(heading, TextRole::headline);
  column->addWidget(heading);

  const TeacherStudioHomeCallbacks &c = callbacks_;
  const std::tuple<const char *, QString, std::function<void()>> entries[] = {
      {"studioExamGenerator", QStringLiteral(u"منشئ الامتحانات"),
       [&c] { if (c.openExamGenerator) c.openExamGenerator(std::nullopt, std::nullopt); }},
      {"studioFreeExamBuilder", QStringLiteral(u"محرر بناء الاختبار الحر"), c.openFreeExamBuilder},
      {"studioOnlineExamBuilder", QStringLiteral(u"إنشاء اختبار إلكتروني"), c.openOnlineExamBuilder},
      {"studioOnlineExamsManager", QStringLiteral(u"اختباراتي الإلكترونية"), c.openOnlineExamsManager},
      {"studioAiTeacher", QStringLiteral(u"المعلم الذكي"), c.openAiTeacher},
      {"studioStudyPlanners", QStringLiteral(u"خطط المذاكرة"), c.openStudyPlanners},
      {"studioOwnPublicPage", QStringLiteral(u"صفحتي العامة"), c.openOwnPublicPage},
      {"studioGroups", QStringLiteral(u"مجموعاتي"), c.openGroups},
      {"studioRevisionSheet", QStringLiteral(u"شيت المراجعة وكبسولة الوحدة"), c.openRevisionSheet},
      {"studioDictation", QStringLiteral(u"تسميع الكلمات وورقة التسميع"), c.openDictation},
      {"studioCertificates", QStringLiteral(u"شهادات التقدير ولوحة الشرف"), c.openCertificates},
      {"studioBookings", QStringLiteral(u"حجوزات الحصص الحية ومستحقات التدريس"), c.openBookings},
  };
  auto *grid = new QGridLayout;
  grid->setSpacing(12);
  int cell = 0;
  for (const auto &[name, label, action] : entries) {
    auto *button = new QPushButton(label, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    connect(button, &QPushButton::clicked, this, [action] {
      if (action) action();
    });
    grid->addWidget(button, cell / 2, cell % 2);
    ++cell;
  }
  column->addLayout(grid);
  column->addStretch(1);
}

#include "moc_teacher_studio_home_page.cpp"
