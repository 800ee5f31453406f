#include "assignments_screens/assignment_results_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "assignments/interactive_assignment_service.h"
#include "assignments_screens/assignment_honor_hand_over.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"

namespace {
constexpr int kResultsListMaxHeight = 280;
constexpr int kPlaceSize = 26;
}  // namespace

AssignmentResultsSheet::AssignmentResultsSheet(InteractiveAssignmentData assignment,
                                               std::function<void(const InteractiveAssignmentData &)> onRefreshed,
                                               QWidget *parent)
    : QWidget(parent), assignment_(std::move(assignment)), onRefreshed_(std::move(onRefreshed)) {
  setObjectName(QStringLiteral("assignmentResultsSheet"));
  setLayoutDirection(Qt::RightToLeft);
  layout_ = new QVBoxLayout(this);
  rebuild();
}

void AssignmentResultsSheet::rebuild() {
  clearLayout(layout_);
  auto *header = new QHBoxLayout;
  auto *titles = new QVBoxLayout;
  QLabel *title = textLabel(assignment_.title, TextRole::title, this, true);
  title->setObjectName(QStringLiteral("resultsTitle"));
  titles->addWidget(title);
  QLabel *meta =
      textLabel(QStringLiteral(u"الكود: ") + bidi::isolateLeftToRight(assignment_.code) + QString::fromUtf8(" • ") +
                    arabicCount(assignment_.results.size(), arabic_nouns::submission),
                TextRole::caption, this);
  meta->setObjectName(QStringLiteral("resultsMeta"));
  setLabelColor(meta, [](const ThemeColors &c) { return c.onSurfaceVariant; });
  titles->addWidget(meta);
  header->addLayout(titles, 1);
  auto *refreshButton = new QToolButton(this);
  refreshButton->setObjectName(QStringLiteral("resultsRefresh"));
  refreshButton->setToolTip(QStringLiteral(u"تحديث النتائج من السحابة"));
  refreshButton->setIcon(Icons::icon(QStringLiteral("redo"), AppTheme::current().onSurface));
  connect(refreshButton, &QToolButton::clicked, this, [this] { runDetached(refresh()); });
  header->addWidget(refreshButton);
  layout_->addLayout(header);

  const QList<AssignmentResultEntry> sorted = assignment_honor_hand_over::ranked(assignment_.results);
  if (sorted.isEmpty()) {
    QLabel *empty = textLabel(QStringLiteral(u"لا توجد تسليمات مسجلة لهذا الكود بعد."), TextRole::body, this, true);
    empty->setObjectName(QStringLiteral("resultsEmpty"));
    layout_->addWidget(empty);
    return;
  }
  auto *rows = new QWidget;
  auto *rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < sorted.size(); ++i) {
    auto *row = new QHBoxLayout;
    auto *place = new IconBadge(kPlaceSize, rows);
    place->setAccent([](const ThemeColors &c) { return c.primary; }, IconBadge::Fill::tinted, 0.14);
    place->setMarkColor([](const ThemeColors &c) { return c.onSurface; });
    place->setMark(QString::number(i + 1));
    setTextRole(place, TextRole::label);
    row->addWidget(place);
    row->addWidget(textLabel(sorted[i].studentName, TextRole::body, rows), 1);
    QLabel *score = textLabel(assignment_honor_hand_over::scoreText(sorted[i]), TextRole::label, rows);
    score->setObjectName(QStringLiteral("resultScore"));
    setLabelColor(score, [](const ThemeColors &c) { return c.success; });
    row->addWidget(score);
    rowsLayout->addLayout(row);
  }
  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("resultsList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(rows);
  scroll->setMaximumHeight(kResultsListMaxHeight);
  scroll->setMinimumHeight(std::min(kResultsListMaxHeight, rows->sizeHint().height()));
  layout_->addWidget(scroll);
  auto *certificates = new QPushButton(QStringLiteral(u"إصدار شهادات ولوحة شرف الأوائل"), this);
  certificates->setObjectName(QStringLiteral("resultsCertificates"));
  connect(certificates, &QPushButton::clicked, this, [this] { BottomSheet::finish(this, true); });
  layout_->addWidget(certificates);
}

QCoro::Task<> AssignmentResultsSheet::refresh() {
  QPointer<AssignmentResultsSheet> self = this;
  const std::optional<InteractiveAssignmentData> found =
      co_await InteractiveAssignmentService::refreshByCode(assignment_.code);
  if (!self || !found) co_return;
  assignment_ = *found;
  if (onRefreshed_) onRefreshed_(assignment_);
  rebuild();
  emit refreshed();
}

QCoro::Task<bool> AssignmentResultsSheet::show(QWidget *parent, InteractiveAssignmentData assignment,
                                               std::function<void(const InteractiveAssignmentData &)> onRefreshed) {
  auto *content = new AssignmentResultsSheet(std::move(assignment), std::move(onRefreshed));
  const std::optional<bool> chosen = co_await BottomSheet::show<bool>(parent, content);
  co_return chosen.value_or(false);
}

#include "moc_assignment_results_sheet.cpp"
