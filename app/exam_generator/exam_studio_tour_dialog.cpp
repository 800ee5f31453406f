/*
 * Runs the guided tour as a popup that pages through prepared texts and can have them read aloud.
 * The constructor builds the pages once, and from then on refresh derives the labels, colours and
 * buttons from currentPage_ and isSpeaking_. Moving between pages goes through showPage, which
 * silences the voice before it slides. Engine signals come back through setSpeaking, so the speech
 * button follows what the voice does. finishTour reports the tick box to the callback, while done
 * stops the voice on closing. The free functions at the end decide when the tour appears and store
 * the seen flag.
 */
#include "exam_generator/exam_studio_tour_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "exam_generator/exam_studio_tour_pages.h"
#include "platform/core/log.h"
#include "exam_generator/exam_generator_log.h"
#include "platform/core/platform_services.h"
#include "exam_generator/exam_generator_preference_keys.h"
#include "platform/core/speech_synthesizer.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/icons.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/narrator_portrait.h"
#include "platform/ui/page_dots.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/sliding_pages.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

using namespace exam_generator;

namespace {
// Upper limits only: showLibrarianExamStudioTour shrinks the dialog further when the host window
// is small.
constexpr int kMaxWidth = 540;
constexpr int kMaxHeight = 690;
const QString kListen = QStringLiteral(u"استمع لأمين المكتبة 🎙️");
const QString kStopVoice = QStringLiteral(u"إيقاف الصوت الاستوديو");

QLabel *wrapped(const QString &text, QWidget *parent, TextRole role = TextRole::body) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  setTextRole(label, role);
  return label;
}

// A tinted box in a state's container around one wrapped text.
CardFrame *tintedBox(StatusRole StatusColors::*state, QWidget *parent) {
  // The state arrives as a pointer to a member of StatusColors, and the palette is looked up
  // inside the colour functions, so one box serves the light and the dark mode.
  auto *box = new CardFrame(parent, 10);
  box->setFill([state](const ThemeColors &c) { return (statusColors(c.dark).*state).container; });
  box->setBorder({});
  box->setTextColor([state](const ThemeColors &c) { return (statusColors(c.dark).*state).onContainer; });
  (new QVBoxLayout(box))->setContentsMargins(8, 8, 8, 8);
  return box;
}
}  // namespace

LibrarianExamStudioTourDialog::LibrarianExamStudioTourDialog(std::function<void(bool)> onFinish, QWidget *parent)
    : QDialog(parent, Qt::Popup), onFinish_(std::move(onFinish)), speechEngine_(Platform::services().speech) {
  setObjectName(QStringLiteral("examStudioTourDialog"));
  // The dialog deletes itself once closed, so whoever creates it with new must not delete it or
  // keep the pointer past that.
  setAttribute(Qt::WA_DeleteOnClose);
  // Rows start at the right edge, which puts the step pill, added first, on the right and the
  // close button on the left.
  setLayoutDirection(Qt::RightToLeft);
  const ThemeColors colors = AppTheme::current();
  styleSurface(this, {.fill = [](const ThemeColors &c) { return c.surface; },
                      .lines = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge,
                      .line = [](const ThemeColors &c) { return c.outlineVariant; }});
  if (speechEngine_) {
    // The connections use the dialog as context, so they end with it even if the shared engine
    // lives on elsewhere.
    connect(speechEngine_.get(), &SpeechSynthesizer::started, this, [this] { setSpeaking(true); });
    // Finishing and being cancelled mean the same to the button, so both signals share one
    // handler.
    for (auto signal : {&SpeechSynthesizer::completed, &SpeechSynthesizer::cancelled})
      connect(speechEngine_.get(), signal, this, [this] { setSpeaking(false); });
    connect(speechEngine_.get(), &SpeechSynthesizer::failed, this, [this](const QString &error) {
      qCWarning(lcExamGenerator).noquote() << QStringLiteral("ExamStudioTourDialog speak error: ") + error;
      setSpeaking(false);
    });
  }

  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(10);

  auto *header = new QHBoxLayout;
  StatusChip *step = StatusChip::container({}, &StatusColors::info, this, 14);
  step->setObjectName(QStringLiteral("tourStepPill"));
  stepPill_ = step;
  header->addWidget(step);
  header->addStretch(1);
  speech_ = new QPushButton(this);
  speech_->setObjectName(QStringLiteral("tourSpeechToggle"));
  speech_->setCursor(Qt::PointingHandCursor);
  // The page is read at the click, not when the connection is made, so the narration is that of
  // the page then on screen.
  connect(speech_, &QPushButton::clicked, this, [this] { toggleSpeech(currentPage_); });
  header->addWidget(speech_);
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("tourCloseButton"));
  setStyleRole(close_, StyleRole::text);
  close_->setIcon(Icons::icon(QStringLiteral("close"), colors.onSurfaceVariant, 20));
  close_->setToolTip(QStringLiteral(u"إغلاق الدليل"));
  connect(close_, &QPushButton::clicked, this, &LibrarianExamStudioTourDialog::finishTour);
  header->addWidget(close_);
  column->addLayout(header);

  auto *narrator = new QHBoxLayout;
  auto *portrait = new QLabel(this);
  portrait->setPixmap(narratorPortrait(56));
  narrator->addWidget(portrait);
  auto *who = new QVBoxLayout;
  auto *nameRow = new QHBoxLayout;
  auto *name = new QLabel(QStringLiteral(u"<b>أمين المكتبة الذكي</b>"), this);
  name->setTextFormat(Qt::RichText);
  nameRow->addWidget(name);
  StatusChip *badge = StatusChip::container(QStringLiteral(u"دليل المعلم"), &StatusColors::success, this);
  nameRow->addWidget(badge);
  nameRow->addStretch(1);
  who->addLayout(nameRow);
  auto *tagline = wrapped(QStringLiteral(u"أفضل طريقة لاستخدام مولد الامتحانات وإخراج ورقة A4 احترافية"), this);
  setStyleRole(tagline, StyleRole::secondaryText);
  who->addWidget(tagline);
  narrator->addLayout(who, 1);
  column->addLayout(narrator);

  stack_ = new SlidingPages(this);
  // Pages are added in list order, so an index into the stack is also an index into
  // examStudioTourPages, which toggleSpeech relies on.
  for (int i = 0; i < examStudioTourPages().size(); ++i) stack_->addWidget(buildPage(i));
  column->addWidget(stack_, 1);

  auto *boxRow = new QHBoxLayout;
  dontShowAgain_ = new QCheckBox(QStringLiteral(u"عدم الإظهار تلقائياً"), this);
  dontShowAgain_->setObjectName(QStringLiteral("tourDontShowAgain"));
  boxRow->addWidget(dontShowAgain_);
  boxRow->addStretch(1);
  // The number of dots is taken from the stack, so the pages must have been added before this
  // point.
  dots_ = new PageDots(stack_->count(), {.dot = 6, .current = 18, .gap = 6}, this);
  boxRow->addWidget(dots_);
  column->addLayout(boxRow);

  auto *nav = new QHBoxLayout;
  prev_ = new QPushButton(QStringLiteral(u"السابق"), this);
  prev_->setObjectName(QStringLiteral("tourPrevButton"));
  connect(prev_, &QPushButton::clicked, this, &LibrarianExamStudioTourDialog::prevPage);
  next_ = new QPushButton(this);
  next_->setObjectName(QStringLiteral("tourNextButton"));
  next_->setMinimumHeight(42);
  connect(next_, &QPushButton::clicked, this, &LibrarianExamStudioTourDialog::nextPage);
  nav->addWidget(prev_, 1);
  nav->addWidget(next_, 2);
  column->addLayout(nav);
  // Comes after the last widget is created, because refresh touches the pill, the speech and
  // navigation buttons and the dots without null checks.
  refresh();
  // The portrait and the close icon are drawn images that do not recolour themselves, so they are
  // made again here; refresh covers the accented buttons.
  AppTheme::onSwitch(this, [this, portrait] {
    portrait->setPixmap(narratorPortrait(56));
    close_->setIcon(Icons::icon(QStringLiteral("close"), AppTheme::current().onSurfaceVariant, 20));
    refresh();
  });
}

LibrarianExamStudioTourDialog::~LibrarianExamStudioTourDialog() = default;

QWidget *LibrarianExamStudioTourDialog::buildPage(int index) {
  const TourPage &page = examStudioTourPages().at(index);
  auto *scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // The content follows the width of the viewport, so the wrapped texts break into more lines on a
  // narrow dialog and only vertical scrolling remains.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto *content = new QWidget(scroll);
  auto *column = new QVBoxLayout(content);
  column->setSpacing(10);
  const QColor accent(page.accent);
  auto *titleBox = new CardFrame(content, 10);
  // The accent at 12 percent is laid over the surface colour, so the strip stays a light tint in
  // either mode.
  titleBox->setFill([accent](const ThemeColors &c) { return composedOver(withAlpha(accent, 0.12), c.surface); });
  titleBox->setBorder({});
  auto *titleRow = new QHBoxLayout(titleBox);
  titleRow->setContentsMargins(10, 8, 10, 8);
  auto *icon = new IconBadge(32, titleBox);
  icon->setAccent(accent);
  icon->setIconName(page.icon, 20);
  titleRow->addWidget(icon, 0, Qt::AlignTop);
  QLabel *title = wrapped(page.title, titleBox, TextRole::subtitle);
  title->setObjectName(QStringLiteral("tourPageTitle"));
  setAccentText(title, accent);
  titleRow->addWidget(title, 1);
  column->addWidget(titleBox);

  auto *mock = new CardFrame(content, 10);
  mock->setObjectName(QStringLiteral("tourMockup"));
  mock->setFill([](const ThemeColors &c) { return c.background; });
  mock->setBorder([](const ThemeColors &c) { return c.outlineVariant; }, 1, true);
  auto *mockColumn = new QVBoxLayout(mock);
  if (!page.mockCaption.isEmpty()) {
    auto *caption = wrapped(page.mockCaption, mock);
    setStyleRole(caption, StyleRole::secondaryText);
    mockColumn->addWidget(caption);
  }
  for (const QList<TourMockPill> &row : page.mockRows) {
    auto *line = new QHBoxLayout;
    for (const TourMockPill &pill : row) {
      // The highlighted pill of the drawn screen is filled; the others are tinted.
      const QColor accent =
          (statusColors(false).*(pill.highlighted ? &StatusColors::info : &StatusColors::teal)).accent;
      // The accent above is read from the light palette in both modes, because statusColors is
      // asked with false.
      StatusChip *label = pill.highlighted ? StatusChip::filledAccent(pill.text, accent, mock, 13)
                                           : new StatusChip(pill.text, accent, mock, 13);
      label->setAlignment(Qt::AlignCenter);
      line->addWidget(label);
    }
    line->addStretch(1);
    mockColumn->addLayout(line);
  }
  column->addWidget(mock);

  CardFrame *bubbleBox = tintedBox(&StatusColors::teal, content);
  QLabel *bubble = wrapped(QStringLiteral(u"💬 ") + page.speechText, bubbleBox);
  bubble->setObjectName(QStringLiteral("tourSpeechText"));
  bubbleBox->layout()->addWidget(bubble);
  column->addWidget(bubbleBox);
  for (const TourPoint &point : page.points) {
    auto *row = new QHBoxLayout;
    auto *mark = new IconBadge(22, content);
    mark->setAccent(accent);
    mark->setIconName(QStringLiteral("check"), 14);
    row->addWidget(mark, 0, Qt::AlignTop);
    // Title and description are escaped because the label is rich text: a title such as "A < B"
    // would otherwise be read as the start of a tag.
    QLabel *line = wrapped(
        QStringLiteral("<b>") + point.title.toHtmlEscaped() + QStringLiteral("</b>: ") + point.desc.toHtmlEscaped(),
        content);
    line->setTextFormat(Qt::RichText);
    row->addWidget(line, 1);
    column->addLayout(row);
  }
  // The stretch takes the spare height, so a short page stays at the top instead of spreading out.
  column->addStretch(1);
  scroll->setWidget(content);
  return scroll;
}

// Rebuilds what depends on the page or the voice from currentPage_ and isSpeaking_, so callers set
// those first. On the first of six pages, index 0, the pill shows 1 of 6 and the next button 2 of
// 6; at index 5 the button turns into the start button with the success colour.
void LibrarianExamStudioTourDialog::refresh() {
  const int count = stack_->count();
  const bool last = currentPage_ == count - 1;
  static_cast<QLabel *>(stepPill_)->setText(QStringLiteral(u"الخطوة ") + QString::number(currentPage_ + 1) +
                                            QStringLiteral(u" من ") + QString::number(count));
  const StatusColors status = statusColors(AppTheme::isDark());
  const ThemeColors colors = AppTheme::current();
  speech_->setText(isSpeaking_ ? kStopVoice : kListen);
  if (isSpeaking_)
    applyAccentLook(speech_, status.error.accent, AccentLook::text, QStringLiteral("stop"));
  else
    applyAccentLook(speech_, colors.primary, AccentLook::filled, QStringLiteral("volume_up"));
  applyAccentLook(prev_, colors.primary, AccentLook::outlined);
  prev_->setVisible(currentPage_ > 0);
  next_->setText(last ? QStringLiteral(u"ابدأ الآن بتوليد أول امتحان 🚀")
                      : QStringLiteral(u"التالي (") + QString::number(currentPage_ + 2) + QStringLiteral(u" من ") +
                            QString::number(count) + QStringLiteral(")"));
  const QColor fill = last ? status.success.accent : colors.primary;
  setButtonFill(next_, fill, colors.onBrand);
  dots_->setCurrent(currentPage_);
}

void LibrarianExamStudioTourDialog::setSpeaking(bool speaking) {
  // One stop can be reported twice, by the caller and by the engine's own signal; the second
  // report finds the flag already set and skips the refresh.
  if (isSpeaking_ == speaking) return;
  isSpeaking_ = speaking;
  refresh();
}

// Works as a switch: while speaking it only stops, whatever page is passed, and otherwise it
// starts that page's narration. The index must be a valid one, since at() does not accept any
// other.
void LibrarianExamStudioTourDialog::toggleSpeech(int page) {
  if (isSpeaking_) {
    if (speechEngine_) speechEngine_->stop();
    setSpeaking(false);
    return;
  }
  try {
    // A missing engine is thrown as an error so that it takes the same way out as a failing one: a
    // log line and a button back in its listening state.
    if (!speechEngine_) throw std::runtime_error("no speech engine on this machine");
    speechEngine_->stop();
    speechEngine_->setLanguage(QStringLiteral("ar-EG"));
    speechEngine_->setRate(0.5);
    // Marked first: an engine that fails at once reports it during speak() and clears it.
    setSpeaking(true);
    speechEngine_->speak(examStudioTourPages().at(page).speechText);
  } catch (...) {
    // Any failure of the speech engine: logged, and the tour goes on silent.
    qCWarning(lcExamGenerator).noquote() << QStringLiteral("ExamStudioTourDialog speak error: ") +
                                                logging::describe(std::current_exception());
    setSpeaking(false);
  }
}

// The index must lie within the stack; nextPage and prevPage check that before they call.
void LibrarianExamStudioTourDialog::showPage(int index) {
  if (index == currentPage_) return;
  // Narration never carries over to another page.
  if (isSpeaking_ && speechEngine_) speechEngine_->stop();
  // Set directly rather than through setSpeaking, which would refresh once for the old page; the
  // refresh below draws both changes together.
  isSpeaking_ = false;
  currentPage_ = index;
  stack_->slideTo(index);
  refresh();
}

// The voice is stopped before the branch, so it falls silent on the last page too, where the step
// ends the tour instead of sliding.
void LibrarianExamStudioTourDialog::nextPage() {
  if (speechEngine_) speechEngine_->stop();
  setSpeaking(false);
  if (currentPage_ < stack_->count() - 1)
    showPage(currentPage_ + 1);
  else
    finishTour();
}

void LibrarianExamStudioTourDialog::prevPage() {
  if (speechEngine_) speechEngine_->stop();
  setSpeaking(false);
  // On the first page this only stops the narration; index 0 has nothing before it.
  if (currentPage_ > 0) showPage(currentPage_ - 1);
}

void LibrarianExamStudioTourDialog::finishTour() {
  // Lets the tour finish once: a second call, for example from a quick double click, returns
  // before it can run the callback again.
  if (finishing_) return;
  finishing_ = true;
  const bool dontShowAgain = dontShowAgain_->isChecked();
  // The box is read and the callback copied before accept, because closing sets off the dialog's
  // deletion and the call afterwards should not depend on its members.
  auto onFinish = onFinish_;
  accept();
  if (onFinish) onFinish(dontShowAgain);
}

// QDialog's accept and reject both end here, so the voice stops whether the tour is finished or
// dismissed. The callback is not called here, which is why a dismissal reports nothing.
void LibrarianExamStudioTourDialog::done(int result) {
  if (speechEngine_) speechEngine_->stop();
  QDialog::done(result);
}

namespace exam_generator {
// Returns as soon as the dialog is shown; the outcome arrives later through the callback. Without
// a host the dialog takes its full size and is not moved.
void showLibrarianExamStudioTour(QWidget *host) {
  auto *dialog = new LibrarianExamStudioTourDialog(
      [](bool dontShowAgain) {
        // An unticked box leaves the preference as it is; it does not clear a flag stored earlier.
        if (!dontShowAgain) return;
        try {
          exam_generator_preferences::seenStudioTour.set(true);
        } catch (...) {
          // Unsaved, the tour shows again at the next start: harmless, and nothing else to do.
          qCWarning(lcExamGenerator).noquote()
              << "ExamStudioTourDialog.markSeen error:" << logging::describe(std::current_exception())
              << "(the tour shows again next time)";
        }
      },
      host);
  QWidget *window = host ? host->window() : nullptr;
  // Leaves 24 pixels of the window free in each direction: in a window of 500 by 800 the dialog
  // becomes 476 by 690.
  const QSize size(window ? std::min(kMaxWidth, window->width() - 24) : kMaxWidth,
                   window ? std::min(kMaxHeight, window->height() - 24) : kMaxHeight);
  dialog->resize(size);
  // Half the dialog's size is taken off the window's centre in screen coordinates, since a popup
  // is a top-level window placed on the screen.
  if (window) dialog->move(window->mapToGlobal(window->rect().center()) - QPoint(size.width() / 2, size.height() / 2));
  dialog->show();
}

void checkAutoShowTour(QWidget *host) {
  try {
    // Showing the tour does not set this flag, so it comes up again at later checks until it is
    // finished with the box ticked.
    if (exam_generator_preferences::seenStudioTour.get()) return;
  } catch (...) {
    // Unreadable preferences: the tour is not forced on the teacher.
    qCWarning(lcExamGenerator).noquote() << "ExamStudioTourDialog.shouldShow error:"
                                         << logging::describe(std::current_exception()) << "(the tour is not shown)";
    return;
  }
  // A host that is missing or no longer visible gets no tour, and the flag stays unset for a later
  // check.
  if (host && host->isVisible()) showLibrarianExamStudioTour(host);
}
}  // namespace exam_generator

#include "moc_exam_studio_tour_dialog.cpp"
