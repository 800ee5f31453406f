#include "shell/chooser_sheet.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"

ChooserSheet::ChooserSheet(const QString &title, const QList<ChooserEntry> &entries, QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("chooserSheet"));
  setLayoutDirection(Qt::RightToLeft);
  const ThemeColors colors = AppTheme::colors(AppTheme::isDark());
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 8);
  column->setSpacing(10);
  auto *heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("chooserTitle"));
  QFont headingFont = heading->font();
  headingFont.setPixelSize(17);
  headingFont.setWeight(QFont::ExtraBold);
  heading->setFont(headingFont);
  column->addWidget(heading);
  for (int i = 0; i < entries.size(); ++i) {
    auto *button = new QPushButton(entries[i].title + QLatin1Char('\n') + entries[i].subtitle, this);
    button->setObjectName(QStringLiteral("chooserEntry%1").arg(i));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                         "border-radius: 14px; padding: 12px 16px; text-align: left; }")
                              .arg(colors.background.name(), colors.onSurface.name(), colors.outlineVariant.name()));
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
