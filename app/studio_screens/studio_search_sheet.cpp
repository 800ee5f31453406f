#include "studio_screens/studio_search_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/chevron_label.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {

QPushButton *resultRow(const StudioToolItem &tool, QWidget *parent) {
  // The kit's flat look: a bare push button takes the app's filled primary look, under which
  // the row's own dark labels could not be read.
  QPushButton *row = flatButton(QString(), parent);
  row->setObjectName(QStringLiteral("studioSearchResult_") + tool.id);
  row->setCursor(Qt::PointingHandCursor);
  row->setMinimumHeight(58);
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 6, 8, 6);
  auto *square = new CardFrame(row, 10);
  square->setFill(CardFrame::fixed(tool.color, 0.12));
  square->setFixedSize(40, 40);
  auto *squareLayout = new QHBoxLayout(square);
  squareLayout->setContentsMargins(0, 0, 0, 0);
  auto *icon = new QLabel(square);
  icon->setPixmap(Icons::pixmap(tool.icon, tool.color, 22, row->devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  squareLayout->addWidget(icon);
  layout->addWidget(square);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(textLabel(tool.title, TextRole::label, row));
  auto *subtitle = captionLabel(tool.subtitle, row);
  texts->addWidget(subtitle);
  layout->addLayout(texts, 1);
  auto *arrow = new ChevronLabel(row);
  layout->addWidget(arrow);
  for (QWidget *child : row->findChildren<QWidget *>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

}  // namespace

namespace studio_search_sheet {

QWidget *content(const QList<StudioToolItem> &tools, QWidget *host) {
  auto *frame = new SheetFrame(QStringLiteral(u"البحث السريع في أدوات الاستوديو"));
  frame->setObjectName(QStringLiteral("studioSearchSheet"));
  frame->setLayoutDirection(Qt::RightToLeft);
  if (host) frame->setHeightShare(host, 0.78);
  auto *field = new QLineEdit(frame);
  field->setObjectName(QStringLiteral("studioSearchField"));
  field->setPlaceholderText(QStringLiteral(u"ابحث عن: تحضير، امتحان، تسميع، واتساب..."));
  field->addAction(Icons::icon(QStringLiteral("search"), AppTheme::current().onSurfaceVariant),
                   QLineEdit::LeadingPosition);
  field->setClearButtonEnabled(true);
  frame->column()->addWidget(field);
  QVBoxLayout *results = frame->addScrollingBody();
  results->setSpacing(8);
  auto fill = [frame, results, tools](const QString &query) {
    clearLayout(results);
    const QList<StudioToolItem> found = studio_catalogue::search(tools, query);
    if (found.isEmpty()) {
      auto *none = captionLabel(QStringLiteral(u"لا توجد أداة مطابقة للبحث."), frame);
      none->setObjectName(QStringLiteral("studioSearchNothing"));
      none->setAlignment(Qt::AlignCenter);
      results->addWidget(none);
    }
    for (const StudioToolItem &tool : found) {
      QPushButton *row = resultRow(tool, frame);
      QObject::connect(row, &QPushButton::clicked, frame, [frame, tool] { BottomSheet::finish(frame, tool); });
      results->addWidget(row);
    }
    results->addStretch(1);
  };
  fill(QString());
  QObject::connect(field, &QLineEdit::textChanged, frame, fill);
  QTimer::singleShot(0, field, [field] { field->setFocus(); });
  return frame;
}

QCoro::Task<std::optional<StudioToolItem>> show(QWidget *host, QList<StudioToolItem> tools) {
  co_return co_await BottomSheet::show<StudioToolItem>(host, content(std::move(tools), host));
}

}  // namespace studio_search_sheet
