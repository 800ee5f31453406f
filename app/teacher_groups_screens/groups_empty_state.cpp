#include "teacher_groups_screens/groups_empty_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace groups_empty_state {

QWidget *build(std::function<void()> onCreate, QWidget *parent) {
  auto *scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("groupsEmptyState"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setContentsMargins(24, 32, 24, 32);
  column->setSpacing(14);
  column->addStretch(1);
  auto *icon = new QLabel(content);
  icon->setAlignment(Qt::AlignCenter);
  AppTheme::follow(icon, [icon] {
    icon->setPixmap(
        Icons::pixmap(QStringLiteral("groups"), AppTheme::current().primary, 72, icon->devicePixelRatioF()));
  });
  column->addWidget(icon);
  auto *title = new QLabel(QStringLiteral(u"لا توجد مجموعات مسجلة بعد"), content);
  title->setObjectName(QStringLiteral("emptyGroupsTitle"));
  title->setAlignment(Qt::AlignCenter);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);
  auto *line = captionLabel(QStringLiteral(u"أنشئ مجموعات طلابك لمتابعة الحضور بضغطة زر، ورصد الدرجات، وإصدار الشهادات "
                                           u"وتقارير واتساب لأولياء الأمور."),
                            content, true);
  line->setAlignment(Qt::AlignCenter);
  // A wrapping label keeps its height for its width only when the column gives it the width.
  column->addWidget(line);
  auto *pills = new QHBoxLayout;
  pills->setSpacing(8);
  pills->addStretch(1);
  const QRgb accents[] = {ThemeAccents::emerald, ThemeAccents::brightIndigo, ThemeAccents::deepTeal,
                          ThemeAccents::amber};
  const char16_t *labels[] = {u"تحضير سريع", u"رصد الدرجات", u"تقارير واتساب", u"كروت QR"};
  for (int i = 0; i < 4; ++i) {
    auto *pill = new StatusChip(QString::fromUtf16(labels[i]), QColor(accents[i]), content, 13);
    pill->setObjectName(QStringLiteral("featurePill"));
    pills->addWidget(pill);
  }
  pills->addStretch(1);
  column->addLayout(pills);
  auto *create = new QPushButton(QStringLiteral(u"إنشاء أول مجموعة"), content);
  create->setObjectName(QStringLiteral("createFirstGroup"));
  create->setCursor(Qt::PointingHandCursor);
  create->setMinimumHeight(44);
  QObject::connect(create, &QPushButton::clicked, create, [onCreate = std::move(onCreate)] { onCreate(); });
  column->addWidget(create, 0, Qt::AlignHCenter);
  column->addStretch(2);
  scroll->setWidget(content);
  return scroll;
}

}  // namespace groups_empty_state
