/*
 * Shows a teacher page's testimonials under a heading with their average, and lets visitors write
 * one and managers delete one. What is drawn comes from the inputs, the loaded list and the
 * loading flag; rebuild throws the widgets away and draws them again from these. Loading, writing
 * and deleting run as detached coroutines that may outlive the widget, so they hold a guarded
 * pointer and test it after waiting. Writing and deleting both end in a reload, which brings the
 * list back in line with the store.
 */
#include "teacher_profile/teacher_testimonials_section.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "community_screens/community_widgets.h"
#include "platform/detached_task.h"
#include "platform/log.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "teacher_profile/teacher_testimonial.h"
#include "teacher_profile/teacher_testimonial_sheet.h"

namespace {
// Needs a rating from 0 to 5 to give a row of five: 3 gives three filled stars and two outlined
// ones.
QString starsText(int rating) { return QString(rating, QChar(0x2605)) + QString(5 - rating, QChar(0x2606)); }
}  // namespace

TeacherTestimonialsSection::TeacherTestimonialsSection(TeacherTestimonialsInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("teacherTestimonials"));
  setLayoutDirection(Qt::RightToLeft);
  // The column has to exist before reload below, because load calls rebuild before its first wait
  // and rebuild clears this layout.
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
  // Cards take their colours from the theme when they are built, so a theme switch needs them
  // built anew.
  AppTheme::onSwitch(this, [this] { rebuild(); });
  reload();
}

void TeacherTestimonialsSection::setInputs(TeacherTestimonialsInputs inputs) {
  // Compared before the move below overwrites the old key. Another page needs a new query; other
  // changes, such as the right to manage, need just a redraw.
  const bool newPage = inputs.pageKey != inputs_.pageKey;
  inputs_ = std::move(inputs);
  if (newPage) reload();
  else rebuild();
}

// A page without a profile accepts testimonials. With reviews turned off, the verified owner alone
// still gets the write button.
bool TeacherTestimonialsSection::canWrite() const {
  return !inputs_.profile || inputs_.profile->allowReviews || inputs_.isVerifiedOwner;
}

void TeacherTestimonialsSection::reload() { runDetached(load()); }

QCoro::Task<> TeacherTestimonialsSection::load() {
  QPointer<TeacherTestimonialsSection> self(this);
  // Numbers this load so that a late answer can be recognised. If load 1 is still waiting when
  // load 2 starts, the answer to load 1 finds the number 2 and is dropped.
  const int generation = ++generation_;
  loading_ = true;
  // Draws the waiting state at once: the loading note when the list is empty, otherwise the cards
  // already there.
  rebuild();
  const auto loaded = co_await TeacherTestimonialStore::load(inputs_.pageKey);
  // The pointer must be tested first, since the member cannot be read once the widget is gone. An
  // overtaken load also leaves the loading flag alone, as it now belongs to the newer load.
  if (!self || generation != self->generation_) co_return;
  loading_ = false;
  // A failed or empty answer keeps what is shown.
  const bool changed = loaded && !loaded->isEmpty();
  if (changed) testimonials_ = *loaded;
  rebuild();
  if (changed) emit testimonialsChanged();
}

void TeacherTestimonialsSection::openAddTestimonial() {
  const TestimonialPage page{inputs_.pageKey, inputs_.teacherName, inputs_.profile ? inputs_.profile->uid : QString()};
  // The lambda captures nothing and gets its values as parameters, because these are kept in the
  // coroutine's frame. Captures would live in the temporary lambda and be gone after the first
  // wait.
  runDetached([](QPointer<TeacherTestimonialsSection> self, TestimonialPage page) -> QCoro::Task<> {
    const bool published = co_await teacher_testimonial_sheet::open(self, page);
    if (published && self) self->reload();
  }(QPointer<TeacherTestimonialsSection>(this), page));
}

// The store is changed first and the page after it, so a refused delete leaves the card in place.
void TeacherTestimonialsSection::removeTestimonial(const QString &docId) {
  runDetached([](QPointer<TeacherTestimonialsSection> self, QString id) -> QCoro::Task<> {
    try {
      co_await TeacherTestimonialStore::remove(id);
    } catch (const std::exception &e) {
      // A failed delete changes nothing on the page.
      logging::error(QStringLiteral("TeacherTestimonialsSection"), QStringLiteral("remove"), QString::fromUtf8(e.what()));
      co_return;
    }
    if (!self) co_return;
    // The reload below cannot be left to do this alone: load ignores an empty answer, so after
    // deleting the last testimonial its card would stay.
    self->testimonials_.erase(std::remove_if(self->testimonials_.begin(), self->testimonials_.end(),
                                             [&](const Json &t) { return json::string(t, "docId") == id; }),
                              self->testimonials_.end());
    emit self->testimonialsChanged();
    // Redraws the section through load, and may bring in a testimonial that the limit of 20 had
    // kept out.
    self->reload();
  }(QPointer<TeacherTestimonialsSection>(this), docId));
}

// Replaces the header and the cards on each call, so pointers to these widgets must not be kept
// between calls.
void TeacherTestimonialsSection::rebuild() {
  community_ui::clearLayout(column_);
  auto *headerRow = new QWidget(this);
  auto *header = new QHBoxLayout(headerRow);
  header->setContentsMargins(0, 0, 0, 0);
  const auto average = teacher_testimonial::averageRating(testimonials_);
  QString title = QStringLiteral(u"آراء الطلاب وأولياء الأمور");
  // Ratings 5 and 4 add "4.5 / 5" to the heading; without a usable rating the title stands alone.
  if (average) title += QStringLiteral("  •  ") + QString::number(*average, 'f', 1) + QStringLiteral(" / 5");
  QLabel *heading = community_ui::wrappedText(title, headerRow, 16, true);
  heading->setObjectName(QStringLiteral("testimonialsHeading"));
  header->addWidget(heading, 1);
  // An empty list has its own write button in the card below, so the two conditions never draw
  // both, and the shared object name stays unique within the section.
  if (canWrite() && !testimonials_.isEmpty()) {
    auto *write = community_ui::filledButton(QStringLiteral(u"اكتب كلمة"), headerRow);
    write->setObjectName(QStringLiteral("writeTestimonial"));
    connect(write, &QPushButton::clicked, this, &TeacherTestimonialsSection::openAddTestimonial);
    header->addWidget(write);
  }
  column_->addWidget(headerRow);
  if (testimonials_.isEmpty()) {
    QFrame *empty = community_ui::card(this, QStringLiteral("testimonialsEmpty"));
    // The cast is unchecked and relies on the card helper giving its frame a vertical box layout;
    // cardFor relies on the same.
    auto *inner = static_cast<QVBoxLayout *>(empty->layout());
    QLabel *note = community_ui::wrappedText(loading_ ? QStringLiteral(u"جاري تحميل التقييمات...")
                                                      : QStringLiteral(u"لا توجد تقييمات بعد. كن أول من يكتب كلمة شكر للأستاذ!"),
                                             empty, 14);
    note->setAlignment(Qt::AlignCenter);
    inner->addWidget(note);
    // While loading, the list may be empty just because no answer has come yet, so the invitation
    // to write waits.
    if (!loading_ && canWrite()) {
      auto *write = community_ui::filledButton(QStringLiteral(u"كتابة تقييم الآن"), empty);
      write->setObjectName(QStringLiteral("writeTestimonial"));
      connect(write, &QPushButton::clicked, this, &TeacherTestimonialsSection::openAddTestimonial);
      inner->addWidget(write, 0, Qt::AlignHCenter);
    }
    column_->addWidget(empty);
    return;
  }
  for (const Json &t : testimonials_) column_->addWidget(cardFor(t));
}

QWidget *TeacherTestimonialsSection::cardFor(const Json &t) {
  const ThemeColors c = AppTheme::current();
  QFrame *card = community_ui::card(this, QStringLiteral("testimonialCard"));
  auto *inner = static_cast<QVBoxLayout *>(card->layout());
  auto *top = new QHBoxLayout;
  const QString role = teacher_testimonial::isParent(t) ? QStringLiteral("parent") : json::string(t, "role", QStringLiteral("student"));
  auto *who = new QVBoxLayout;
  who->addWidget(community_ui::wrappedText(teacher_testimonial::shownName(t), card, 14, true));
  who->addWidget(community_ui::caption(community_ui::roleLabel(role) + QStringLiteral("  •  ") + teacher_testimonial::shownGrade(t), card));
  top->addLayout(who, 1);
  auto *stars = new QLabel(starsText(teacher_testimonial::shownRating(t)), card);
  stars->setObjectName(QStringLiteral("testimonialStars"));
  stars->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; background: transparent;").arg(styleSheetColor(c.warning)));
  top->addWidget(stars);
  const QString docId = json::string(t, "docId");
  // Deleting goes by document id, so a testimonial without one gets no menu even for a manager.
  if (inputs_.canManage && !docId.isEmpty()) {
    auto *more = new QToolButton(card);
    more->setObjectName(QStringLiteral("testimonialMenu"));
    more->setIcon(Icons::icon(QStringLiteral("more_vert"), c.onSurfaceVariant, 20));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    // A tool button does not take ownership of the menu set on it; having the button as parent is
    // what deletes the menu along with the card.
    auto *menu = new QMenu(more);
    QAction *remove = menu->addAction(Icons::icon(QStringLiteral("delete"), c.danger, 18), QStringLiteral(u"حذف التقييم"));
    // The id is captured as a copy, because the testimonial passed in belongs to a list that a
    // reload may replace while the card is still shown.
    connect(remove, &QAction::triggered, this, [this, docId] { removeTestimonial(docId); });
    more->setMenu(menu);
    top->addWidget(more);
  }
  inner->addLayout(top);
  inner->addWidget(community_ui::wrappedText(json::string(t, "message"), card, 14));
  return card;
}
