#include "games_screens/spin_wheel_game_screen.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
#include <numbers>

#include "games/spin_wheel_rules.h"
#include "games_screens/game_mcq_dialog.h"
#include "games_screens/game_sound.h"
#include "games_screens/team_turn_header.h"
#include "platform/core/theme_accents.h"
#include "platform/core/clock.h"
#include "games_screens/wheel_label_turn.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/page_app_bar.h"

// The wheel's picture, fixed by the sector table, turned clockwise by the current angle under a
// pointer at the top.
class WheelDrawing : public QWidget {
 public:
  explicit WheelDrawing(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spinWheelDrawing"));
    setFixedSize(260, 302);
  }
  void setAngle(double angle) {
    angle_ = angle;
    update();
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr int pointerHeight = 42;
    const double w = 260;
    const double radius = w / 2;
    const QPointF centre(w / 2, pointerHeight + radius);
    // The pointer, pointing down at the wheel's top.
    QPainterPath pointer;
    pointer.moveTo(centre.x() - 14, 4);
    pointer.lineTo(centre.x() + 14, 4);
    pointer.lineTo(centre.x(), pointerHeight + 6);
    pointer.closeSubpath();
    p.save();
    p.translate(centre);
    p.rotate(angle_ * 180 / std::numbers::pi);
    const QList<WheelSector> &sectors = SpinWheelRules::sectors();
    const double sweep = 360.0 / sectors.size();
    const QRectF disc(-radius, -radius, w, w);
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < sectors.size(); ++i) {
      // Qt's angles run counter-clockwise from three o'clock; the sectors follow clockwise. The
      // prize is read from the angle alone (SpinWheelRules::sectorIndexForAngle), which gives
      // sector 0 for the first eighth of a turn: sector 0 therefore ends at the top at rest, so
      // that the pointer always shows the sector that is awarded.
      const double startClockwise = i * sweep - 90 - sweep;
      QPainterPath slice;
      slice.moveTo(0, 0);
      slice.arcTo(disc, -startClockwise, -sweep);
      slice.closeSubpath();
      p.fillPath(slice, sectors.at(i).color);
      p.setPen(QPen(Qt::white, 2));
      p.drawPath(slice);
      // The label along its sector's middle, kept upright on the wheel's left half.
      const double middle = startClockwise + sweep / 2;
      const WheelLabelTurn turn = wheelLabelTurn(middle + angle_ * 180 / std::numbers::pi);
      p.save();
      p.rotate(middle + (turn.towardsCentre ? 180 : 0));
      p.setPen(Qt::white);
      if (turn.towardsCentre)
        p.drawText(QRectF(-0.97 * radius, -12, 0.62 * radius, 24), Qt::AlignVCenter | Qt::AlignRight,
                   sectors.at(i).label);
      else
        p.drawText(QRectF(0.35 * radius, -12, 0.62 * radius, 24), Qt::AlignVCenter | Qt::AlignLeft,
                   sectors.at(i).label);
      p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 20, 20);
    p.setBrush(QColor(ThemeAccents::navy));
    p.drawEllipse(QPointF(0, 0), 12, 12);
    p.restore();
    p.fillPath(pointer, QColor(ThemeAccents::alertRed));
  }

 private:
  double angle_ = 0;
};

SpinWheelGameScreen::SpinWheelGameScreen(GameScreenInputs inputs, QWidget *parent)
    : SpinWheelGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

SpinWheelGameScreen::SpinWheelGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)), random_(seed) {
  setObjectName(QStringLiteral("spinWheelGameScreen"));
  setLayoutDirection(Qt::RightToLeft);
  deck_ = SpinWheelRules::buildDeck(inputs_.bundle.mcqs, random_);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto *bar = new PageAppBar(QStringLiteral(u"عجلة الحظ الدوّارة"), this);
  bar->setFill(QColor(ThemeAccents::violet));
  layout->addWidget(bar);
  auto *body = new QWidget(this);
  auto *column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  header_ = new TeamTurnHeader(inputs_.teamSession, QStringLiteral(u"النقاط"), body);
  column->addWidget(header_);
  column->addStretch(1);
  wheel_ = new WheelDrawing(body);
  column->addWidget(wheel_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  spinButton_ = new QPushButton(QStringLiteral(u"⟳ أدر العجلة الآن!"), body);
  spinButton_->setObjectName(QStringLiteral("spin_wheel_btn"));
  spinButton_->setMinimumHeight(48);
  setButtonFill(spinButton_, QColor(ThemeAccents::violet), Qt::white, 14);
  connect(spinButton_, &QPushButton::clicked, this, &SpinWheelGameScreen::spin);
  column->addWidget(spinButton_);
  layout->addWidget(body, 1);

  ctrl_ = new QVariantAnimation(this);
  ctrl_->setDuration(std::max(1, Clock::scaled(SpinWheelRules::spinDurationMs)));
  ctrl_->setStartValue(0.0);
  ctrl_->setEndValue(1.0);
  connect(ctrl_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant &value) { onAnimationStep(value.toDouble()); });
  connect(ctrl_, &QVariantAnimation::finished, this, &SpinWheelGameScreen::onSpinEnded);
}

bool SpinWheelGameScreen::isSpinning() const { return ctrl_->state() != QAbstractAnimation::Stopped || asking_; }

const GameQuestionItem *SpinWheelGameScreen::nextQuestion() const {
  return deck_.isEmpty() ? nullptr : &deck_.at(spinsAnswered_ % deck_.size());
}

void SpinWheelGameScreen::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  if (ctrl_->state() == QAbstractAnimation::Running) ctrl_->pause();
}

void SpinWheelGameScreen::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (ctrl_->state() == QAbstractAnimation::Paused) ctrl_->resume();
}

void SpinWheelGameScreen::spin() {
  if (isSpinning() || deck_.isEmpty()) return;
  startAngle_ = angle_;
  endAngle_ = SpinWheelRules::spinEndAngle(angle_, random_.nextDouble());
  spinButton_->setText(QStringLiteral(u"العجلة تدور..."));
  spinButton_->setEnabled(false);
  ctrl_->start();
}

void SpinWheelGameScreen::onAnimationStep(double progress) {
  angle_ = startAngle_ + (endAngle_ - startAngle_) * SpinWheelRules::easeOut(progress);
  wheel_->setAngle(angle_);
  const int segment = SpinWheelRules::tickSegment(angle_);
  if (segment != lastTickSegment_ && ctrl_->state() == QAbstractAnimation::Running) {
    lastTickSegment_ = segment;
    playGameSfx(QStringLiteral("wheel_tick"));
  }
}

void SpinWheelGameScreen::onSpinEnded() {
  angle_ = endAngle_;
  wheel_->setAngle(angle_);
  const int sector = SpinWheelRules::sectorIndexForAngle(angle_);
  const GameQuestionItem question = deck_.at(spinsAnswered_ % deck_.size());
  ++spinsAnswered_;
  asking_ = true;
  emit spinLanded(sector);
  QPointer<SpinWheelGameScreen> self(this);
  runDetached([](QPointer<SpinWheelGameScreen> self, GameQuestionItem question, int sector) -> QCoro::Task<> {
    const std::optional<bool> answer = co_await askMcqModal(
        self, question, QStringLiteral(u"جائزة العجلة: ") + SpinWheelRules::sectors().at(sector).label);
    if (!self) co_return;
    self->applyAnswer(sector, answer.value_or(false));
  }(self, question, sector));
}

void SpinWheelGameScreen::applyAnswer(int sectorIndex, bool correct) {
  asking_ = false;
  const TeamSession &team = inputs_.teamSession;
  if (correct) {
    playGameSfx(QStringLiteral("celebrate"));
    const int current = team ? team->currentTeam().score : score_;
    const int prize = SpinWheelRules::prize(sectorIndex, current);
    if (team) {
      team->awardCurrentTeam(prize);
      team->nextTurn();
    } else {
      score_ += prize;
      header_->setScoreValue(score_);
      if (inputs_.onFinished) inputs_.onFinished(SpinWheelRules::soloStars(score_));
    }
  } else {
    playGameSfx(QStringLiteral("wrong"));
    if (team) team->nextTurn();
  }
  header_->refresh();
  spinButton_->setText(QStringLiteral(u"⟳ أدر العجلة الآن!"));
  spinButton_->setEnabled(true);
  emit spinSettled();
}

#include "moc_spin_wheel_game_screen.cpp"
