#include "shell/chooser_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/bottom_sheet.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/text_role.h"
#include "platform/ui/tile_look.h"

ChooserSheet::ChooserSheet(const QString &title, const QList<ChooserEntry> &entries, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("chooserSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 8);
  column->setSpacing(10);
  QLabel *heading = textLabel(title, TextRole::title, this);
  heading->setObjectName(QStringLiteral("chooserTitle"));
  column->addWidget(heading);
  for (int i = 0; i < entries.size(); ++i) {
    auto *button = new QPushButton(entries[i].title + QLatin1Char('\n') + entries[i].subtitle, this);
    button->setObjectName(QStringLiteral("chooserEntry%1").arg(i));
    button->setCursor(Qt::PointingHandCursor);
    applyTileLook(button, false, {}, 14);
    setTextOnReadingSide(button);
    connect(button, &QPushButton::clicked, this, [this, i] { BottomSheet::finish(this, i); });
    column->addWidget(button);
    entries_ << button;
  }
}

QCoro::Task<std::optional<int>> ChooserSheet::show(QWidget *context, const QString &title,
                                                   const QList<ChooserEntry> &entries) {
  co_return co_await BottomSheet::show<int>(context, new ChooserSheet(title, entries));
}

#include "moc_chooser_sheet.cpp"
