#include "exam_generator/exam_split_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/icons.h"
#include "platform/ui/text_role.h"

namespace {
constexpr int kMinPreview = 180;
constexpr int kMinBelow = 170;
constexpr double kMinRatio = 0.32;
constexpr double kMaxRatio = 0.8;

class DragBar : public QWidget {
 public:
  DragBar(AiExamGeneratorPageState &page, QWidget *parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("splitDragBar"));
    setCursor(Qt::SizeVerCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    auto *handle = new QLabel(this);
    styleSurface(this, {.fill = [](const ThemeColors &c) { return c.divider; },
                        .text = [](const ThemeColors &c) { return c.onQuiet; }});
    AppTheme::follow(this, [handle] {
      handle->setPixmap(Icons::pixmap(QStringLiteral("drag_handle"), AppTheme::current().onQuiet, 18));
    });
    row->addStretch(1);
    row->addWidget(handle);
    row->addWidget(textLabel(QStringLiteral(u"اسحب لتكبير المعاينة أو المحرر • أي تعديل بالأسفل يظهر في الورقة فوراً"),
                             TextRole::caption, this));
    row->addStretch(1);
  }

 protected:
  void mousePressEvent(QMouseEvent *event) override { lastY_ = event->globalPosition().y(); }
  void mouseMoveEvent(QMouseEvent *event) override {
    if (!(event->buttons() & Qt::LeftButton)) return;
    const double y = event->globalPosition().y();
    const double dy = y - lastY_;
    lastY_ = y;
    const int height = parentWidget()->height();
    page_.setSplitRatio(ExamSplitArea::draggedRatio(page_.splitRatio(), height, dy));
  }

 private:
  AiExamGeneratorPageState &page_;
  double lastY_ = 0;
};
}  // namespace

ExamSplitArea::ExamSplitArea(AiExamGeneratorPageState &page, QWidget *preview, QWidget *editor, QWidget *parent)
    : QWidget(parent), page_(page), preview_(preview), dragBar_(new DragBar(page, this)), editor_(editor) {
  preview_->setParent(this);
  editor_->setParent(this);
  connect(&page_, &AiExamGeneratorPageState::viewChanged, this, &ExamSplitArea::place);
}

int ExamSplitArea::previewHeight(double splitRatio, int areaHeight) {
  const int wanted = int(splitRatio * areaHeight);
  // An area too low for both limits keeps the ratio as it is.
  if (areaHeight - kMinBelow < kMinPreview) return wanted;
  return std::clamp(wanted, kMinPreview, areaHeight - kMinBelow);
}

double ExamSplitArea::draggedRatio(double splitRatio, int areaHeight, double dy) {
  if (areaHeight <= 0) return splitRatio;
  return std::clamp((splitRatio * areaHeight + dy) / areaHeight, kMinRatio, kMaxRatio);
}

void ExamSplitArea::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  place();
}

void ExamSplitArea::place() {
  const int h = height();
  const int top = previewHeight(page_.splitRatio(), h);
  preview_->setGeometry(0, 0, width(), top);
  dragBar_->setGeometry(0, top, width(), dragBarHeight);
  editor_->setGeometry(0, top + dragBarHeight, width(), qMax(0, h - top - dragBarHeight));
}

#include "moc_exam_split_area.cpp"
