#include "student_screens/child_portal_card.h"
#include "platform/core/arabic_count.h"
#include "platform/core/number_forms.h"
#include "students/student_portal_code.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/app_theme.h"
#include "platform/core/bidi_text.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/text_role.h"
#include "students/portal_values.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kCardGrades = 5;
constexpr int kCardAttendance = 6;
constexpr double kGoodPercent = 85;

QLabel *coloured(const QString &text, const QColor &color, QWidget *parent, TextRole role = TextRole::body) {
  QLabel *l = textLabel(text, role, parent, true);
  setAccentText(l, color);
  return l;
}

QWidget *kpiBox(const QString &label, const QString &value, const QString &line, const QColor &color, QWidget *parent) {
  auto *box = new QWidget(parent);
  setStyleRole(box, StyleRole::card);
  auto *column = new QVBoxLayout(box);
  auto *caption = new QLabel(label, box);
  setStyleRole(caption, StyleRole::secondaryText);
  column->addWidget(caption);
  // A figure such as "#1 / 3" or "+5" reads as written: in the card's right-to-left line its
  // signs would otherwise move to the other side of the number.
  auto *number = coloured(bidi::isolateLeftToRight(value), color, box, TextRole::headline);
  number->setObjectName(QStringLiteral("kpiValue"));
  column->addWidget(number);
  auto *small = new QLabel(line, box);
  setStyleRole(small, StyleRole::secondaryText);
  column->addWidget(small);
  return box;
}

QString percentText(double value) { return QStringLiteral("%1%").arg(std::lround(value)); }
}  // namespace

ChildPortalCard::ChildPortalCard(const ChildPortalSnapshot &snapshot, ChildPortalCardActions actions, QWidget *parent)
    : CardFrame(parent, 16), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("childPortalCard"));
  if (snapshot.portal) {
    buildPortal(snapshot);
  } else {
    buildError(snapshot);
  }
}

void ChildPortalCard::setReportEnabled(bool enabled) {
  if (report_) report_->setEnabled(enabled);
}

void ChildPortalCard::buildError(const ChildPortalSnapshot &snapshot) {
  const QColor danger = AppTheme::current().danger;
  // A child whose portal could not be read is framed in the danger colour.
  setBorder([](const ThemeColors &c) { return c.danger; });
  auto *row = new QHBoxLayout(this);
  auto *icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("error"), danger, 22));
  row->addWidget(icon);
  auto *text = coloured(snapshot.errorText, danger, this);
  text->setObjectName(QStringLiteral("childError"));
  row->addWidget(text, 1);
  auto *remove = new QToolButton(this);
  remove->setObjectName(QStringLiteral("removeChild"));
  remove->setIcon(Icons::icon(QStringLiteral("close"), danger));
  remove->setToolTip(QStringLiteral(u"إزالة"));
  connect(remove, &QToolButton::clicked, this, [this] {
    if (actions_.remove) actions_.remove();
  });
  row->addWidget(remove);
}

void ChildPortalCard::buildPortal(const ChildPortalSnapshot &snapshot) {
  const PortalValues v = PortalValues::read(*snapshot.portal);
  const QColor brand = snapshot.brandColor;
  auto *column = new QVBoxLayout(this);

  // Tinted in the teacher's brand colour.
  auto *head = new CardFrame(this, 12);
  head->setFill(CardFrame::fixed(brand, 0.08));
  head->setBorder({});
  auto *headRow = new QHBoxLayout(head);
  auto *avatar = new IconBadge(40, head);
  avatar->setAccent(brand, IconBadge::Fill::filled);
  avatar->setMark(snapshot.teacherName.left(1), 0, true);
  headRow->addWidget(avatar);
  auto *names = new QVBoxLayout;
  auto *nameRow = new QHBoxLayout;
  auto *name = coloured(v.name.isEmpty() ? QStringLiteral(u"الطالب") : v.name, brand, head, TextRole::subtitle);
  name->setObjectName(QStringLiteral("childName"));
  nameRow->addWidget(name);
  if (!snapshot.alertLabel.isEmpty()) {
    StatusChip *alert = StatusChip::filledAccent(snapshot.alertLabel, QColor(ThemeAccents::alertRed), head, 11);
    alert->setObjectName(QStringLiteral("alertLabel"));
    nameRow->addWidget(alert);
  }
  nameRow->addStretch(1);
  names->addLayout(nameRow);
  QStringList parts;
  for (const QString &p : {v.gradeLabel, v.groupName, snapshot.teacherName}) {
    if (!p.trimmed().isEmpty()) parts << p;
  }
  auto *details = new QLabel(parts.join(QStringLiteral(" • ")), head);
  setStyleRole(details, StyleRole::secondaryText);
  names->addWidget(details);
  headRow->addLayout(names, 1);
  auto *code = new QLabel(student_portal_code::shortCode(snapshot.child.studentCode), head);
  code->setObjectName(QStringLiteral("codeChip"));
  setStyleRole(code, StyleRole::chip);
  headRow->addWidget(code);
  auto *menuButton = new QToolButton(head);
  menuButton->setObjectName(QStringLiteral("childMenu"));
  menuButton->setIcon(Icons::icon(QStringLiteral("more_vert"), brand));
  menuButton->setPopupMode(QToolButton::InstantPopup);
  auto *menu = new QMenu(menuButton);
  QAction *unlink = menu->addAction(QStringLiteral(u"إلغاء ربط هذا الطالب"));
  unlink->setObjectName(QStringLiteral("unlinkChild"));
  connect(unlink, &QAction::triggered, this, [this] {
    if (actions_.remove) actions_.remove();
  });
  menuButton->setMenu(menu);
  headRow->addWidget(menuButton);
  column->addWidget(head);

  if (const QString date = v.freshAbsenceDate(); !date.isEmpty()) {
    const QColor red(ThemeAccents::alertRed);
    auto *bannerBox = new CardFrame(this, 10);
    bannerBox->setFill(CardFrame::fixed(red, 0.08));
    bannerBox->setBorder({});
    auto *bannerRow = new QVBoxLayout(bannerBox);
    bannerRow->setContentsMargins(8, 8, 8, 8);
    auto *banner = coloured(QStringLiteral(u"⚠ تنبيه غياب: تم تسجيل غياب للطالب في آخر حصة (") +
                                bidi::isolateLeftToRight(date) + QStringLiteral(")"),
                            red.darker(130), bannerBox);
    banner->setObjectName(QStringLiteral("absenceBanner"));
    bannerRow->addWidget(banner);
    column->addWidget(bannerBox);
  }

  auto *grid = new QGridLayout;
  grid->setSpacing(8);
  const QColor attendanceColor(v.attendancePercent >= kGoodPercent ? ThemeAccents::emerald : ThemeAccents::amber);
  grid->addWidget(
      kpiBox(QStringLiteral(u"نسبة الحضور"), percentText(v.attendancePercent),
             QStringLiteral(u"%1 حضور • %2 غياب").arg(v.presentCount).arg(v.absentCount), attendanceColor, this),
      0, 0);
  grid->addWidget(kpiBox(QStringLiteral(u"متوسط الدرجات"),
                         v.grades.isEmpty() ? QStringLiteral(u"—") : percentText(v.averagePercent),
                         arabicCount(v.grades.size(), arabic_nouns::review) + QStringLiteral(u" مسجّل"), brand, this),
                  0, 1);
  grid->addWidget(kpiBox(QStringLiteral(u"الترتيب بالمجموعة"), number_forms::rank(v.groupRank, v.groupSize),
                         QStringLiteral(u"ترتيب تنافسي"), QColor(ThemeAccents::skyBlue), this),
                  1, 0);
  grid->addWidget(kpiBox(QStringLiteral(u"نقاط التميز"), QStringLiteral("+%1").arg(v.bonusPoints),
                         QStringLiteral(u"تشجيع ومشاركة"), QColor(ThemeAccents::darkAmber), this),
                  1, 1);
  column->addLayout(grid);

  const Json &config = snapshot.appConfig;
  const bool showFees = config.contains("showStudentFees") && config.at("showStudentFees") == true;
  if (showFees && !v.feeStatus.isEmpty()) {
    const bool paid = v.feeStatus == QStringLiteral("paid");
    const QString text = paid ? QStringLiteral(u"✓ حالة الاشتراك الشهري: تم السداد")
                         : v.feeStatus == QStringLiteral("exempt") ? QStringLiteral(u"⏱ حالة الاشتراك الشهري: معفي")
                                                                   : QStringLiteral(u"⏱ حالة الاشتراك الشهري: متبقي");
    auto *fee = coloured(text, QColor(paid ? ThemeAccents::emerald : ThemeAccents::darkAmber), this, TextRole::label);
    fee->setObjectName(QStringLiteral("feeLine"));
    column->addWidget(fee);
  }
  const bool showNote = !(config.contains("showStudentNote") && config.at("showStudentNote") == false);
  if (showNote && !v.teacherNote.isEmpty()) {
    auto *note = coloured(QStringLiteral(u"ملاحظة المعلم: ") + v.teacherNote, brand, this, TextRole::label);
    note->setObjectName(QStringLiteral("teacherNote"));
    column->addWidget(note);
  }

  if (!v.grades.isEmpty() || !v.attendance.isEmpty()) {
    auto *toggle = new QPushButton(QStringLiteral(u"عرض سجل الحضور والدرجات التفصيلي ▾"), this);
    toggle->setObjectName(QStringLiteral("detailsToggle"));
    setStyleRole(toggle, StyleRole::text);
    toggle->setCheckable(true);
    auto *details = new QWidget(this);
    details->setObjectName(QStringLiteral("details"));
    auto *rows = new QGridLayout(details);
    int r = 0;
    if (!v.grades.isEmpty()) {
      rows->addWidget(new QLabel(QStringLiteral(u"أحدث الدرجات:"), details), r++, 0, 1, 2);
      for (qsizetype i = 0; i < v.grades.size() && i < kCardGrades; ++i) {
        const PortalGrade &g = v.grades[i];
        const double percent = std::clamp(g.percent, 0.0, 100.0);
        rows->addWidget(new QLabel(g.title.isEmpty() ? QStringLiteral(u"تقييم") : g.title, details), r, 0);
        auto *value = coloured(number_forms::score(g.score, g.maxScore),
                               percent >= kGoodPercent ? QColor(ThemeAccents::emerald) : brand, details);
        value->setLayoutDirection(Qt::LeftToRight);
        rows->addWidget(value, r++, 1, Qt::AlignLeft);
      }
    }
    if (!v.attendance.isEmpty()) {
      rows->addWidget(new QLabel(QStringLiteral(u"سجل الحضور الأخير:"), details), r++, 0, 1, 2);
      for (qsizetype i = 0; i < v.attendance.size() && i < kCardAttendance; ++i) {
        const PortalAttendance &a = v.attendance[i];
        const QRgb color = a.status == QStringLiteral("absent") ? ThemeAccents::alertRed
                           : a.status == QStringLiteral("late") ? ThemeAccents::amber
                                                                : ThemeAccents::emerald;
        rows->addWidget(new QLabel(a.date, details), r, 0);
        rows->addWidget(coloured(PortalValues::statusLabel(a.status), QColor(color), details), r++, 1, Qt::AlignLeft);
      }
    }
    details->hide();
    connect(toggle, &QPushButton::toggled, details, &QWidget::setVisible);
    column->addWidget(toggle);
    column->addWidget(details);
  }

  auto *actionsRow = new QHBoxLayout;
  if (!snapshot.teacherWhatsapp.isEmpty()) {
    auto *wa = new QPushButton(QStringLiteral(u"واتساب المعلم"), this);
    wa->setObjectName(QStringLiteral("whatsappTeacher"));
    setButtonFill(wa, QColor(ThemeAccents::emerald), AppTheme::current().onBrand);
    connect(wa, &QPushButton::clicked, this, [this] {
      if (actions_.whatsapp) actions_.whatsapp();
    });
    actionsRow->addWidget(wa);
  }
  report_ = new QPushButton(QStringLiteral(u"تقرير PDF"), this);
  report_->setObjectName(QStringLiteral("childReport"));
  report_->setIcon(Icons::icon(QStringLiteral("print"), brand));
  connect(report_, &QPushButton::clicked, this, [this] {
    if (actions_.report) actions_.report();
  });
  actionsRow->addWidget(report_);
  actionsRow->addStretch(1);
  auto *academy = new QToolButton(this);
  academy->setObjectName(QStringLiteral("openAcademy"));
  academy->setIcon(Icons::icon(QStringLiteral("school"), brand));
  academy->setToolTip(QStringLiteral(u"فتح أكاديمية المعلم"));
  connect(academy, &QToolButton::clicked, this, [this] {
    if (actions_.openAcademy) actions_.openAcademy();
  });
  actionsRow->addWidget(academy);
  column->addLayout(actionsRow);
}

#include "moc_child_portal_card.cpp"
