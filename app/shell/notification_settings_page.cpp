#include "shell/notification_settings_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/text_role.h"
#include "services/grade_option.h"
#include "services/notification_service.h"
#include "platform/ui/style_role.h"

namespace {

QWidget *settingsCard(const QString &title, const QString &text) {
  auto *card = new QWidget;
  setStyleRole(card, StyleRole::card);
  card->setAttribute(Qt::WA_StyledBackground);
  auto *column = new QVBoxLayout(card);
  auto *heading = new QLabel(title, card);
  setTextRole(heading, TextRole::subtitle);
  column->addWidget(heading);
  if (!text.isEmpty()) {
    auto *body = new QLabel(text, card);
    body->setWordWrap(true);
    setStyleRole(body, StyleRole::secondaryText);
    column->addWidget(body);
  }
  return card;
}

QCoro::Task<> sendTest(QPointer<QWidget> page) {
  co_await NotificationService::sendTestNotification();
  if (page) SnackBar::show(QStringLiteral(u"تم إرسال إشعار تجريبي! تفقّد أعلى الشاشة"), SnackBarKind::info, 3000);
}

QCoro::Task<> save(QPointer<QWidget> page, bool allGrades, bool enabled, QStringList grades) {
  co_await NotificationService::updatePreferences(allGrades, enabled, grades);
  if (page) SnackBar::show(QStringLiteral(u"تم حفظ تفضيلات الإشعارات بنجاح"), SnackBarKind::success, 2000);
}

}  // namespace

NotificationSettingsPage::NotificationSettingsPage(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("notificationSettingsPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageAppBar(QStringLiteral(u"إعدادات الإشعارات والتنبيهات"), this));
  auto *scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto *inner = new QWidget(scroll);
  content_ = new QVBoxLayout(inner);
  content_->setContentsMargins(20, 16, 20, 24);
  content_->setSpacing(12);
  scroll->setWidget(inner);
  layout->addWidget(scroll, 1);
  // The preferences are in memory already, so the page shows at once.
  enabled_ = NotificationService::isEnabled();
  allGrades_ = NotificationService::isAllGrades();
  const QStringList stored = NotificationService::getSelectedGrades();
  selected_ = QSet<QString>(stored.begin(), stored.end());
  rebuild();
}

void NotificationSettingsPage::changed() {
  QStringList grades;
  for (const GradeDef &grade : libraryGrades())
    if (selected_.contains(grade.gradeId)) grades << grade.gradeId;
  rebuild();
  runDetached(save(QPointer<QWidget>(this), allGrades_, enabled_, grades));
}

void NotificationSettingsPage::rebuild() {
  clearLayout(content_);
  content_->addWidget(settingsCard(
      QStringLiteral(u"تنبيهات الملفات الجديدة"),
      QStringLiteral(u"خصّص الإشعارات لتصلك فقط بالصفوف والمراحل الدراسية التي تهمك فور نشر أي مذكرة جديدة.")));
  auto *switchCard =
      settingsCard(QStringLiteral(u"تفعيل الإشعارات"),
                   enabled_ ? QStringLiteral(u"الإشعارات مفعلة ونشطة") : QStringLiteral(u"الإشعارات متوقفة تماماً"));
  auto *toggle = new QCheckBox(switchCard);
  toggle->setObjectName(QStringLiteral("notificationsEnabledSwitch"));
  toggle->setChecked(enabled_);
  connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
    enabled_ = on;
    changed();
  });
  switchCard->layout()->addWidget(toggle);
  content_->addWidget(switchCard);
  if (!enabled_) {
    content_->addStretch();
    return;
  }
  auto *test =
      settingsCard(QStringLiteral(u"التأكد من تفعيل الإشعارات بهاتفك"),
                   QStringLiteral(u"اضغط للتحقق الفعلي وتجربة وصول الإشعار مع الصوت والاهتزاز أعلى شاشة الهاتف فوراً."));
  test->setObjectName(QStringLiteral("testNotificationCard"));
  auto *send = new QPushButton(QStringLiteral(u"إرسال إشعار تجريبي الآن"), test);
  connect(send, &QPushButton::clicked, this, [this] { runDetached(sendTest(QPointer<QWidget>(this))); });
  test->layout()->addWidget(send);
  content_->addWidget(test);

  auto *scope = new QLabel(QStringLiteral(u"نطاق الإشعارات"));
  setTextRole(scope, TextRole::label);
  content_->addWidget(scope);
  auto *choice = new QHBoxLayout;
  auto *all = new QRadioButton(QStringLiteral(u"جميع الصفوف"));
  all->setObjectName(QStringLiteral("allGradesChoice"));
  auto *some = new QRadioButton(QStringLiteral(u"صفوف محددة فقط"));
  some->setObjectName(QStringLiteral("selectedGradesChoice"));
  all->setChecked(allGrades_);
  some->setChecked(!allGrades_);
  connect(all, &QRadioButton::clicked, this, [this] {
    allGrades_ = true;
    changed();
  });
  connect(some, &QRadioButton::clicked, this, [this] {
    allGrades_ = false;
    changed();
  });
  choice->addWidget(all);
  choice->addWidget(some);
  choice->addStretch();
  auto *choiceBox = new QWidget;
  choiceBox->setLayout(choice);
  content_->addWidget(choiceBox);
  if (!allGrades_) content_->addWidget(gradeCards());
  content_->addStretch();
}

QWidget *NotificationSettingsPage::gradeCards() {
  auto *box = new QWidget;
  auto *column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  auto *head = new QHBoxLayout;
  auto *label = new QLabel(QStringLiteral(u"الصفوف المختارة"), box);
  setTextRole(label, TextRole::label);
  head->addWidget(label, 1);
  auto *selectAll = new QPushButton(QStringLiteral(u"تحديد الكل"), box);
  selectAll->setObjectName(QStringLiteral("selectAllGrades"));
  setStyleRole(selectAll, StyleRole::text);
  connect(selectAll, &QPushButton::clicked, this, [this] {
    for (const GradeDef &grade : libraryGrades()) selected_.insert(grade.gradeId);
    changed();
  });
  auto *clear = new QPushButton(QStringLiteral(u"إلغاء الكل"), box);
  clear->setObjectName(QStringLiteral("clearAllGrades"));
  setStyleRole(clear, StyleRole::text);
  connect(clear, &QPushButton::clicked, this, [this] {
    selected_.clear();
    changed();
  });
  head->addWidget(selectAll);
  head->addWidget(clear);
  column->addLayout(head);
  const QStringList stageOrder{QStringLiteral(u"المرحلة الابتدائية"), QStringLiteral(u"المرحلة الإعدادية"),
                               QStringLiteral(u"المرحلة الثانوية"), QStringLiteral(u"التأسيس والمهارات")};
  for (const QString &stage : stageOrder) {
    auto *card = settingsCard(stage, {});
    auto *chips = new QHBoxLayout;
    for (const GradeDef &grade : libraryGrades()) {
      if (grade.stage != stage) continue;
      auto *chip = new QPushButton(grade.shortLabel, card);
      chip->setObjectName(QStringLiteral("gradeChip_") + grade.gradeId);
      setStyleRole(chip, StyleRole::chip);
      chip->setCheckable(true);
      chip->setChecked(selected_.contains(grade.gradeId));
      const QString id = grade.gradeId;
      connect(chip, &QPushButton::clicked, this, [this, id] {
        if (!selected_.remove(id)) selected_.insert(id);
        changed();
      });
      chips->addWidget(chip);
    }
    chips->addStretch();
    qobject_cast<QVBoxLayout *>(card->layout())->addLayout(chips);
    column->addWidget(card);
  }
  return box;
}

#include "moc_notification_settings_page.cpp"
