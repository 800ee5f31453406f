/*
 * Shows one card for each linked child under a fixed header and above a tile that opens the
 * dashboard. loadAll() reads the stored links, fetches a snapshot per child and then calls
 * rebuildBody(), which redraws the middle part from loading_, children_ and snapshots_. Linking
 * and unlinking both end in another loadAll(), so the cards follow the store. loadGeneration_
 * settles which of several overlapping loads is shown, and reportBusy_ allows one report at a
 * time, also across a rebuild. The card actions and the coroutines hold the page through a
 * QPointer, because it can be closed while they wait.
 */
#include "student_screens/parent_hub_page.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/ui/text_role.h"
#include "students/student_portal_code.h"

#include <QLabel>
#include <QShortcut>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/core/detached_task.h"
#include "student_screens/student_screens_log.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/printing.h"
#include "platform/pdf_print/document_printing.h"
#include "platform/core/platform_services.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/snack_bar.h"
#include "student_screens/child_portal_card.h"
#include "student_screens/parent_link_child_sheet.h"
#include "students/child_progress_report.h"
#include "students/parent_follow_up.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "platform/ui/style_role.h"

namespace {
constexpr int kReportFailureMs = 4000;

QPushButton *headerButton(const QString &text, const QString &name, QWidget *parent) {
  auto *b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setCursor(Qt::PointingHandCursor);
  return b;
}
}  // namespace

ParentHubPage::ParentHubPage(ParentHubInputs inputs, QWidget *parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("parentHubPage"));
  setLayoutDirection(Qt::RightToLeft);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setSpacing(12);
  // buildHeader() sets refresh_ and link_, which rebuildBody() uses without a null test, so it has
  // to run before the first rebuild.
  column->addWidget(buildHeader());
  // The changing part has a holder of its own, so rebuildBody() can clear its layout without
  // touching the header or the tile.
  auto *bodyHolder = new QWidget(content);
  body_ = new QVBoxLayout(bodyHolder);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(12);
  column->addWidget(bodyHolder);
  auto *tile = headerButton(
      QStringLiteral(
          u"نشاط المذاكرة على هذا الهاتف\nعدد الصفحات المقروءة، المذكرات المحمّلة، واختبارات التطبيق المحلية"),
      QStringLiteral("dashboardTile"), content);
  tile->setMinimumHeight(64);
  connect(tile, &QPushButton::clicked, this, [this] {
    // The host may leave a callback out, and calling an empty std::function throws, so without one
    // the tile does nothing.
    if (inputs_.openDashboard) inputs_.openDashboard();
  });
  column->addWidget(tile);
  column->addStretch(1);
  scroll->setWidget(content);
  outer->addWidget(scroll);
  // The desktop's pull to refresh, open also while a load runs.
  auto *reload = new QShortcut(QKeySequence::Refresh, this);
  connect(reload, &QShortcut::activated, this, [this] { runDetached(loadAll()); });
  rebuildBody();
  runDetached(loadAll());
}

QWidget *ParentHubPage::buildHeader() {
  // The brand's navy into a lighter tone of it, in both modes, with white text.
  const QColor brand(BrandColors::navy);
  auto *header = new GradientCard({GradientCard::fixed(brand), GradientCard::fixed(brand.lighter(135))},
                                  GradientCard::From::topLeft, this, 18);
  header->setObjectName(QStringLiteral("parentHubHeader"));
  auto *column = new QVBoxLayout(header);
  auto *title = new QLabel(QStringLiteral(u"متابعة أبنائي"), header);
  setTextRole(title, TextRole::headline);
  column->addWidget(title);
  column->addWidget(new QLabel(QStringLiteral(u"الحضور والدرجات وملاحظات المعلم لحظياً بكود الطالب"), header));
  auto *row = new QHBoxLayout;
  refresh_ = headerButton(QStringLiteral(u"⟳"), QStringLiteral("refreshButton"), header);
  refresh_->setToolTip(QStringLiteral(u"تحديث البيانات"));
  connect(refresh_, &QPushButton::clicked, this, [this] { runDetached(loadAll()); });
  // Created without text: rebuildBody() writes it, depending on whether a child is linked already.
  link_ = headerButton(QString(), QStringLiteral("linkButton"), header);
  connect(link_, &QPushButton::clicked, this, [this] { runDetached(showLinkChildSheet()); });
  auto *book = headerButton(QStringLiteral(u"احجز مع معلم"), QStringLiteral("bookButton"), header);
  connect(book, &QPushButton::clicked, this, [this] {
    if (inputs_.bookTeacher) inputs_.bookTeacher();
  });
  // White pills on the brand's gradient.
  for (QPushButton *button : {link_, book, refresh_}) applyAccentLook(button, Qt::white, AccentLook::overlay);
  row->addWidget(link_, 1);
  row->addWidget(book);
  row->addWidget(refresh_);
  column->addLayout(row);
  return header;
}

// Draws one of three states, tested in this order: loading, no child, or a card per snapshot.
// Loading comes first, so a reload hides the old cards until the new ones are ready. It must be
// called after a change to loading_, children_ or snapshots_, since nothing else brings them to
// the screen.
void ParentHubPage::rebuildBody() {
  clearLayout(body_);
  refresh_->setEnabled(!loading_);
  // children_ changes when a load finishes, so during a reload the button keeps the wording of the
  // last finished one.
  link_->setText(children_.isEmpty() ? QStringLiteral(u"ربط ابني بكود الطالب") : QStringLiteral(u"إضافة ابن آخر"));
  QWidget *holder = body_->parentWidget();
  if (loading_) {
    auto *spinner = new QProgressBar(holder);
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    body_->addWidget(spinner);
    return;
  }
  // loadAll() adds a snapshot for each link, with or without a portal in it, so an empty list here
  // means that no child is linked and not that the fetching failed.
  if (snapshots_.isEmpty()) {
    auto *empty = new QWidget(holder);
    empty->setObjectName(QStringLiteral("emptyStateCard"));
    setStyleRole(empty, StyleRole::card);
    auto *column = new QVBoxLayout(empty);
    auto *title = new QLabel(QStringLiteral(u"لم تربط حساب ابنك بعد"), empty);
    setTextRole(title, TextRole::subtitle);
    column->addWidget(title);
    auto *text = new QLabel(
        QStringLiteral(
            u"أدخل كود المعلم وكود ابنك الشخصي (ST-xxxx) لمتابعة نسبة حضوره وغيابه، درجات التسميع والامتحانات، وترتيبه في المجموعة وملاحظات المعلم لحظياً."),
        empty);
    text->setWordWrap(true);
    setStyleRole(text, StyleRole::secondaryText);
    column->addWidget(text);
    auto *now = headerButton(QStringLiteral(u"ربط ابني بكود الطالب الآن"), QStringLiteral("linkNowButton"), empty);
    now->setMinimumHeight(44);
    connect(now, &QPushButton::clicked, this, [this] { runDetached(showLinkChildSheet()); });
    column->addWidget(now);
    body_->addWidget(empty);
    return;
  }
  // The actions carry the guarded page and their own copies of the data. A reload replaces
  // snapshots_ as a whole, so a reference into it could be left dangling while a card still holds
  // the action.
  QPointer<ParentHubPage> self(this);
  for (const ChildPortalSnapshot &snapshot : snapshots_) {
    ChildPortalCardActions actions;
    actions.remove = [self, child = snapshot.child] {
      if (self) self->removeChild(child);
    };
    actions.whatsapp = [self, snapshot] {
      if (self) self->messageTeacher(snapshot);
    };
    actions.report = [self, snapshot] {
      if (self) runDetached(self->exportChildReportPdf(snapshot));
    };
    actions.openAcademy = [self, child = snapshot.child] {
      if (self && self->inputs_.openAcademy) self->inputs_.openAcademy(child.teacherSlug, child.studentCode);
    };
    auto *card = new ChildPortalCard(snapshot, std::move(actions), holder);
    // A reload can create cards while a report is being made; they start with the report action
    // off, like the cards they replace.
    card->setReportEnabled(!reportBusy_);
    body_->addWidget(card);
  }
}

// Fetches the children one after another and shows them together at the end. Loads may overlap: if
// the shortcut starts load 2 while load 1 waits, load 1 later finds 1 != 2 and leaves, and the
// spinner stays until load 2 is done. The results are kept in locals until then, so a load that
// was overtaken changes neither list.
QCoro::Task<> ParentHubPage::loadAll() {
  QPointer<ParentHubPage> self(this);
  const int generation = ++loadGeneration_;
  loading_ = true;
  rebuildBody();
  const QList<LinkedChildRef> children = ParentFollowUp::loadRefs();
  QList<ChildPortalSnapshot> snapshots;
  for (const LinkedChildRef &child : children) {
    ChildPortalSnapshot snapshot = co_await ParentFollowUp::fetchChildSnapshot(child);
    // The page may have been closed during the fetch, so this is tested in each round, before the
    // members are used after the loop.
    if (!self) co_return;
    snapshots.push_back(std::move(snapshot));
  }
  // A later load started meanwhile decides what is shown.
  if (generation != loadGeneration_) co_return;
  // Both lists are replaced together, with no wait in between, so they describe the same set of
  // children.
  children_ = children;
  snapshots_ = snapshots;
  loading_ = false;
  rebuildBody();
}

QCoro::Task<> ParentHubPage::showLinkChildSheet() {
  QPointer<ParentHubPage> self(this);
  // The sheet gives a snapshot back after a child was linked and nothing when it was closed, so a
  // cancelled sheet costs no reload. The new card comes from loadAll(), not from the returned
  // snapshot.
  const auto linked = co_await ParentLinkChildSheet::show(this, children_);
  if (self && linked) co_await self->loadAll();
}

void ParentHubPage::removeChild(const LinkedChildRef &child) {
  // The list is read from the store again instead of using children_, which can be behind while a
  // load runs.
  ParentFollowUp::remove(child, ParentFollowUp::loadRefs());
  runDetached(loadAll());
}

void ParentHubPage::messageTeacher(const ChildPortalSnapshot &snapshot) {
  // Recorded before WhatsApp is opened, so it stands for the press of the button and not for a
  // message that was sent.
  ParentFollowUp::recordAction(QStringLiteral("whatsapp_teacher"));
  // Without a portal the name is empty, and the message goes out with the student code alone to
  // identify the child.
  const QString childName = snapshot.portal ? json::string(*snapshot.portal, "name") : QString();
  const QString message = QStringLiteral(u"السلام عليكم يا ") + snapshot.teacherName +
                          QStringLiteral(u"، أنا ولي أمر الطالب ") + childName + QStringLiteral(" (") +
                          student_portal_code::shortCode(snapshot.child.studentCode) +
                          QStringLiteral(u"). أود الاطمئنان على مستواه.");
  // A teacher without a number still gets the message, through WhatsApp's own share screen; so
  // does one whose number cannot be read as written, and the parent hears why (the child's name
  // and code never go to a number the app had to guess).
  const QString stored = snapshot.teacherWhatsapp.trimmed();
  // Three outcomes follow: no stored number opens the share screen silently, a refused number does
  // the same after a warning, and a readable one opens the chat with its digits.
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::teacherNumber(stored);
  if (stored.isEmpty() || !number.refusal.isEmpty()) {
    if (!stored.isEmpty()) SnackBar::show(number.refusal, SnackBarKind::warning);
    WhatsAppLaunchHelper::openShareText(message);
  } else {
    WhatsAppLaunchHelper::openChat(message, number.digits);
  }
}

// The snapshot is taken by value because a reload may replace snapshots_ while the report is built
// or printed. The call does nothing without a portal or while another report is under way.
// Otherwise the failures caught below and the normal end both reach the last lines, where the
// cards are switched on again.
QCoro::Task<> ParentHubPage::exportChildReportPdf(ChildPortalSnapshot snapshot) {
  if (!snapshot.portal || reportBusy_) co_return;
  QPointer<ParentHubPage> self(this);
  reportBusy_ = true;
  for (ChildPortalCard *card : findChildren<ChildPortalCard *>()) card->setReportEnabled(false);
  try {
    const std::shared_ptr<pdf::Document> document = co_await ChildProgressReport::build(snapshot);
    const QByteArray bytes = document->toPdf();
    // An empty result is turned into an exception, so it is logged and shown like the other
    // failures below.
    if (bytes.isEmpty()) throw std::runtime_error("the PDF writer failed");
    const QString name = ChildProgressReport::fileName(snapshot);
    // Recorded once the bytes exist and before the dialog opens, so a report whose printing is
    // then cancelled still counts.
    ParentFollowUp::recordAction(QStringLiteral("pdf_exported"));
    if (const auto printing = Platform::services().printing) {
      // The dialog answers false both when cancelled and when the printer failed; only a
      // failed paint is a failure.
      bool painted = false, failed = false;
      // The callback refers to locals of this coroutine. They stay alive because the function
      // waits for print() before it leaves their scope.
      const Printing::Layout layout = [&](QPrinter &printer) {
        painted = true;
        failed = !pdf::printDocument(*document, printer);
        return !failed;
      };
      co_await printing->print(name, layout);
      // A cancelled dialog leaves painted false, so no error is shown. With painted and failed
      // both true, the document was started and could not be drawn.
      if (painted && failed) throw std::runtime_error("the printer could not be painted on");
    } else {
      sharePdfFile(bytes, name);
    }
  } catch (const std::exception &e) {
    qCWarning(lcStudentScreens).noquote()
        << QStringLiteral("ParentHubPage exportChildReportPdf error: ") + QString::fromUtf8(e.what());
    // When the page is gone the failure is still logged, but no message is shown for it.
    if (self)
      SnackBar::show(QStringLiteral(u"تعذر تجهيز تقرير PDF: ") + cloud_error_text::forCurrentFailure(),
                     SnackBarKind::error, kReportFailureMs);
  }
  if (!self) co_return;
  reportBusy_ = false;
  // The cards are looked up again, since a reload may have replaced those that were switched off.
  // During a load there are none, and the next rebuild reads reportBusy_, which is already false.
  for (ChildPortalCard *card : findChildren<ChildPortalCard *>()) card->setReportEnabled(true);
}

#include "moc_parent_hub_page.cpp"
