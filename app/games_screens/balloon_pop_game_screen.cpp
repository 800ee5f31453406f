#include "games_screens/balloon_pop_game_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <utility>

#include "games_screens/curriculum_game_widgets.h"
#include "games_screens/game_sound.h"
#include "platform/core/bidi_text.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/text_role.h"

namespace {

// The balloons of one question in two columns, bobbing out of step with the float animation.
class BalloonField : public QWidget {
 public:
  BalloonField(const BalloonPopRound &round, const QVariantAnimation *floatCtrl, std::function<void(int)> onPop,
               QWidget *parent)
      : QWidget(parent), round_(round), floatCtrl_(floatCtrl), onPop_(std::move(onPop)) {
    setObjectName(QStringLiteral("balloonField"));
    setMinimumHeight(300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

  QRectF cellRect(int option) const {
    const int count = static_cast<int>(round_.current()->options.size());
    const int rows = std::max(1, (count + 1) / 2);
    const double gap = 14;
    // Room above and below for the bobbing.
    const double bob = 12;
    const double cellHeight = std::min((height() - 2 * bob - gap * (rows - 1)) / rows, (width() - gap) / 2 / 0.95);
    const double cellWidth = cellHeight * 0.95;
    const double left = (width() - (2 * cellWidth + gap)) / 2;
    // Right to left: the first option in the right column.
    const int column = 1 - option % 2;
    const int row = option / 2;
    return {left + column * (cellWidth + gap), bob + row * (cellHeight + gap), cellWidth, cellHeight};
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    const GameQuestionItem *question = round_.current();
    if (!question) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = floatCtrl_->currentValue().toDouble();
    for (int i = 0; i < question->options.size(); ++i) {
      const QRectF cell = cellRect(i);
      if (round_.wrongPicks().contains(i)) {
        QFont cross = font();
        cross.setPixelSize(42);
        p.setFont(cross);
        p.setPen(QColor(ThemeAccents::alertRed));
        p.drawText(cell, Qt::AlignCenter, QStringLiteral(u"✕"));
        continue;
      }
      const auto [highlight, rim] = BalloonPopGameScreen::balloonStops(round_.colorOf(i));
      const double stringLength = 18;
      const double diameter = std::min(cell.width(), cell.height() - stringLength) - 8;
      const QPointF centre(cell.center().x(), cell.top() + 4 + diameter / 2 + BalloonPopRound::bobOffset(t, i));
      const QRectF circle(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
      p.setPen(Qt::NoPen);
      p.setBrush(withAlpha(rim, 0.35));
      p.drawEllipse(circle.translated(0, 6).adjusted(-3, -3, 3, 3));
      QRadialGradient gradient(centre + QPointF(-0.3 * diameter / 2, -0.4 * diameter / 2), diameter / 2);
      gradient.setColorAt(0, highlight);
      gradient.setColorAt(1, rim);
      p.setBrush(gradient);
      p.drawEllipse(circle);
      p.setPen(QPen(AppTheme::current().onPill, 2));
      p.drawLine(QPointF(centre.x(), circle.bottom()), QPointF(centre.x(), circle.bottom() + stringLength));
      QFont text = font();
      text.setPixelSize(14);
      text.setBold(true);
      p.setFont(text);
      p.setPen(Qt::white);
      const QRectF inner = circle.adjusted(12, 12, -12, -12);
      // An option is outside text (a pasted lesson, the AI): painted here, so through the rule.
      const QString elided = p.fontMetrics().elidedText(bidi::withoutStrayControls(question->options.at(i)),
                                                        Qt::ElideRight, static_cast<int>(inner.width() * 3));
      p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, elided);
    }
  }

  void mousePressEvent(QMouseEvent *event) override {
    const GameQuestionItem *question = round_.current();
    if (!question) return;
    for (int i = 0; i < question->options.size(); ++i) {
      if (cellRect(i).contains(event->position())) {
        onPop_(i);
        return;
      }
    }
  }

 private:
  const BalloonPopRound &round_;
  const QVariantAnimation *floatCtrl_;
  std::function<void(int)> onPop_;
};

}  // namespace

BalloonPopGameScreen::BalloonPopGameScreen(GameScreenInputs inputs, QWidget *parent)
    : BalloonPopGameScreen(std::move(inputs), QRandomGenerator::global()->generate64(), parent) {}

BalloonPopGameScreen::BalloonPopGameScreen(GameScreenInputs inputs, std::uint64_t seed, QWidget *parent)
    : CurriculumGameScreen(std::move(inputs), QStringLiteral("balloonPopGameScreen"), QStringLiteral(u"فرقع البالونة"),
                           QColor(ThemeAccents::skyBlue), parent),
      random_(seed),
      round_(bundle().mcqs, random_) {
  hearts_ = new QLabel(bar());
  hearts_->setObjectName(QStringLiteral("balloonHearts"));
  setGlyphSize(hearts_, 18);
  setAccentText(hearts_, QColor(ThemeAccents::coral));
  bar()->row()->addWidget(hearts_);
  floatCtrl_ = new QVariantAnimation(this);
  floatCtrl_->setKeyValueAt(0, 0.0);
  floatCtrl_->setKeyValueAt(0.5, 1.0);
  floatCtrl_->setKeyValueAt(1, 0.0);
  floatCtrl_->setDuration(6000);
  floatCtrl_->setLoopCount(-1);
  floatCtrl_->start();
  updateHearts();
  refresh();
}

std::pair<QColor, QColor> BalloonPopGameScreen::balloonStops(const QColor &colour) {
  const QColor rim = fillUnder(Qt::white, colour);
  // The faint highlight is measured over white, the lightest ground it may show.
  return {fillUnder(Qt::white, composedOver(withAlpha(rim, 0.8), Qt::white)), rim};
}

double BalloonPopGameScreen::floatValue() const { return floatCtrl_->currentValue().toDouble(); }

void BalloonPopGameScreen::updateHearts() { hearts_->setText(QString(std::max(0, round_.lives()), QChar(u'❤'))); }

void BalloonPopGameScreen::popBalloon(int option) {
  const BalloonPopOutcome outcome = round_.pop(option, random_);
  if (outcome.ignored) return;
  if (outcome.correct) {
    playGameSfx(QStringLiteral("balloons"));
    awardTeam();
    passTurn();
  } else {
    playGameSfx(QStringLiteral("wrong"));
  }
  if (outcome.stars) {
    report(*outcome.stars);
    if (outcome.correct) playGameSfx(QStringLiteral("celebrate"));
    floatCtrl_->stop();
  }
  updateHearts();
  refresh();
}

void BalloonPopGameScreen::buildBody(QVBoxLayout *body) {
  if (round_.isFinished()) {
    addFinishCard(
        body,
        round_.lives() < 1 ? QStringLiteral(u"انتهت المحاولات!") : QStringLiteral(u"رائع! فرقعت كل البالونات الصحيحة"),
        QStringLiteral(u"مجموع نقاطك: %1").arg(round_.score()));
    return;
  }
  addTeamHeader(body, round_.score(), QStringLiteral(u"النقاط"));
  body->addWidget(gameQuestionCard(round_.current()->question, this));
  auto *field = new BalloonField(
      round_, floatCtrl_, [this](int option) { popBalloon(option); }, this);
  connect(floatCtrl_, &QVariantAnimation::valueChanged, field, qOverload<>(&QWidget::update));
  body->addWidget(field, 1);
}

#include "moc_balloon_pop_game_screen.cpp"
