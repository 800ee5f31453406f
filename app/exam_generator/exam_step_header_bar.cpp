#include "exam_generator/exam_step_header_bar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/editor_sections.h"
#include "platform/ui/app_theme.h"

using namespace exam_generator;

// Outside an anonymous namespace: the tab class, declared in the header, holds these.
namespace exam_step_look {
enum class StepLook { open, done, later };

struct StepColours {
  QColor fill, text, circle, circleText;
};

// The colours of a look in the mode on screen.
StepColours coloursOf(StepLook look) {
  const ThemeColors c = AppTheme::current();
  switch (look) {
    case StepLook::open:
      return {c.brand, c.onBrand, c.brandAccent, c.brand};
    case StepLook::done:
      return {c.successContainer, c.onSuccessContainer, c.success, c.onBrand};
    case StepLook::later:
      break;
  }
  return {c.quiet, c.onQuiet, c.divider, c.onQuiet};
}

QColor mix(const QColor &a, const QColor &b, qreal t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}
}  // namespace exam_step_look

using namespace exam_step_look;

// One tab: a numbered circle and the step's label; its colours slide to a new look.
class ExamStepTab : public QAbstractButton {
 public:
  ExamStepTab(const QString &number, QWidget *parent) : QAbstractButton(parent), number_(number) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(46);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    animation_.setDuration(180);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // A switch of the theme repaints in the new colours at once, without sliding.
    AppTheme::onSwitch(this, [this] {
      animation_.stop();
      from_ = coloursOf(look_);
      update();
    });
  }

  void setLook(StepLook look) {
    if (look == look_ && shown_) return;
    from_ = current();
    look_ = look;
    if (!shown_) {
      from_ = coloursOf(look);
      shown_ = true;
    }
    animation_.stop();
    animation_.start();
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    const StepColours c = current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(c.fill);
    p.drawRoundedRect(box, 12, 12);
    const qreal d = 24;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF circle(rtl ? box.right() - 10 - d : box.left() + 10, box.center().y() - d / 2, d, d);
    p.setBrush(c.circle);
    p.drawEllipse(circle);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(c.circleText);
    p.drawText(circle, Qt::AlignCenter, number_);
    p.setPen(c.text);
    const QRectF label = rtl ? QRectF(box.left() + 8, box.top(), circle.left() - box.left() - 16, box.height())
                             : QRectF(circle.right() + 8, box.top(), box.right() - circle.right() - 16, box.height());
    p.drawText(label, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
  }

 private:
  StepColours current() const {
    const StepColours to = coloursOf(look_);
    const qreal t = animation_.state() == QAbstractAnimation::Running ? animation_.currentValue().toReal() : 1.0;
    return {mix(from_.fill, to.fill, t), mix(from_.text, to.text, t), mix(from_.circle, to.circle, t),
            mix(from_.circleText, to.circleText, t)};
  }

  QString number_;
  bool shown_ = false;
  StepLook look_ = StepLook::later;
  StepColours from_;
  QVariantAnimation animation_;
};

ExamStepHeaderBar::ExamStepHeaderBar(AiExamGeneratorPageState &page, QWidget *parent) : QWidget(parent), page_(page) {
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 10, 6);
  row->setSpacing(6);
  for (int step = 0; step < 3; ++step) {
    auto *tab = new ExamStepTab(QString::number(step + 1), this);
    tab->setObjectName(QStringLiteral("stepTab%1").arg(step));
    connect(tab, &QAbstractButton::clicked, this, [this, step] { openStep(page_, step); });
    row->addWidget(tab, 1);
    tabs_.append(tab);
  }
  // The questions tab counts the sections of the grade and school type now chosen.
  page_.onChange(ExamPageConcern::view | ExamPageConcern::setup, this, [this] { refresh(); });
  refresh();
}

void ExamStepHeaderBar::openStep(AiExamGeneratorPageState &page, int step) { page.goToStep(step); }

void ExamStepHeaderBar::refresh() {
  const int questionSections = questionSectionCount(page_);
  const QString labels[] = {QStringLiteral(u"الإعداد والهوية"),
                            QStringLiteral(u"الأسئلة (") + QString::number(questionSections) + QStringLiteral(")"),
                            QStringLiteral(u"المعاينة A4")};
  for (int step = 0; step < tabs_.size(); ++step) {
    tabs_[step]->setText(labels[step]);
    tabs_[step]->setLook(step == page_.currentStep()  ? StepLook::open
                         : step < page_.currentStep() ? StepLook::done
                                                      : StepLook::later);
  }
}
