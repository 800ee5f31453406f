/*
 * Turns one community post into something that can be shared, either a painted PNG card or plain
 * text with a store link. showShareOptions() starts a sheet with two buttons, and the choice leads
 * to shareAsCardImage() or shareAsText(). The card path loads the author's picture, has
 * renderCard() paint it off screen, encodes the result in memory and hands the bytes to
 * AppFilesChannel; if encoding or that call fails, it falls back to the text. renderCard() works
 * in two passes, adding up the height first and painting afterwards, so both passes have to agree
 * on the size of each block.
 */
#include "community_screens/post_card_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantMap>

#include "community/community_post.h"
#include "community_screens/community_widgets.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "community_screens/community_screens_log.h"
#include "platform/ui/app_theme.h"
#include <QBuffer>
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/app_files_channel.h"
#include "community_screens/feed_card_builder.h"
#include "services/app_identity.h"
#include "teacher_accounts/teacher_picture_loader.h"
#include "teacher_accounts/teachers_service.h"

namespace {
// The card's voice: the post's teacher, or the subject's teacher when the post names nobody.
QString cardVoiceName(const CommunityPost &post) {
  // Trimming serves the test alone: a name of spaces counts as missing, while a real name is
  // returned as stored.
  return post.teacherName.trimmed().isEmpty() ? QStringLiteral(u"أستاذ المادة") : post.teacherName;
}
}  // namespace

namespace {
// Layout sizes are written in design units and multiplied by this to get pixels: a width of 580
// gives 1450, the 22 unit margin gives 55.
constexpr double kScale = 2.5;
constexpr int kWidth = 580;

// Takes design units and sets a pixel size, not a point size, so the card doesn't vary with the
// screen's resolution. The cast cuts off the fraction: 15.5 * 2.5 = 38.75 becomes 38.
QFont cardFont(double pixels, int weight) {
  QFont f(AppTheme::fontFamily());
  f.setPixelSize(static_cast<int>(pixels * kScale));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// Right-to-left text wrapped to the width; returns the height used.
double drawWrapped(QPainter &p, const QString &s, const QFont &font, const QColor &color, const QRectF &box,
                   int maxLines = 0) {
  QTextLayout layout(s, font);
  QTextOption option(Qt::AlignRight);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  int lines = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    // Lines are spaced at 1.35 of their own height. The extra space after the last line is part of
    // the returned height too.
    y += line.height() * 1.35;
    // Zero means no limit. With 2, the loop stops after the second line and the rest of the text
    // is left out without an ellipsis.
    if (maxLines && ++lines >= maxLines) break;
  }
  layout.endLayout();
  p.setPen(color);
  // The box gives the wrapping width and the top left corner; its height is not read, so text can
  // run below it unless maxLines holds it back.
  layout.draw(&p, box.topLeft());
  return y;
}

// Measures by running drawWrapped() itself on a one pixel image, so the measured and the painted
// heights come from the same line breaking and can't drift apart.
double wrappedHeight(const QString &s, const QFont &font, double width, int maxLines = 0) {
  QImage scratch(1, 1, QImage::Format_ARGB32);
  QPainter p(&scratch);
  return drawWrapped(p, s, font, Qt::transparent, QRectF(0, 0, width, 1), maxLines);
}
}  // namespace

// The card is a picture file shared outside the app, so it keeps its own dark design and fixed
// colours whatever the app's theme is.
QString PostCardImageGenerator::tagChip(const CommunityPost &post) {
  if (post.tag.trimmed().isEmpty()) return QStringLiteral(u"نصيحة تعليمية");
  const QString tag = community_post::withoutEmoji(post.tag);
  return tag.isEmpty() ? QStringLiteral(u"منشور تعليمي") : tag;
}

QImage PostCardImageGenerator::renderCard(const CommunityPost &post, const QImage &avatar) {
  // The picture is painted here, not by the kit's widgets: the texts people wrote go through the
  // rule that leaves out what would make them read otherwise.
  const QString name = bidi::withoutStrayControls(cardVoiceName(post));
  // Trimmed after the controls are taken out, so a text made of nothing else counts as empty and
  // gets neither height nor paint.
  const QString body = bidi::withoutStrayControls(post.text).trimmed();
  const QString question = post.poll ? bidi::withoutStrayControls(post.poll->question).trimmed() : QString();
  const bool note = post.hasNote();
  const double s = kScale;
  const double w = kWidth * s, pad = 22 * s, inner = w - 2 * pad;
  const QFont bodyFont = cardFont(15.5, 500);
  const QFont small = cardFont(11, 500);
  // Sums the blocks in the order they are painted below: header band, margin, author row, then the
  // optional body, poll and note, and last the footer. A card with no optional block is 246 units,
  // or 615 pixels, and a poll adds 185. Change a block's size here and in its painting together,
  // or blocks overlap or leave a gap.
  double h = 84 * s + pad + 60 * s;
  if (!body.isEmpty()) h += wrappedHeight(body, bodyFont, inner) + 14 * s;
  if (!question.isEmpty()) h += 74 * s;
  if (note) h += 58 * s;
  h += 58 * s + pad;

  QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QPainterPath frame;
  // Inset by half the border's width: the pen is 5 pixels wide and centred on the path, so its
  // outer half fills the 2.5 pixels left at the edge instead of being cut off.
  frame.addRoundedRect(QRectF(s, s, w - 2 * s, h - 2 * s), 28 * s, 28 * s);
  p.fillPath(frame, QColor(0x0F172A));
  QColor border(0x0284C7);
  border.setAlphaF(0.4);
  p.setPen(QPen(border, 2 * s));
  p.drawPath(frame);
  // Set after the border is drawn, since the clip would remove the border's outer half. From here
  // on it rounds the corners of the header and footer bands, which are filled as plain rectangles.
  p.setClipPath(frame);

  // Header band: navy at the right into blue at the left.
  QLinearGradient band(w, 0, 0, 0);
  band.setColorAt(0, QColor(0x0B2C59));
  band.setColorAt(1, QColor(0x0284C7));
  p.fillRect(QRectF(0, 0, w, 84 * s), band);
  p.setPen(Qt::white);
  p.setFont(cardFont(15, 900));
  p.drawText(QRectF(pad, 16 * s, inner, 26 * s), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Tarnavelo"));
  p.setFont(cardFont(10, 500));
  p.setPen(QColor(255, 255, 255, 180));
  p.drawText(QRectF(pad, 44 * s, inner, 22 * s), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral(u"ساحة منشورات ونخبة المعلمين"));
  const QString chip = tagChip(post);
  p.setFont(cardFont(11, 700));
  // The chip's font must be set before this, as the painter measures with its current font. The 24
  // units leave 12 on either side of the text.
  const double chipW = p.fontMetrics().horizontalAdvance(chip) + 24 * s;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRoundedRect(QRectF(pad, 26 * s, chipW, 30 * s), 15 * s, 15 * s);
  p.setPen(Qt::white);
  p.drawText(QRectF(pad, 26 * s, chipW, 30 * s), Qt::AlignCenter, chip);

  // Author row: the avatar at the right, the name beside it.
  double y = 84 * s + pad;
  const QRectF circle(w - pad - 52 * s, y, 52 * s, 52 * s);
  QPainterPath round;
  round.addEllipse(circle);
  p.setPen(QPen(QColor(0x38BDF8), 2 * s));
  p.setBrush(QColor(0x1E293B));
  p.drawEllipse(circle);
  if (!avatar.isNull()) {
    p.save();
    // Intersecting keeps the card's rounded clip in force as well, and restore() then brings back
    // the clip without the circle.
    p.setClipPath(round, Qt::IntersectClip);
    // Scales the picture to cover the circle without distortion. A 400 x 300 picture over the 130
    // pixel circle becomes 173 x 130 and is centred, so about 21 pixels are cut at both sides.
    const QSize fill = avatar.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(circle.center() - QPointF(fill.width() / 2.0, fill.height() / 2.0), QSizeF(fill)), avatar);
    p.restore();
  } else {
    p.setFont(cardFont(20, 800));
    p.setPen(QColor(0x38BDF8));
    p.drawText(circle, Qt::AlignCenter, name.isEmpty() ? QStringLiteral(u"أ") : name.left(1));
  }
  // The 64 units taken off the width are the 52 of the avatar and a gap of 12, which keeps
  // right-aligned text clear of the circle.
  const QRectF nameBox(pad, y + 2 * s, inner - 64 * s, 26 * s);
  p.setFont(cardFont(16, 800));
  p.setPen(Qt::white);
  // The tick and "معتمد" only beside the author's verified claimed name.
  const bool claimed = feed_card_builder::shownAsClaimed(post, name);
  p.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter,
             TeachersService::formatTeacherName(name) + (claimed ? QStringLiteral(u" ✔") : QString()));
  p.setFont(small);
  p.setPen(QColor(0x94A3B8));
  p.drawText(QRectF(pad, y + 28 * s, inner - 64 * s, 22 * s), Qt::AlignRight | Qt::AlignVCenter,
             claimed ? QStringLiteral(u"معلم معتمد بمنصة Tarnavelo") : QStringLiteral(u"معلم بمنصة Tarnavelo"));
  // The 52 unit circle and 8 units of space, matching the 60 counted for this row in the height.
  y += 60 * s;
  if (!body.isEmpty()) y += drawWrapped(p, body, bodyFont, QColor(0xF1F5F9), QRectF(pad, y, inner, h)) + 14 * s;
  // Paints a framed block at the current y and then moves y down, so the order of the calls is the
  // order on the card. The given height includes a 12 unit gap below the frame: 74 units draw a
  // frame of 62.
  auto box = [&](const QColor &edge, const QString &label, const QString &detail, double height) {
    const QRectF r(pad, y, inner, height - 12 * s);
    p.setPen(QPen(edge, 1.5 * s));
    p.setBrush(QColor(0x1E293B));
    p.drawRoundedRect(r, 14 * s, 14 * s);
    p.setFont(cardFont(12, 800));
    p.setPen(Qt::white);
    p.drawText(r.adjusted(14 * s, 8 * s, -14 * s, 0), Qt::AlignRight | Qt::AlignTop, label);
    // The frame's height is fixed whatever the question's length, hence the limit of two lines.
    if (!detail.isEmpty()) drawWrapped(p, detail, small, QColor(0xCBD5E1), r.adjusted(14 * s, 32 * s, -14 * s, 0), 2);
    y += height;
  };
  if (!question.isEmpty()) box(QColor(0x8B5CF6), QStringLiteral(u"📊 استطلاع رأي تفاعلي:"), question, 74 * s);
  if (note)
    box(QColor(0xEF4444), QStringLiteral(u"📄 مرفق مذكرة PDF للقراءة والتحميل المباشر داخل التطبيق"), QString(),
        58 * s);

  // Footer band.
  const QRectF foot(0, h - 58 * s - pad / 2, w, 58 * s + pad / 2);
  QColor footFill(0x0284C7);
  footFill.setAlphaF(0.15);
  p.fillRect(foot, footFill);
  p.setFont(cardFont(11.5, 800));
  p.setPen(Qt::white);
  p.drawText(foot.adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral(u"⬇ حمّل تطبيق «Tarnavelo» مجاناً من Google Play"));
  const QString site = app_identity::siteAddress();
  if (!site.isEmpty()) {
    p.setFont(cardFont(10, 700));
    p.drawText(foot.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter, site);
  }
  return image;
}

QString PostCardImageGenerator::shareText(const CommunityPost &post) {
  const QString name = TeachersService::formatAttribution(post.teacherName);
  const QString tag = community_post::withoutEmoji(post.tag);
  const QString link = app_identity::storePageUrl().toString();
  // The final trimming also removes the line break left at the end when the link is empty.
  return (QStringLiteral(u"منشور من ") + name + QStringLiteral(" [") + tag + QStringLiteral("]:\n") + post.text +
          QStringLiteral(u"\n\nلمتابعة كافة منشورات ومذكرات المعلم، حمّل تطبيق «Tarnavelo»:\n") + link)
      .trimmed();
}

// Ends normally even when the channel throws: the failure is logged here and the caller isn't
// told. The post is taken by value because the coroutine can outlive the caller's copy.
QCoro::Task<> PostCardImageGenerator::shareAsText(CommunityPost post) {
  try {
    QVariantMap args;
    args.insert(QStringLiteral("text"), shareText(post));
    const QString method = QStringLiteral("shareArticle");
    co_await AppFilesChannel::invokeMethod(method, args);
  } catch (...) {
    // No share sheet on this desktop: sharing as text has no other route to offer.
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("PostCardImageGenerator shareAsText error: ") + logging::describe(std::current_exception());
  }
}

QCoro::Task<> PostCardImageGenerator::shareAsCardImage(CommunityPost post) {
  SnackBar::show(QStringLiteral(u"جاري تصميم بطاقة المنشور بجودة عالية..."), SnackBarKind::info,
                 SnackBar::shortDurationMs);
  const QString name = cardVoiceName(post);
  // The author's own picture, never one found by its name.
  const QString source = feed_card_builder::authorPicture(post);
  QImage avatar;
  // Without a source the picture stays null, and renderCard() paints the first letter of the name
  // in the circle instead.
  if (!source.isEmpty()) avatar = co_await teacher_pictures::load(source);
  const QImage card = renderCard(post, avatar);
  QByteArray png;
  {
    // The inner block closes the buffer before png is read. An empty array is then the sign that
    // encoding failed.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    card.save(&buffer, "PNG");
  }
  if (png.isEmpty()) {
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("PostCardImageGenerator shareAsCardImage error: the card could not be encoded");
    co_await shareAsText(post);
    co_return;
  }
  // C++ doesn't allow co_await inside a catch handler, so the failure is noted here and the text
  // is shared after the handler has ended.
  bool saved = true;
  try {
    QVariantMap args;
    args.insert(QStringLiteral("bytes"), png);
    args.insert(QStringLiteral("title"), QStringLiteral(u"مشاركة بطاقة المنشور"));
    args.insert(QStringLiteral("caption"),
                QStringLiteral(u"منشور أ/ ") + name + QStringLiteral(u" عبر منصة Tarnavelo"));
    const QString method = QStringLiteral("shareImage");
    co_await AppFilesChannel::invokeMethod(method, args);
  } catch (const std::exception &e) {
    qCWarning(lcCommunityScreens).noquote()
        << QStringLiteral("PostCardImageGenerator shareImage error: ") + QString::fromUtf8(e.what());
    saved = false;
  }
  if (!saved) co_await shareAsText(post);
}

namespace {
enum class ShareForm { card, text };
// Builds the panel, waits for a choice and then runs the matching share. A button's click finishes
// the sheet with its ShareForm, which becomes the result of show() below.
QCoro::Task<> runShareSheet(QWidget *context, CommunityPost post) {
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(QStringLiteral(u"مشاركة المنشور"), &column);
  const QString name = cardVoiceName(post);
  column->addWidget(community_ui::caption(QStringLiteral(u"منشور أ/ ") + name, panel));
  auto *card = community_ui::filledButton(QStringLiteral(u"مشاركة كبطاقة مصممة (صورة) — تصميم عالي الدقة"), panel);
  card->setObjectName(QStringLiteral("shareAsCard"));
  column->addWidget(card);
  column->addWidget(community_ui::caption(
      QStringLiteral(u"توليد صورة أنيقة عالية الدقة لجروبات الواتساب والتليجرام والستوري"), panel));
  auto *plain = community_ui::flatButton(QStringLiteral(u"مشاركة كنص ورابط"), panel, QStringLiteral("article"));
  plain->setObjectName(QStringLiteral("shareAsText"));
  column->addWidget(plain);
  column->addWidget(community_ui::caption(QStringLiteral(u"نسخ نص المنشور مع رابط تحميل التطبيق"), panel));
  QObject::connect(card, &QPushButton::clicked, panel,
                   [panel] { BottomSheet::finish<ShareForm>(panel, ShareForm::card); });
  QObject::connect(plain, &QPushButton::clicked, panel,
                   [panel] { BottomSheet::finish<ShareForm>(panel, ShareForm::text); });
  const auto form = co_await BottomSheet::show<ShareForm>(context, panel);
  // No value means the sheet ended without either button, so nothing is shared.
  if (!form) co_return;
  if (*form == ShareForm::card)
    co_await PostCardImageGenerator::shareAsCardImage(post);
  else
    co_await PostCardImageGenerator::shareAsText(post);
}
}  // namespace

void PostCardImageGenerator::showShareOptions(QWidget *context, const CommunityPost &post) {
  // The caller doesn't wait for the sheet. Its post is only a reference, so runShareSheet() takes
  // a copy that lasts until sharing is done.
  runDetached(runShareSheet(context, post));
}
