#include "free_exam/free_exam_header_sheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/icons.h"
#include "free_exam/free_exam_backup.h"
#include "free_exam/free_exam_pdf_build.h"
#include "free_exam/free_exam_sheet_frame.h"
#include "free_exam/free_exam_slider_value.h"
#include "platform/core/detached_task.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/text_role.h"
#include "platform/ui/toggle_switch.h"
#include "platform/ui/style_role.h"

namespace {

// The font size slider's steps: 0.85, 0.90 ... 1.30.
constexpr double kFirstScaleStep = 0.85;
constexpr double kScaleStep = 0.05;
constexpr int kScaleSteps = 9;
constexpr double kLastScaleStep = kFirstScaleStep + kScaleStep * kScaleSteps;

struct TextField {
  const char *name;
  const char16_t *label;
  QString FreeExamProject::*member;
  bool leftToRight;
};

const TextField kTexts[] = {
    {"projectName", u"اسم المشروع (للحفظ والتنظيم)", &FreeExamProject::projectName, false},
    {"examTitle", u"عنوان الامتحان (Exam Title)", &FreeExamProject::examTitle, true},
    {"gradeTitle", u"الصف (Grade)", &FreeExamProject::gradeTitle, true},
    {"unitTitle", u"الوحدة / الموضوع", &FreeExamProject::unitTitle, true},
    {"termTitle", u"الفصل / العام الدراسي", &FreeExamProject::termTitle, true},
    {"timeAllowed", u"الزمن (Time)", &FreeExamProject::timeAllowed, true},
    {"teacherName", u"اسم المعلم", &FreeExamProject::teacherName, false},
    {"modelLetter", u"النموذج (A / B)", &FreeExamProject::modelLetter, true},
    {"schoolOrCenterName", u"اسم المدرسة أو السنتر", &FreeExamProject::schoolOrCenterName, false},
    {"teacherPhone", u"رقم الهاتف بالتذييل", &FreeExamProject::teacherPhone, false},
    {"footerMessage", u"رسالة التذييل (Footer)", &FreeExamProject::footerMessage, false},
};

struct Switch {
  const char *name;
  const char16_t *label;
  bool FreeExamProject::*member;
};

const Switch kSwitches[] = {
    {"showTeacher", u"إظهار اسم المعلم والهاتف", &FreeExamProject::showTeacher},
    {"showSchoolName", u"إظهار اسم المدرسة / السنتر", &FreeExamProject::showSchoolName},
    {"showMarks", u"إظهار الدرجات بالورقة", &FreeExamProject::showMarks},
    {"showStudentInfoBox", u"إظهار مربع بيانات الطالب", &FreeExamProject::showStudentInfoBox},
};

}  // namespace

namespace free_exam_header_sheet {
// Awaits the picker and hands a picked image to `use` while the sheet is still open.
QCoro::Task<> pickInto(ImagePicker pickImage, std::function<void(const QString &)> use, QPointer<QWidget> alive) {
  const std::optional<QString> picked = co_await pickImage();
  if (alive && picked) use(*picked);
}
}  // namespace free_exam_header_sheet

namespace {
QLabel *heading(const QString &text, QWidget *parent) {
  QLabel *label = textLabel(text, TextRole::label, parent);
  label->setContentsMargins(0, 6, 0, 0);
  return label;
}

}  // namespace

namespace free_exam_header_sheet {

QString percentText(double scale) { return QStringLiteral("%1%").arg(qRound(scale * 100)); }

void apply(FreeExamProject &target, const FreeExamProject &values) {
  for (const TextField &field : kTexts) target.*field.member = (values.*field.member).trimmed();
  if (target.projectName.isEmpty()) target.projectName = QStringLiteral(u"اختبار مخصص");
  if (target.examTitle.isEmpty()) target.examTitle = QStringLiteral("English Assessment");
  target.colorTheme = values.colorTheme;
  target.fontStyle = values.fontStyle;
  target.fontScale = values.fontScale;
  for (const Switch &s : kSwitches) target.*s.member = values.*s.member;
  target.showLogo = values.showLogo;
  target.logoBase64 = values.logoBase64;
}

namespace {
QWidget *buildSheet(QWidget *host, const FreeExamProject &project, const ImagePicker &pickImage) {
  auto state = std::make_shared<FreeExamProject>(project);
  FreeExamSheetFrame frame =
      makeFreeExamSheetFrame(host, QStringLiteral(u"🎛"), QStringLiteral(u"الترويسة، الشعار، الخطوط والألوان"),
                             QStringLiteral(u"✓ تطبيق"), 0.86);
  QWidget *content = frame.content;
  content->setObjectName(QStringLiteral("freeExamHeaderSheet"));
  QVBoxLayout *body = frame.body;
  QWidget *inner = body->parentWidget();

  QMap<QString, QLineEdit *> edits;
  const auto field = [&](const TextField &f) {
    auto *edit = new QLineEdit(state.get()->*f.member, inner);
    edit->setObjectName(QString::fromLatin1(f.name));
    // What is typed here stays within what a backup of the project may hold when imported again.
    edit->setMaxLength(f.member == &FreeExamProject::footerMessage ? free_exam_backup::maxTextLength
                                                                   : free_exam_backup::maxLineLength);
    edit->setPlaceholderText(QString::fromUtf16(f.label));
    edit->setToolTip(QString::fromUtf16(f.label));
    if (f.leftToRight) edit->setLayoutDirection(Qt::LeftToRight);
    QObject::connect(edit, &QLineEdit::textChanged, content,
                     [state, member = f.member](const QString &text) { state.get()->*member = text; });
    edits.insert(QString::fromLatin1(f.name), edit);
    auto *box = new QVBoxLayout;
    box->setSpacing(1);
    auto *caption = new QLabel(QString::fromUtf16(f.label), inner);
    setStyleRole(caption, StyleRole::secondaryText);
    box->addWidget(caption);
    box->addWidget(edit);
    return box;
  };
  body->addLayout(field(kTexts[0]));

  body->addWidget(heading(QStringLiteral(u"قالب الألوان والهوية البصرية"), inner));
  QStringList themeLabels;
  for (FreeExamColorTheme t : FreeExamColorThemeX::all()) themeLabels << FreeExamColorThemeX::label(t);
  auto *themes = new ChoiceChips(themeLabels, ChoiceChips::Mode::single, inner);
  themes->setObjectName(QStringLiteral("themeChips"));
  for (int i = 0; i < themes->count(); ++i)
    themes->chip(i)->setIcon(
        Icons::icon(QStringLiteral("circle"), FreeExamColorThemeX::accent(FreeExamColorThemeX::all()[i]), 16));
  themes->setSelected({static_cast<int>(state->colorTheme)});
  QObject::connect(themes, &ChoiceChips::selectionChanged, content, [state](const QList<int> &s) {
    if (!s.isEmpty()) state->colorTheme = FreeExamColorThemeX::all()[s.first()];
  });
  body->addWidget(themes);

  body->addWidget(heading(QStringLiteral(u"عائلة الخط للورقة (Typography)"), inner));
  QStringList fontLabels;
  for (FreeExamFontStyle f : FreeExamFontStyleX::all()) fontLabels << FreeExamFontStyleX::label(f);
  auto *fonts = new ChoiceChips(fontLabels, ChoiceChips::Mode::single, inner);
  fonts->setObjectName(QStringLiteral("fontChips"));
  fonts->setSelected({static_cast<int>(state->fontStyle)});
  QObject::connect(fonts, &ChoiceChips::selectionChanged, content, [state](const QList<int> &s) {
    if (!s.isEmpty()) state->fontStyle = FreeExamFontStyleX::all()[s.first()];
  });
  body->addWidget(fonts);

  auto *scaleRow = new QHBoxLayout;
  scaleRow->addWidget(new QLabel(QStringLiteral(u"حجم الخط العام:"), inner));
  auto *slider = new QSlider(Qt::Horizontal, inner);
  slider->setObjectName(QStringLiteral("fontScaleSlider"));
  // 0.85 .. 1.30 in steps of 0.05. A project read from a file may hold more (up to 1.35): the
  // slider then has one more place at its end that stands for that value, so the value is shown
  // where it is and comes back when the slider returns there, instead of dropping to 1.30.
  const double opened = state->fontScale;
  const bool beyondSteps = opened > kLastScaleStep + 1e-9;
  const int lastPlace = beyondSteps ? kScaleSteps + 1 : kScaleSteps;
  const auto scaleAt = [opened, beyondSteps](int place) {
    return beyondSteps && place > kScaleSteps ? opened : kFirstScaleStep + kScaleStep * place;
  };
  slider->setRange(0, lastPlace);
  slider->setValue(beyondSteps ? lastPlace
                               : std::clamp(qRound((opened - kFirstScaleStep) / kScaleStep), 0, kScaleSteps));
  auto *percent = new QLabel(percentText(state->fontScale), inner);
  percent->setObjectName(QStringLiteral("fontScalePercent"));
  QObject::connect(slider, &QSlider::valueChanged, content, [state, percent, scaleAt](int place) {
    state->fontScale = scaleAt(place);
    percent->setText(percentText(state->fontScale));
  });
  // Until the slider moves, the value it names is the project's own, also between two steps.
  free_exam_slider_value::show(slider, [slider, state, scaleAt](int place) {
    return percentText(place == slider->value() ? state->fontScale : scaleAt(place));
  });
  scaleRow->addWidget(slider, 1);
  scaleRow->addWidget(percent);
  body->addLayout(scaleRow);

  auto *logoLine = new QHBoxLayout;
  auto *logoMark = new QLabel(inner);
  AppTheme::follow(logoMark, [logoMark] {
    logoMark->setPixmap(
        Icons::pixmap(QStringLiteral("verified_user"), AppTheme::current().warning, 18, logoMark->devicePixelRatioF()));
  });
  logoLine->addWidget(logoMark);
  auto *logoSwitch = new ToggleSwitch(QStringLiteral(u"شعار المعلم / السنتر في الهيدر"), inner);
  logoSwitch->setObjectName(QStringLiteral("showLogo"));
  logoSwitch->setChecked(state->showLogo);
  QObject::connect(logoSwitch, &QCheckBox::toggled, content, [state](bool on) { state->showLogo = on; });
  logoLine->addWidget(logoSwitch, 1);
  body->addLayout(logoLine);

  auto *logoRow = new QHBoxLayout;
  auto *pick = new QPushButton(QStringLiteral(u"اختيار شعار من المعرض"), inner);
  pick->setObjectName(QStringLiteral("pickLogo"));
  applyAccentLook(pick, QColor(ThemeAccents::navy), AccentLook::outlined, QStringLiteral("photo_library"));
  auto *preview = new QLabel(inner);
  preview->setObjectName(QStringLiteral("logoPreview"));
  preview->setFixedSize(44, 44);
  auto *removeLogo = new QToolButton(inner);
  removeLogo->setObjectName(QStringLiteral("removeLogo"));
  removeLogo->setAutoRaise(true);
  removeLogo->setAccessibleName(QStringLiteral(u"حذف الشعار"));
  AppTheme::follow(removeLogo, [removeLogo] {
    removeLogo->setIcon(Icons::icon(QStringLiteral("delete"), AppTheme::current().danger, 20));
  });
  const auto showLogo = [state, preview, removeLogo] {
    const std::optional<QImage> image =
        state->logoBase64 ? free_exam_pdf::decodeBase64Image(*state->logoBase64) : std::nullopt;
    const bool has = state->logoBase64 && !state->logoBase64->isEmpty();
    preview->setVisible(has);
    removeLogo->setVisible(has);
    preview->setPixmap(image ? QPixmap::fromImage(image->scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation))
                             : QPixmap());
  };
  showLogo();
  QPointer<QWidget> alive(content);
  QObject::connect(pick, &QPushButton::clicked, content, [state, pickImage, showLogo, alive] {
    runDetached(pickInto(
        pickImage,
        [state, showLogo](const QString &picked) {
          state->logoBase64 = picked;
          showLogo();
        },
        alive));
  });
  QObject::connect(removeLogo, &QToolButton::clicked, content, [state, showLogo] {
    state->logoBase64.reset();
    showLogo();
  });
  logoRow->addWidget(pick);
  logoRow->addWidget(preview);
  logoRow->addWidget(removeLogo);
  logoRow->addStretch();
  body->addLayout(logoRow);

  body->addLayout(field(kTexts[1]));
  for (int pair = 2; pair < 10; pair += 2) {
    auto *row = new QHBoxLayout;
    row->addLayout(field(kTexts[pair]), pair == 6 ? 2 : 1);
    row->addLayout(field(kTexts[pair + 1]), 1);
    body->addLayout(row);
  }
  edits.value(QStringLiteral("teacherPhone"))->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  body->addLayout(field(kTexts[10]));
  for (const Switch &s : kSwitches) {
    auto *check = new ToggleSwitch(QString::fromUtf16(s.label), inner);
    check->setObjectName(QString::fromLatin1(s.name));
    check->setChecked(state.get()->*s.member);
    QObject::connect(check, &QCheckBox::toggled, content,
                     [state, member = s.member](bool on) { state.get()->*member = on; });
    body->addWidget(check);
  }
  body->addStretch();
  QObject::connect(frame.action, &QPushButton::clicked, content,
                   [content, state] { BottomSheet::finish(content, *state); });
  return content;
}
}  // namespace

QCoro::Task<std::optional<FreeExamProject>> show(QWidget *host, const FreeExamProject &project, ImagePicker pickImage) {
  QWidget *content = buildSheet(host, project, std::move(pickImage));
  co_return co_await BottomSheet::show<FreeExamProject>(host, content);
}

}  // namespace free_exam_header_sheet
