#include "teacher_groups_screens/groups_empty_state.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/empty_state.h"
#include "platform/ui/status_chip.h"

namespace groups_empty_state {

QWidget *build(std::function<void()> onCreate, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("groupsEmptyState"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *content = new EmptyState(QStringLiteral("groups"), QStringLiteral(u"لا توجد مجموعات مسجلة بعد"),
                                 QStringLiteral(u"أنشئ مجموعات طلابك لمتابعة الحضور بضغطة زر، ورصد الدرجات، وإصدار "
                                                u"الشهادات وتقارير واتساب لأولياء الأمور."),
                                 scroll);
  content->titleLabel()->setObjectName(QStringLiteral("emptyGroupsTitle"));
  auto *pills = new QWidget;
  auto *row = new QHBoxLayout(pills);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addStretch(1);
  const QRgb accents[] = {ThemeAccents::emerald, ThemeAccents::brightIndigo, ThemeAccents::deepTeal,
                          ThemeAccents::amber};
  const char16_t *labels[] = {u"تحضير سريع", u"رصد الدرجات", u"تقارير واتساب", u"كروت QR"};
  for (int i = 0; i < 4; ++i) {
    auto *pill = new StatusChip(QString::fromUtf16(labels[i]), QColor(accents[i]), pills, 13);
    pill->setObjectName(QStringLiteral("featurePill"));
    row->addWidget(pill);
  }
  row->addStretch(1);
  content->addExtra(pills);
  QPushButton *create = content->addAction(QStringLiteral(u"إنشاء أول مجموعة"), QStringLiteral("createFirstGroup"));
  QObject::connect(create, &QPushButton::clicked, create, [onCreate = std::move(onCreate)] { onCreate(); });
  scroll->setWidget(content);
  return scroll;
}

}  // namespace groups_empty_state
