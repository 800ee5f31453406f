#include "studio_screens/studio_position_sheet.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "curriculum/curriculum_map_service.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/sheet_frame.h"
#include "studio/studio_lesson_texts.h"
#include "worksheets/unified_curriculum_selector.h"

namespace {

// The sheet's content: its pending position and the selector drawn from it.
class PositionSheet : public SheetFrame {
 public:
  explicit PositionSheet(StudioPositionSheetSetup setup)
      : SheetFrame(setup.title), setup_(std::move(setup)), pending_(setup_.start) {
    setObjectName(QStringLiteral("studioPositionSheet"));
    setLayoutDirection(Qt::RightToLeft);
    if (setup_.weekButtonLabel) {
      QPushButton *week = addHeaderButton(*setup_.weekButtonLabel, QStringLiteral("studioSheetWeek"));
      QObject::connect(week, &QPushButton::clicked, this, [this] {
        BottomSheet::finish(this, StudioPositionChoice{pending_, true});
      });
    }
    selector_ = new UnifiedCurriculumSelector(inputs(), this);
    column()->addWidget(selector_);
    auto *apply = new QPushButton(setup_.applyLabel, this);
    apply->setObjectName(QStringLiteral("studioSheetApply"));
    apply->setMinimumHeight(44);
    applyAccentLook(apply, setup_.applyAccent.value_or(AppTheme::current().brand), AccentLook::filled,
                    QStringLiteral("check"));
    QObject::connect(apply, &QPushButton::clicked, this, [this] {
      BottomSheet::finish(this, StudioPositionChoice{pending_, false});
    });
    column()->addWidget(apply);
  }

 private:
  CurriculumSelectorInputs inputs() {
    if (setup_.correctToMap) correct();
    CurriculumSelectorInputs in;
    in.gradeId = pending_.gradeId;
    in.currentUnitNumber = pending_.unitNumber;
    in.currentLessonNumber = pending_.lessonNumber;
    in.showLesson = true;
    in.keyPrefix = setup_.keyPrefix;
    in.onGradeChanged = [this](const QString &grade) {
      pending_ = setup_.gradeStart ? setup_.gradeStart(grade) : StudioPosition{grade, 1, 1};
      redraw();
    };
    in.onUnitChanged = [this](int unit) {
      pending_.unitNumber = unit;
      pending_.lessonNumber = studio_texts::lessonOfUnit(pending_.gradeId, unit, 0);
      if (setup_.correctToMap) pending_.lessonNumber = 1;
      redraw();
    };
    in.onLessonChanged = [this](int lesson) {
      pending_.lessonNumber = lesson;
      redraw();
    };
    return in;
  }

  void correct() {
    const QList<CurriculumUnitMap> &units = CurriculumMapService::unitsFor(pending_.gradeId);
    const bool hasUnit =
        std::any_of(units.begin(), units.end(), [&](const auto &u) { return u.number == pending_.unitNumber; });
    if (!hasUnit && !units.isEmpty()) pending_.unitNumber = units.constFirst().number;
    const QList<CurriculumLesson> lessons = CurriculumMapService::lessonsFor(pending_.gradeId, pending_.unitNumber);
    const bool hasLesson =
        std::any_of(lessons.begin(), lessons.end(), [&](const auto &l) { return l.number == pending_.lessonNumber; });
    if (!hasLesson && !lessons.isEmpty()) pending_.lessonNumber = lessons.constFirst().number;
  }

  // The selector's handlers run inside its own field's signal: it redraws a turn later.
  void redraw() {
    QMetaObject::invokeMethod(
        this, [this] { selector_->setInputs(inputs()); }, Qt::QueuedConnection);
  }

  StudioPositionSheetSetup setup_;
  StudioPosition pending_;
  UnifiedCurriculumSelector *selector_ = nullptr;
};

}  // namespace

namespace studio_position_sheet {
QCoro::Task<std::optional<StudioPositionChoice>> show(QWidget *host, StudioPositionSheetSetup setup) {
  co_return co_await BottomSheet::show<StudioPositionChoice>(host, new PositionSheet(std::move(setup)));
}
}  // namespace studio_position_sheet
