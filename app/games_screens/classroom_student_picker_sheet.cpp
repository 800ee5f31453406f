#include "games_screens/classroom_student_picker_sheet.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "games/classroom_picker_rules.h"
#include "games_screens/game_sound.h"
#include "platform/ui/icons.h"
#include "platform/core/arabic_count.h"
#include "platform/core/theme_accents.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_groups/teacher_groups_service.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kPickerFlashes = 6;
constexpr int kPickerFlashMs = 70;
}  // namespace

QCoro::Task<std::optional<QString>> ClassroomStudentPickerSheet::open(QWidget *context, std::optional<QString> gradeId,
                                                                      std::optional<QString> preferredGroupId,
                                                                      TeamSession teamContext,
                                                                      GroupChanged onGroupChanged) {
  auto *sheet = new ClassroomStudentPickerSheet(std::move(gradeId), std::move(preferredGroupId), std::move(teamContext),
                                                std::move(onGroupChanged));
  co_return co_await BottomSheet::show<QString>(context, sheet);
}

ClassroomStudentPickerSheet::ClassroomStudentPickerSheet(std::optional<QString> gradeId,
                                                         std::optional<QString> preferredGroupId,
                                                         TeamSession teamContext, GroupChanged onGroupChanged,
                                                         QWidget *parent)
    : QWidget(parent),
      gradeId_(std::move(gradeId)),
      preferredGroupId_(std::move(preferredGroupId)),
      teamContext_(std::move(teamContext)),
      onGroupChanged_(std::move(onGroupChanged)),
      random_(QRandomGenerator::global()->generate64()) {
  setObjectName(QStringLiteral("classroomStudentPickerSheet"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *frame = new SheetFrame(QStringLiteral(u"قرعة اختيار طالب عشوائي"), QStringLiteral("casino"), this);
  frame->setSubtitle(QStringLiteral(u"اختر طالباً للإجابة وسجّل نقاط التميز مباشرة في سجل المجموعة"));
  QPushButton *close = frame->addHeaderButton(QStringLiteral(u"✕"), QStringLiteral("picker_close_btn"));
  setStyleRole(close, StyleRole::text);
  connect(close, &QPushButton::clicked, this, [this] {
    const std::optional<QString> name = nameOnShow();
    if (name)
      BottomSheet::finish(this, *name);
    else
      BottomSheet::dismiss(this);
  });
  auto *holder = new QWidget(frame);
  dynamic_ = new QVBoxLayout(holder);
  dynamic_->setContentsMargins(16, 8, 16, 16);
  dynamic_->setSpacing(10);
  frame->column()->addWidget(holder);
  outer->addWidget(frame);
  rebuild();
  runDetached(loadGroups());
}

std::optional<QString> ClassroomStudentPickerSheet::nameOnShow() const {
  if (pickedStudent_) return pickedStudent_->name;
  return pickedQuickName_;
}

const TeacherGroup *ClassroomStudentPickerSheet::activeGroup() const {
  if (!activeGroupId_) return nullptr;
  for (const TeacherGroup &group : groups_) {
    if (group.id == *activeGroupId_) return &group;
  }
  return nullptr;
}

QList<GroupStudent> ClassroomStudentPickerSheet::pool() const {
  const TeacherGroup *group = activeGroup();
  return group ? group->students : QList<GroupStudent>();
}

QCoro::Task<> ClassroomStudentPickerSheet::loadGroups() {
  QPointer<ClassroomStudentPickerSheet> self(this);
  QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
  if (!self) co_return;
  activeGroupId_ = ClassroomPickerRules::chooseGroup(groups, preferredGroupId_, gradeId_.value_or(QString()),
                                                     Clock::now().date(), false);
  groups_ = std::move(groups);
  loading_ = false;
  rebuild();
}

void ClassroomStudentPickerSheet::chooseGroup(const QString &groupId) {
  playGameSfx(QStringLiteral("click"));
  activeGroupId_ = groupId;
  pickedStudent_.reset();
  bonusAwarded_ = false;
  rebuild();
  if (onGroupChanged_) onGroupChanged_(groupId);
}

QCoro::Task<> ClassroomStudentPickerSheet::spinRoulette() {
  if (spinning_) co_return;
  const bool fromGroup = !pool().isEmpty();
  if (!fromGroup && quickNames_.isEmpty()) co_return;
  QPointer<ClassroomStudentPickerSheet> self(this);
  playGameSfx(QStringLiteral("drumroll"));
  spinning_ = true;
  bonusAwarded_ = false;
  rebuild();
  for (int i = 0; i < kPickerFlashes; ++i) {
    co_await Clock::sleep(kPickerFlashMs);
    if (!self) co_return;
    if (fromGroup) {
      const QList<GroupStudent> students = pool();
      if (!students.isEmpty()) pickedStudent_ = students.at(random_.nextInt(static_cast<int>(students.size())));
      pickedQuickName_.reset();
    } else {
      pickedQuickName_ = quickNames_.at(random_.nextInt(static_cast<int>(quickNames_.size())));
      pickedStudent_.reset();
    }
    rebuild();
  }
  playGameSfx(QStringLiteral("win"));
  if (fromGroup) {
    const QList<GroupStudent> students = pool();
    pickedStudent_.reset();
    if (!students.isEmpty()) pickedStudent_ = students.at(random_.nextInt(static_cast<int>(students.size())));
    pickedQuickName_.reset();
  } else {
    pickedQuickName_ = quickNames_.at(random_.nextInt(static_cast<int>(quickNames_.size())));
    pickedStudent_.reset();
  }
  spinning_ = false;
  rebuild();
}

void ClassroomStudentPickerSheet::applyQuickNames() {
  const QStringList names = ClassroomPickerRules::splitQuickNames(quickNamesText_);
  if (names.isEmpty()) return;
  quickNames_ = names;
  pickedQuickName_.reset();
  rebuild();
  runDetached(spinRoulette());
}

QCoro::Task<> ClassroomStudentPickerSheet::awardBonusToPickedStudent() {
  // Presses during a save are ignored, so each finished press adds exactly one point.
  const TeacherGroup *group = activeGroup();
  if (!group || !pickedStudent_ || bonusSaving_) co_return;
  bonusSaving_ = true;
  QPointer<ClassroomStudentPickerSheet> self(this);
  const std::optional<GroupStudent> updated =
      co_await TeacherGroupsService::addStudentBonusPoint(group->id, pickedStudent_->id);
  if (self) bonusSaving_ = false;
  if (!self || !updated) co_return;
  QList<TeacherGroup> groups = co_await TeacherGroupsService::loadGroups();
  if (!self) co_return;
  playGameSfx(QStringLiteral("celebrate"));
  groups_ = std::move(groups);
  pickedStudent_ = *updated;
  bonusAwarded_ = true;
  rebuild();
  SnackBar::show(
      QStringLiteral(u"تمت إضافة +1 نقطة تميز لـ %1 (إجمالي النقاط: %2)").arg(updated->name).arg(updated->bonusPoints),
      SnackBarKind::success);
}

void ClassroomStudentPickerSheet::awardTeam() {
  if (!teamContext_) return;
  playGameSfx(QStringLiteral("star"));
  teamContext_->awardCurrentTeam();
  SnackBar::show(
      QStringLiteral(u"تم منح +%1 لفريق %2")
          .arg(arabicCount(teamContext_->pointsPerAnswer(), arabic_nouns::point), teamContext_->currentTeam().name),
      SnackBarKind::success);
}

void ClassroomStudentPickerSheet::rebuild() {
  const bool hadFocus = quickNamesField_ && quickNamesField_->hasFocus();
  clearLayout(dynamic_);
  quickNamesField_ = nullptr;
  QWidget *host = dynamic_->parentWidget();
  if (loading_) {
    dynamic_->addWidget(captionLabel(QStringLiteral(u"جارٍ تحميل المجموعات..."), host));
    return;
  }
  if (!groups_.isEmpty()) {
    auto *row = new QWidget(host);
    auto *chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const TeacherGroup &group : std::as_const(groups_)) {
      auto *chip = new QPushButton(QStringLiteral("%1 (%2)").arg(group.name).arg(group.students.size()), row);
      chip->setObjectName(QStringLiteral("picker_group_") + group.id);
      const bool active = activeGroupId_ && *activeGroupId_ == group.id;
      const ThemeColors colors = AppTheme::current();
      setButtonFill(chip, active ? colors.brand : colors.pill, active ? colors.brandAccent : colors.onPill, 14);
      const QString id = group.id;
      connect(chip, &QPushButton::clicked, this, [this, id] { chooseGroup(id); });
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    auto *scroll = new QScrollArea(host);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(46);
    scroll->setWidget(row);
    dynamic_->addWidget(scroll);
    if (pool().isEmpty()) {
      QLabel *empty = captionLabel(
          QStringLiteral(u"هذه المجموعة لا تحتوي على طلاب بعد — أضف طلابها من تبويب «مجموعاتي»."), host, true);
      empty->setObjectName(QStringLiteral("picker_empty_group"));
      empty->setAlignment(Qt::AlignCenter);
      dynamic_->addWidget(empty);
    }
  } else {
    auto *box = new CardFrame(host);
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        textLabel(QStringLiteral(u"لا توجد مجموعات محفوظة بعد — يمكنك إدخال أسماء سريعة للقرعة الآن (مفصولة بفاصلة):"),
                  TextRole::body, box, true));
    quickNamesField_ = new QLineEdit(quickNamesText_, box);
    quickNamesField_->setObjectName(QStringLiteral("picker_quick_names_field"));
    quickNamesField_->setPlaceholderText(QStringLiteral(u"مثال: أحمد، مريم، يوسف، سلمى"));
    connect(quickNamesField_, &QLineEdit::textChanged, this, [this](const QString &text) { quickNamesText_ = text; });
    column->addWidget(quickNamesField_);
    auto *apply = new QPushButton(QStringLiteral(u"تشغيل القرعة على هذه الأسماء"), box);
    apply->setObjectName(QStringLiteral("picker_apply_quick_names_btn"));
    AppTheme::follow(
        apply, [apply] { apply->setIcon(Icons::icon(QStringLiteral("casino"), AppTheme::current().onPrimary, 18)); });
    connect(apply, &QPushButton::clicked, this, [this] { applyQuickNames(); });
    column->addWidget(apply);
    dynamic_->addWidget(box);
    if (hadFocus) quickNamesField_->setFocus();
  }

  const std::optional<QString> name = nameOnShow();
  auto *result = new CardFrame(host, 16);
  result->setObjectName(QStringLiteral("picker_result"));
  if (name) {
    result->setFill([](const ThemeColors &c) { return c.brand; });
    result->setTextColor([](const ThemeColors &c) { return c.onBrand; });
  } else {
    result->setFill([](const ThemeColors &c) { return c.selectionTint; });
  }
  auto *resultColumn = new QVBoxLayout(result);
  resultColumn->setContentsMargins(16, 16, 16, 16);
  resultTitle_ = name ? styledLabel(QStringLiteral(u"الطالب المختار للإجابة الآن"), 14, QFont::Bold,
                                    AppTheme::current().brandAccent, result, Qt::AlignCenter)
                      : captionLabel(QStringLiteral(u"اضغط لبدء السحب العشوائي"), result);
  resultTitle_->setAlignment(Qt::AlignCenter);
  resultName_ = textLabel(name.value_or(QStringLiteral(u"؟ ؟ ؟")), TextRole::display, result, true);
  resultName_->setObjectName(QStringLiteral("picker_name_on_show"));
  resultName_->setAlignment(Qt::AlignCenter);
  resultColumn->addWidget(resultTitle_);
  resultColumn->addWidget(resultName_);
  dynamic_->addWidget(result);
  if (pickedStudent_) {
    QLabel *points =
        captionLabel(QStringLiteral(u"نقاط التميز في سجل المجموعة: %1").arg(pickedStudent_->bonusPoints), host);
    points->setObjectName(QStringLiteral("picker_bonus_points"));
    points->setAlignment(Qt::AlignCenter);
    dynamic_->addWidget(points);
  }

  spinButton_ = new QPushButton(spinning_ ? QStringLiteral(u"جارٍ السحب...")
                                : name    ? QStringLiteral(u"سحب طالب آخر")
                                          : QStringLiteral(u"سحب عشوائي الآن"),
                                host);
  spinButton_->setObjectName(QStringLiteral("picker_spin_btn"));
  spinButton_->setMinimumHeight(42);
  setButtonFill(spinButton_, QColor(ThemeAccents::amber), Qt::white, 12);
  spinButton_->setEnabled(!spinning_ && !(pool().isEmpty() && quickNames_.isEmpty()));
  connect(spinButton_, &QPushButton::clicked, this, [this] { runDetached(spinRoulette()); });
  dynamic_->addWidget(spinButton_);

  if (pickedStudent_ || (name && teamContext_)) {
    auto *actions = new QHBoxLayout;
    if (pickedStudent_) {
      auto *bonus = new QPushButton(
          bonusAwarded_ ? QStringLiteral(u"إضافة +1 نقطة أخرى") : QStringLiteral(u"+1 نقطة تميز في سجل المجموعة"),
          host);
      bonus->setObjectName(QStringLiteral("picker_award_bonus_btn"));
      bonus->setEnabled(!spinning_);
      setButtonFill(bonus, QColor(ThemeAccents::emerald), Qt::white, 12);
      connect(bonus, &QPushButton::clicked, this, [this] { runDetached(awardBonusToPickedStudent()); });
      actions->addWidget(bonus, 1);
    }
    if (name && teamContext_) {
      auto *team = new QPushButton(
          QStringLiteral(u"+%1 لفريق %2").arg(teamContext_->pointsPerAnswer()).arg(teamContext_->currentTeam().name),
          host);
      team->setObjectName(QStringLiteral("picker_award_team_btn"));
      team->setEnabled(!spinning_);
      connect(team, &QPushButton::clicked, this, [this] { awardTeam(); });
      actions->addWidget(team, 1);
    }
    dynamic_->addLayout(actions);
  }
}

#include "moc_classroom_student_picker_sheet.cpp"
