#include "booking_screens/pelvano_teacher_profile_page.h"

#include <QHBoxLayout>
#include <cmath>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "booking/marketplace_text.h"
#include "booking/teacher_profile_view.h"
#include "booking/verified_reviews.h"
#include "platform/core/arabic_count.h"
#include "booking_screens/booking_photo_viewer.h"
#include "booking_screens/booking_picture_tile.h"
#include "booking_screens/profile_cover_band.h"
#include "booking_screens/verified_review_dialog.h"
#include "platform/cloud/cloud_attempt.h"
#include "platform/core/arabic_count.h"
#include "platform/core/bidi_text.h"
#include "platform/core/clipboard.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "platform/core/theme_accents.h"
#include "platform/core/typed_link.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/divider.h"
#include "platform/ui/flow_layout.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/transparent_scroll.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "booking_screens/booking_screens_log.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {
using teacher_profile_view::Mode;

constexpr qint64 kThumbnailMaxBytes = 2 * 1024 * 1024;
constexpr int kThumbnailWidth = 132;
constexpr int kThumbnailHeight = 96;

QPushButton *filledButton(const QString &name, const QString &label, const QColor &color, AccentLook look,
                          QWidget *parent) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setMinimumHeight(40);
  applyAccentLook(button, color, look);
  return button;
}

// A review stored after the dialog was dismissed reloads the list and thanks the student too.
// Made outside the coroutine that waits for the dialog, so that its frame holds no closure.
std::function<void()> afterPublishing(const QPointer<PelvanoTeacherProfilePage> &page) {
  return [page] {
    runDetached([](QPointer<PelvanoTeacherProfilePage> shown) -> QCoro::Task<> {
      if (!shown) co_return;
      co_await shown->loadReviews();
      if (shown) SnackBar::show(QStringLiteral(u"شكراً لك! تم نشر تقييمك الموثّق بنجاح."), SnackBarKind::success);
    }(page));
  };
}

}  // namespace

PelvanoTeacherProfilePage::PelvanoTeacherProfilePage(PelvanoTeacherProfileInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("pelvanoTeacherProfilePage"));
  setLayoutDirection(Qt::RightToLeft);
  shownAverage_ = inputs_.teacher.ratingAvg;
  shownCount_ = inputs_.teacher.ratingCount;
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto *bar = new PageAppBar(QStringLiteral(u"الملف التعريفي للمعلم"), this);
  QToolButton *share = bar->addIconAction(QStringLiteral("share"), QStringLiteral(u"مشاركة رابط الملف التعريفي"),
                                          QStringLiteral("profileShare"));
  connect(share, &QToolButton::clicked, this, [this] { shareProfileLink(); });
  QToolButton *report = bar->addIconAction(QStringLiteral("flag"), QStringLiteral(u"إبلاغ عن محتوى غير ملائم"),
                                           QStringLiteral("profileReport"));
  connect(report, &QToolButton::clicked, this, [this] {
    if (inputs_.report) inputs_.report();
  });
  outer->addWidget(bar);
  const ScrollColumn page = scrollColumn(this, QMargins(16, 12, 16, 16));
  body_ = page.column;
  outer->addWidget(page.area, 1);
  outer->addWidget(bottomBar());
  rebuild();
  runDetached(loadReviews());
}

void PelvanoTeacherProfilePage::selectTab(int index) {
  selectedTab_ = index;
  rebuild();
}

QCoro::Task<> PelvanoTeacherProfilePage::loadReviews() {
  const QPointer<PelvanoTeacherProfilePage> self(this);
  const QString uid = inputs_.teacher.uid;
  if (uid.isEmpty()) {
    loadingReviews_ = false;
    rebuild();
    co_return;
  }
  auto loaded = co_await cloud_attempt::run(lcBookingScreens(), verified_reviews::load(uid),
                                            QStringLiteral("PelvanoTeacherProfilePage loadReviews"));
  if (!self) co_return;
  loadingReviews_ = false;
  if (loaded) {
    reviews_ = std::move(*loaded.value);
    // The figures shown are counted from the reviews themselves, not taken from the profile.
    if (!reviews_.isEmpty()) {
      const verified_reviews::Figures f = verified_reviews::figuresOf(reviews_);
      shownAverage_ = f.average;
      shownCount_ = f.count;
    }
  }
  rebuild();
}

QCoro::Task<> PelvanoTeacherProfilePage::openVerifiedReviewDialog() {
  const QPointer<PelvanoTeacherProfilePage> self(this);
  const QString uid = inputs_.teacher.uid;
  if (uid.isEmpty()) co_return;
  co_await VerifiedReviewDialog::ask(this, uid, afterPublishing(self));
}

void PelvanoTeacherProfilePage::shareProfileLink() {
  const QString link = teacher_profile_view::shareLink(inputs_.teacher);
  if (link.isEmpty()) {
    SnackBar::show(QStringLiteral(u"لم يُضبط عنوان موقع المعلمين في إعدادات التطبيق بعد."), SnackBarKind::warning);
    return;
  }
  Clipboard::setText(link);
  SnackBar::show(QStringLiteral(u"تم نسخ رابط الملف التعريفي: ") + link, SnackBarKind::success);
}

void PelvanoTeacherProfilePage::openBookingSheet(int packageIndex, const QString &slot) {
  if (inputs_.book) inputs_.book(packageIndex, slot, this);
}

void PelvanoTeacherProfilePage::rebuild() {
  clearLayout(body_);
  const QColor brand = readableAccent(AppTheme::current(), marketplace_text::parseHexColor(inputs_.teacher.themeColor));
  body_->addWidget(header(brand));
  body_->addWidget(trustFigures(brand));
  if (const QString video = inputs_.teacher.introVideoUrl; !video.isEmpty()) body_->addWidget(videoCard(video));
  body_->addWidget(tabRow(brand));
  switch (selectedTab_) {
    case 1:
      body_->addWidget(packagesTab(brand));
      break;
    case 2:
      body_->addWidget(schedulesTab(brand));
      break;
    case 3:
      body_->addWidget(reviewsTab());
      break;
    default:
      body_->addWidget(aboutTab(brand));
      break;
  }
  body_->addStretch(1);
}

QWidget *PelvanoTeacherProfilePage::header(const QColor &brand) {
  auto *band = new ProfileCoverBand(brand, inputs_.teacher.coverUrl, this);
  auto *bandColumn = new QVBoxLayout(band);
  bandColumn->setContentsMargins(16, 48, 16, 16);
  auto *card = new CardFrame(band, 14);
  auto *row = new QHBoxLayout(card);
  row->addWidget(new TeacherAvatarWidget(inputs_.teacher.photoUrl, 32, false, card), 0, Qt::AlignTop);
  auto *names = new QVBoxLayout;
  auto *nameRow = new QHBoxLayout;
  auto *name = textLabel(inputs_.teacher.name, TextRole::title, card);
  name->setObjectName(QStringLiteral("profileName"));
  nameRow->addWidget(name);
  if (inputs_.teacher.isVerified)
    nameRow->addWidget(new StatusChip(QStringLiteral("✔"), QColor(ThemeAccents::blue), card));
  nameRow->addStretch(1);
  names->addLayout(nameRow);
  if (const QString tagline = inputs_.teacher.tagline; !tagline.isEmpty())
    names->addWidget(readingSideLabel(tagline, card));
  auto *chips = new FlowLayout;
  chips->addWidget(new StatusChip(QStringLiteral(u"● متاح للحجز الآن"), QColor(ThemeAccents::emerald), card));
  QStringList place;
  for (const QString &part : {inputs_.teacher.governorate, inputs_.teacher.schoolName}) {
    if (!part.isEmpty()) place << part;
  }
  if (!place.isEmpty())
    chips->addWidget(new StatusChip(QStringLiteral("📍 ") + place.join(QStringLiteral(" • ")), brand, card));
  names->addLayout(chips);
  row->addLayout(names, 1);
  bandColumn->addWidget(card);
  return band;
}

QWidget *PelvanoTeacherProfilePage::trustFigures(const QColor &brand) {
  auto *host = new QWidget(this);
  auto *row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  const auto box = [&](const QString &name, const QString &icon, const QString &label, const QString &value,
                       const QColor &accent) {
    auto *card = new CardFrame(host);
    card->setObjectName(name);
    card->setBorder(CardFrame::fixed(accent, 0.35));
    auto *column = new QVBoxLayout(card);
    auto *glyph = textLabel(icon, TextRole::subtitle, card);
    setAccentText(glyph, accent);
    column->addWidget(glyph);
    auto *shown = textLabel(value, TextRole::subtitle, card);
    shown->setObjectName(name + QStringLiteral("Value"));
    column->addWidget(shown);
    column->addWidget(captionLabel(label, card));
    row->addWidget(card, 1);
  };
  const QString experience = inputs_.teacher.experienceYears;
  const QString response = inputs_.teacher.responseSpeed;
  box(QStringLiteral("trustRating"), QStringLiteral("★"), QStringLiteral(u"التقييم"),
      shownCount_ < 1 ? teacher_profile_view::ratingFigure(shownAverage_, shownCount_)
                      : bidi::isolateLeftToRight(teacher_profile_view::ratingFigure(shownAverage_, shownCount_)),
      QColor(ThemeAccents::amber));
  box(QStringLiteral("trustExperience"), QStringLiteral("🎓"), QStringLiteral(u"الخبرة"),
      experience.isEmpty() ? QStringLiteral(u"خبرة معتمدة") : experience, brand);
  box(QStringLiteral("trustResponse"), QStringLiteral("⚡"), QStringLiteral(u"الاستجابة"),
      response.isEmpty() ? QStringLiteral(u"يرد خلال ساعة") : response, QColor(ThemeAccents::emerald));
  box(QStringLiteral("trustMode"), QStringLiteral("🖥"), QStringLiteral(u"النظام"),
      teacher_profile_view::modeLabel(teacher_profile_view::modeOf(inputs_.teacher)), QColor(ThemeAccents::violet));
  return host;
}

QWidget *PelvanoTeacherProfilePage::videoCard(const QString &link) {
  auto *card = new QPushButton(this);
  card->setObjectName(QStringLiteral("profileVideoCard"));
  card->setMinimumHeight(180);
  card->setFlat(true);
  // A video's place: dark like a player before it starts.
  setButtonFill(card, pictureBackdrop(AppTheme::current()), Qt::white, 14);
  card->setText(QStringLiteral(u"▶  فيديو تعريفي\nشاهد أسلوب شرح المعلم قبل حجز حصتك"));
  connect(card, &QPushButton::clicked, this, [link] {
    // Only a secure web address leaves the app, and only through the system's handler.
    link_opener::open(typed_link::web(QStringLiteral(u"رابط الفيديو التعريفي"), link),
                      QStringLiteral(u"تعذر فتح الفيديو"));
  });
  const std::optional<QString> id = teacher_profile_view::extractYoutubeId(link);
  const QUrl thumbnail = id ? teacher_profile_view::thumbnailUrl(*id) : QUrl();
  if (!thumbnail.isEmpty()) {
    runDetached([](QPointer<QPushButton> card, QUrl url) -> QCoro::Task<> {
      HttpRequestOptions options;
      options.maxBytes = kThumbnailMaxBytes;
      const HttpResponse reply = co_await HttpClient::get(url, options);
      if (!card || !reply.ok()) co_return;
      const QImage image = teacher_pictures::decodeChecked(reply.body);
      if (image.isNull()) co_return;
      card->setIcon(QPixmap::fromImage(image.scaledToHeight(160, Qt::SmoothTransformation)));
      card->setIconSize(QSize(284, 160));
    }(card, thumbnail));
  }
  return card;
}

QWidget *PelvanoTeacherProfilePage::tabRow(const QColor &brand) {
  auto *host = new QWidget(this);
  auto *row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  const QStringList labels = {QStringLiteral(u"نبذة وخبرة"), QStringLiteral(u"الباقات"), QStringLiteral(u"المواعيد"),
                              shownCount_ >= 1
                                  ? QStringLiteral(u"التقييمات (") + QString::number(shownCount_) + QLatin1Char(')')
                                  : QStringLiteral(u"التقييمات")};
  for (int i = 0; i < labels.size(); ++i) {
    auto *pill = filledButton(QStringLiteral("profileTab%1").arg(i), labels[i],
                              i == selectedTab_ ? brand : QColor(ThemeAccents::neutralGrey),
                              i == selectedTab_ ? AccentLook::filled : AccentLook::neutral, host);
    connect(pill, &QPushButton::clicked, this, [this, i] {
      QMetaObject::invokeMethod(
          this, [this, i] { selectTab(i); }, Qt::QueuedConnection);
    });
    row->addWidget(pill, 1);
  }
  return host;
}

QWidget *PelvanoTeacherProfilePage::sectionCard(const QString &title, const QColor &accent, QWidget *content) {
  auto *card = new CardFrame(this);
  auto *column = new QVBoxLayout(card);
  auto *heading = textLabel(title, TextRole::subtitle, card);
  setAccentText(heading, accent);
  column->addWidget(heading);
  content->setParent(card);
  column->addWidget(content);
  return card;
}

QWidget *PelvanoTeacherProfilePage::aboutTab(const QColor &brand) {
  auto *tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("profileAboutTab"));
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  const QString bio = inputs_.teacher.bio;
  column->addWidget(sectionCard(
      QStringLiteral(u"عن المعلم وأسلوب التدريس"), brand,
      readingSideLabel(
          bio.isEmpty()
              ? QStringLiteral(
                    u"معلم لغة إنجليزية متخصص في تبسيط القواعد وتنمية مهارات الفهم والتحدث مع متابعة مستمرة لمستوى الطالب.")
              : bio,
          nullptr)));
  const QString years = inputs_.teacher.experienceYears;
  const QString qualifications = inputs_.teacher.qualifications;
  if (!years.isEmpty() || !qualifications.isEmpty()) {
    QStringList lines;
    if (!years.isEmpty()) lines << QStringLiteral(u"سنوات الخبرة: ") + years;
    if (!qualifications.isEmpty()) lines << qualifications;
    column->addWidget(sectionCard(QStringLiteral(u"المؤهلات الأكاديمية والخبرة"), QColor(ThemeAccents::emerald),
                                  readingSideLabel(lines.join(QLatin1Char('\n')), nullptr)));
  }
  auto *chipsHost = new QWidget;
  auto *chips = new FlowLayout(chipsHost);
  for (const QString &track : inputs_.teacher.curriculumTracks)
    chips->addWidget(new StatusChip(track, QColor(ThemeAccents::emerald), chipsHost));
  const QStringList grades = inputs_.teacher.enabledGrades;
  if (grades.isEmpty())
    chips->addWidget(new StatusChip(QStringLiteral(u"جميع المراحل والصفوف الدراسية"), brand, chipsHost));
  for (const QString &grade : grades) chips->addWidget(new StatusChip(grade, brand, chipsHost));
  column->addWidget(
      sectionCard(QStringLiteral(u"المناهج والصفوف الدراسية المتاحة"), QColor(ThemeAccents::blue), chipsHost));
  const QStringList photos = inputs_.teacher.photos;
  if (!photos.isEmpty()) {
    column->addWidget(
        sectionCard(QStringLiteral(u"صور من الحصص والمذكرات (") + QString::number(photos.size()) + QLatin1Char(')'),
                    QColor(ThemeAccents::violet), photoStrip(photos)));
  }
  return tab;
}

QWidget *PelvanoTeacherProfilePage::photoStrip(const QStringList &photos) {
  auto *area = new QScrollArea;
  area->setObjectName(QStringLiteral("profilePhotoStrip"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedHeight(kThumbnailHeight + 18);
  makeScrollTransparent(area);
  auto *strip = new QWidget;
  auto *row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  for (const QString &photo : photos) {
    auto *tile = new BookingPictureTile(photo, QSize(kThumbnailWidth, kThumbnailHeight), strip);
    tile->setObjectName(QStringLiteral("profilePhoto"));
    connect(tile, &BookingPictureTile::clicked, this, [this, tile] {
      if (tile->state() == BookingPictureTile::State::shown)
        BookingPhotoViewer::open(this, tile->picture(), QStringLiteral(u"صور من الحصص والمذكرات"));
    });
    row->addWidget(tile);
  }
  row->addStretch(1);
  area->setWidget(strip);
  return area;
}

QWidget *PelvanoTeacherProfilePage::packageCard(const QString &title, const QString &badge, const QString &price,
                                                const QStringList &features, const QString &button, const QColor &color,
                                                int packageIndex) {
  auto *card = new CardFrame(this);
  card->setObjectName(QStringLiteral("profilePackageCard"));
  card->setBorder(CardFrame::fixed(color, 0.4), 1.4);
  auto *column = new QVBoxLayout(card);
  auto *head = new QHBoxLayout;
  head->addWidget(textLabel(title, TextRole::subtitle, card, true), 1);
  head->addWidget(new StatusChip(badge, color, card));
  column->addLayout(head);
  auto *shown = textLabel(price, TextRole::headline, card);
  setAccentText(shown, color);
  column->addWidget(shown);
  column->addWidget(new Divider(card));
  for (const QString &line : features) column->addWidget(readingSideLabel(QStringLiteral("✔ ") + line, card));
  auto *action = filledButton(QStringLiteral("profileBookPackage"), button, color, AccentLook::filled, card);
  connect(action, &QPushButton::clicked, this, [this, packageIndex] { openBookingSheet(packageIndex, {}); });
  column->addWidget(action);
  return card;
}

QWidget *PelvanoTeacherProfilePage::packagesTab(const QColor &brand) {
  auto *tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("profilePackagesTab"));
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  const Mode mode = teacher_profile_view::modeOf(inputs_.teacher);
  if (mode != Mode::inPerson) {
    const QString duration = inputs_.teacher.sessionDuration;
    const QString price = inputs_.teacher.sessionPriceOnline;
    column->addWidget(
        packageCard(QStringLiteral(u"حصة تدريس أونلاين مباشرة"),
                    QStringLiteral(u"المدة: ") + (duration.isEmpty() ? QStringLiteral(u"60 دقيقة") : duration),
                    price.isEmpty() ? QStringLiteral(u"حسب الاتفاق") : price,
                    {QStringLiteral(u"شرح حي وتفاعلي مباشر (Zoom / Meet) مع المعلم"),
                     QStringLiteral(u"حل تدريبات تطبيقية ومتابعة فورية لمستوى الطالب"),
                     QStringLiteral(u"تنسيق مرن للمواعيد بالتعاون مع ولي الأمر")},
                    QStringLiteral(u"احجز حصة أونلاين الآن"), brand, 0));
  }
  if (mode != Mode::online) {
    const QString price = inputs_.teacher.monthlyPriceCenter;
    column->addWidget(packageCard(
        QStringLiteral(u"اشتراك المجموعة الشهري (سنتر / أونلاين)"), QStringLiteral(u"الأكثر طلباً"),
        price.isEmpty() ? QStringLiteral(u"تواصل للسعر") : price,
        {QStringLiteral(u"جدول حصص أسبوعي منتظم طوال الشهر"),
         QStringLiteral(u"متابعة دورية للحضور والواجبات وتقييمات مستمرة"),
         QStringLiteral(u"كود قيد مجاني (ST-xxxx) لمتابعة ولي الأمر والطالب")},
        QStringLiteral(u"احجز مقعدك في المجموعة"), QColor(ThemeAccents::emerald), mode == Mode::inPerson ? 0 : 1));
  }
  auto *note = new CardFrame(tab);
  note->setFill(CardFrame::fixed(QColor(ThemeAccents::emerald), 0.08));
  (new QVBoxLayout(note))
      ->addWidget(readingSideLabel(
          QStringLiteral(
              u"ضمان الحجز الآمن: إرسال طلب الموعد مجاني تماماً ولا يتم السداد إلا بعد موافقة المعلم على موعد حصتك الحية."),
          note));
  column->addWidget(note);
  return tab;
}

QWidget *PelvanoTeacherProfilePage::schedulesTab(const QColor &brand) {
  auto *tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("profileSchedulesTab"));
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  if (const QString places = inputs_.teacher.teachingLocations; !places.isEmpty()) {
    column->addWidget(sectionCard(QStringLiteral(u"مراكز وأماكن التدريس"), brand, readingSideLabel(places, nullptr)));
  }
  const QList<teacher_profile_view::ScheduleCard> cards = teacher_profile_view::scheduleCards(inputs_.teacher);
  if (cards.isEmpty()) {
    auto *content = new QWidget;
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(readingSideLabel(
        QStringLiteral(
            u"يمكنك اقتراح اليوم والساعة المناسبة للطالب في نموذج الحجز وسيقوم المعلم بتأكيد الموعد معك مباشرةً."),
        content));
    auto *suggest = filledButton(QStringLiteral("profileSuggestSlot"), QStringLiteral(u"اقترح موعدك المناسب الآن"),
                                 QColor(ThemeAccents::emerald), AccentLook::filled, content);
    connect(suggest, &QPushButton::clicked, this, [this] { openBookingSheet(0, {}); });
    inner->addWidget(suggest);
    column->addWidget(
        sectionCard(QStringLiteral(u"مواعيد مرنة بالتنسيق مع المعلم"), QColor(ThemeAccents::emerald), content));
    return tab;
  }
  for (const teacher_profile_view::ScheduleCard &c : cards) {
    auto *card = new CardFrame(tab);
    card->setObjectName(QStringLiteral("profileScheduleCard"));
    auto *row = new QHBoxLayout(card);
    auto *lines = new QVBoxLayout;
    lines->addWidget(textLabel(c.title, TextRole::subtitle, card));
    if (!c.details.isEmpty()) lines->addWidget(captionLabel(c.details, card, true));
    row->addLayout(lines, 1);
    auto *book = filledButton(QStringLiteral("profileBookSlot"), QStringLiteral(u"احجز الموعد"), brand,
                              AccentLook::filled, card);
    const QString slot = c.slot;
    connect(book, &QPushButton::clicked, this, [this, slot] { openBookingSheet(1, slot); });
    row->addWidget(book);
    column->addWidget(card);
  }
  return tab;
}

QWidget *PelvanoTeacherProfilePage::reviewsTab() {
  auto *tab = new QWidget(this);
  tab->setObjectName(QStringLiteral("profileReviewsTab"));
  auto *column = new QVBoxLayout(tab);
  column->setContentsMargins(0, 0, 0, 0);
  auto *summary = new CardFrame(tab);
  summary->setObjectName(QStringLiteral("reviewsSummary"));
  auto *halves = new QHBoxLayout(summary);
  auto *big = new QVBoxLayout;
  auto *average = textLabel(shownCount_ < 1 ? QStringLiteral("5.0") : QString::number(shownAverage_, 'f', 1),
                            TextRole::display, summary);
  average->setObjectName(QStringLiteral("reviewsAverage"));
  average->setAlignment(Qt::AlignCenter);
  big->addWidget(average);
  auto *stars = new RatingStars(5, summary);
  stars->setObjectName(QStringLiteral("reviewsStars"));
  stars->setFilled(shownCount_ < 1 ? 0 : std::clamp(int(std::floor(shownAverage_ + 0.5)), 0, 5));
  big->addWidget(stars, 0, Qt::AlignHCenter);
  auto *count = captionLabel(
      shownCount_ < 1 ? QStringLiteral(u"بانتظار أول تقييم") : arabicCount(shownCount_, arabic_nouns::verifiedReview),
      summary);
  count->setObjectName(QStringLiteral("reviewsCount"));
  count->setAlignment(Qt::AlignCenter);
  big->addWidget(count);
  halves->addLayout(big, 1);
  auto *bars = new QVBoxLayout;
  for (int stars = 5; stars >= 1; --stars) {
    int with = 0;
    for (const verified_reviews::Review &r : reviews_) with += verified_reviews::starsOf(r) == stars ? 1 : 0;
    auto *row = new QHBoxLayout;
    row->addWidget(captionLabel(QString::number(stars) + QStringLiteral("★"), summary));
    auto *bar = new QProgressBar(summary);
    bar->setRange(0, std::max<int>(1, int(reviews_.size())));
    bar->setValue(with);
    bar->setTextVisible(false);
    bar->setMaximumHeight(8);
    row->addWidget(bar, 1);
    row->addWidget(captionLabel(QString::number(with), summary));
    bars->addLayout(row);
  }
  halves->addLayout(bars, 1);
  column->addWidget(summary);
  auto *add =
      filledButton(QStringLiteral("profileAddReview"), QStringLiteral(u"أضف تقييمك الموثّق (لطلاب المعلم بكود ST-xxxx)"),
                   QColor(ThemeAccents::amber), AccentLook::outlined, tab);
  connect(add, &QPushButton::clicked, this, [this] { runDetached(openVerifiedReviewDialog()); });
  column->addWidget(add);
  if (loadingReviews_) {
    auto *busy = new QProgressBar(tab);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    column->addWidget(busy);
    return tab;
  }
  if (reviews_.isEmpty()) {
    auto *empty = new CardFrame(tab);
    (new QVBoxLayout(empty))
        ->addWidget(readingSideLabel(
            QStringLiteral(
                u"لا توجد تقييمات مكتوبة بعد — يمكن لطلاب المعلم المسجلين إضافة أول تقييم موثق باستخدام كود القيد (ST-xxxx)."),
            empty));
    column->addWidget(empty);
    return tab;
  }
  for (const verified_reviews::Review &r : reviews_) {
    auto *card = new CardFrame(tab);
    card->setObjectName(QStringLiteral("reviewCard"));
    auto *lines = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    const QString &name = r.studentName;
    head->addWidget(textLabel(name.isEmpty() ? QStringLiteral(u"طالب موثّق") : name, TextRole::subtitle, card), 1);
    head->addWidget(new StatusChip(QStringLiteral(u"طالب موثّق"), QColor(ThemeAccents::emerald), card));
    lines->addLayout(head);
    auto *rStars = new RatingStars(5, card);
    rStars->setStarSize(16);
    rStars->setFilled(verified_reviews::starsOf(r));
    lines->addWidget(rStars, 0, Qt::AlignRight | Qt::AlignAbsolute);
    if (const QString &comment = r.comment; !comment.isEmpty()) lines->addWidget(readingSideLabel(comment, card));
    if (const QString &created = r.createdAt; created.size() >= 10)
      lines->addWidget(captionLabel(created.left(10), card));
    column->addWidget(card);
  }
  return tab;
}

QWidget *PelvanoTeacherProfilePage::bottomBar() {
  auto *bar = new CardFrame(this);
  bar->setObjectName(QStringLiteral("profileBottomBar"));
  auto *row = new QHBoxLayout(bar);
  auto *price = new QVBoxLayout;
  price->addWidget(captionLabel(QStringLiteral(u"تبدأ الحصة من"), bar));
  auto *shown = textLabel(teacher_profile_view::startingPrice(inputs_.teacher), TextRole::title, bar);
  shown->setObjectName(QStringLiteral("profileStartingPrice"));
  price->addWidget(shown);
  row->addLayout(price);
  const QColor brand = readableAccent(AppTheme::current(), marketplace_text::parseHexColor(inputs_.teacher.themeColor));
  auto *portal = filledButton(QStringLiteral("profilePortalGate"), QStringLiteral(u"لدي كود قيد"), brand,
                              AccentLook::outlined, bar);
  connect(portal, &QPushButton::clicked, this, [this] {
    const QString slug = inputs_.teacher.slug;
    if (inputs_.openPortal) inputs_.openPortal(slug.isEmpty() ? inputs_.teacher.uid : slug);
  });
  row->addWidget(portal);
  auto *book = filledButton(QStringLiteral("profileBookNow"), QStringLiteral(u"احجز موعدك الآن"),
                            QColor(ThemeAccents::emerald), AccentLook::filled, bar);
  connect(book, &QPushButton::clicked, this, [this] { openBookingSheet(0, {}); });
  row->addWidget(book, 2);
  return bar;
}

#include "moc_pelvano_teacher_profile_page.cpp"
