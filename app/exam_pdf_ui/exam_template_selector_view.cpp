#include "exam_pdf_ui/exam_template_selector_view.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "exam_pdf_ui/exam_template_card.h"
#include "exam_pdf/exam_template_glyphs.h"
#include "exam_pdf_ui/exam_template_icon_tile.h"
#include "exam_pdf/exam_template_presentation.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/text_role.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/transparent_scroll.h"

namespace {
constexpr int kCorner = 20;

// White text on the header's band, quieter at a lower opacity.
QLabel *whiteLabel(const QString &text, TextRole role, double opacity, QWidget *parent) {
  QLabel *label = textLabel(text, role, parent, true);
  setLabelColor(label, [opacity](const ThemeColors &c) { return withAlpha(c.onBrand, opacity); });
  return label;
}

// The band at the top: a gradient of the selected colour with rounded top corners.
class HeaderBand : public QWidget {
 public:
  explicit HeaderBand(QWidget *parent) : QWidget(parent) {}
  void setColor(const QColor &color) {
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topRight(), rect().bottomLeft());
    QColor faded = color_;
    faded.setAlphaF(0.82f);
    gradient.setColorAt(0, color_);
    gradient.setColorAt(1, faded);
    QPainterPath band;
    const QRectF r = rect();
    band.moveTo(r.left(), r.bottom());
    band.lineTo(r.left(), r.top() + kCorner);
    band.arcTo(QRectF(r.left(), r.top(), 2 * kCorner, 2 * kCorner), 180, -90);
    band.lineTo(r.right() - kCorner, r.top());
    band.arcTo(QRectF(r.right() - 2 * kCorner, r.top(), 2 * kCorner, 2 * kCorner), 90, -90);
    band.lineTo(r.right(), r.bottom());
    band.closeSubpath();
    painter.fillPath(band, gradient);
  }

 private:
  QColor color_;
};
}  // namespace

ExamTemplateSelectorView::ExamTemplateSelectorView(ExamTemplateType initial,
                                                   std::function<void(ExamTemplateType)> onSelected, QWidget *parent)
    : QWidget(parent), selectedTemplate_(initial), onSelected_(std::move(onSelected)) {
  setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  header_ = new HeaderBand(this);
  auto *headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(20, 16, 20, 16);
  headerRow->setSpacing(14);
  headerTile_ = new ExamTemplateIconTile(48, 12, header_);
  headerRow->addWidget(headerTile_, 0, Qt::AlignVCenter);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(4);
  titles->addWidget(
      whiteLabel(QStringLiteral(u"اختر القالب التصميمي لورقة الامتحان (PDF Engine)"), TextRole::title, 1.0, header_));
  // The line reads right to left although it starts with a Latin word.
  titles->addWidget(
      whiteLabel(bidi::rightToLeftLine(QStringLiteral(u"Tarnavelo • 5 قوالب احترافية بمقاس A4 كامل (صفحتين)")),
                 TextRole::caption, 0.7, header_));
  headerRow->addLayout(titles, 1);
  column->addWidget(header_);

  list_ = new QScrollArea(this);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeScrollTransparent(list_);
  cards_ = new QWidget;
  auto *cardColumn = new QVBoxLayout(cards_);
  // The cards keep room for their shadow inside their own frame, so the list's padding of 16
  // and spacing of 12 are measured from the visible card edges.
  cardColumn->setContentsMargins(10, 10, 10, 10);
  cardColumn->setSpacing(0);
  for (ExamTemplateType type : ExamTemplateTypes::all) {
    auto *card = new ExamTemplateCard(type, type == selectedTemplate_, cards_);
    connect(card, &ExamTemplateCard::clicked, this, &ExamTemplateSelectorView::select);
    cardList_.append(card);
    cardColumn->addWidget(card);
  }
  list_->setWidget(cards_);
  column->addWidget(list_, 1);

  buttonArea_ = new QWidget(this);
  auto *buttonRow = new QHBoxLayout(buttonArea_);
  buttonRow->setContentsMargins(16, 4, 16, 16);
  confirm_ = new QPushButton(buttonArea_);
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  confirm_->setCursor(Qt::PointingHandCursor);
  confirm_->setIconSize(QSize(22, 22));
  confirm_->setIcon(ExamTemplateGlyphs::pdfDocumentIcon(Qt::white, 22));
  QFont font = confirm_->font();
  font.setPixelSize(15);
  font.setWeight(QFont::Bold);
  confirm_->setFont(font);
  auto *elevation = new QGraphicsDropShadowEffect(confirm_);
  elevation->setBlurRadius(6);
  elevation->setOffset(0, 2);
  elevation->setColor(pictureVeil(0.24));
  confirm_->setGraphicsEffect(elevation);
  connect(confirm_, &QPushButton::clicked, this, [this] {
    if (onSelected_) onSelected_(selectedTemplate_);
  });
  buttonRow->addWidget(confirm_);
  column->addWidget(buttonArea_);

  applySelection();
  AppTheme::onSwitch(this, [this] { update(); });
}

ExamTemplateCard *ExamTemplateSelectorView::card(ExamTemplateType type) const {
  return cardList_.value(ExamTemplateTypes::position(type));
}

void ExamTemplateSelectorView::select(ExamTemplateType type) {
  if (type == selectedTemplate_) return;
  selectedTemplate_ = type;
  applySelection();
}

void ExamTemplateSelectorView::applySelection() {
  const ExamTemplatePresentation &look = ExamTemplatePresentations::of(selectedTemplate_);
  static_cast<HeaderBand *>(header_)->setColor(look.color);
  headerTile_->setLook(look.icon, withAlpha(Qt::white, 0.18), Qt::white);
  for (ExamTemplateCard *card : cardList_) card->setSelected(card->templateType() == selectedTemplate_);
  confirm_->setText(QStringLiteral(u"اعتماد القالب وإنشاء الامتحان (") + look.shortName + QStringLiteral(")"));
  applyAccentLook(confirm_, look.color, AccentLook::filled, {}, 14, AccentPadding::roomy);
}

int ExamTemplateSelectorView::naturalHeight(int width) const {
  const int cardsHeight = cards_->layout()->totalHeightForWidth(width);
  return header_->layout()->totalHeightForWidth(width) + cardsHeight + buttonArea_->sizeHint().height();
}

void ExamTemplateSelectorView::paintEvent(QPaintEvent *) {
  // The panel under the header and the list, in the surface colour of the mode in use.
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AppTheme::current().surface);
  painter.drawRoundedRect(rect(), kCorner, kCorner);
}

#include "moc_exam_template_selector_view.cpp"
