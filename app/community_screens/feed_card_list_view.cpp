/*
 * Connects the cards of the feed to the list that handles their parts: it says which parts can be
 * pressed, what they are called and where they lie, and passes a press on with the post's id.
 * Polls, exams and pictures are live widgets laid over the places the layout left for them. When
 * one of them asks for a new layout, the rows are fitted again once control is back in the event
 * loop.
 */
#include "community_screens/feed_card_list_view.h"

#include <QEvent>
#include <QTimer>

#include "community_screens/feed_card_delegate.h"
#include "community_screens/feed_card_model.h"
#include "platform/ui/tooltip_text.h"

namespace {
// What a card does when pressed, in the order a reader meets it.
constexpr FeedCardPart kPressable[] = {
    FeedCardPart::avatar,     FeedCardPart::author,   FeedCardPart::teacherPage, FeedCardPart::options,
    FeedCardPart::body,       FeedCardPart::more,     FeedCardPart::less,        FeedCardPart::readNote,
    FeedCardPart::lockButton, FeedCardPart::showPost, FeedCardPart::like,        FeedCardPart::comments,
    FeedCardPart::save,       FeedCardPart::share,
};
}  // namespace

// Answers from the card's data alone, without laying it out. The conditions repeat those in
// feed_card_layout::place and must change together with them, or a part could be pressable without
// a place, or drawn but out of reach. More and less can both hold, when some but not all of a long
// text is unfolded.
bool FeedCard::shows(FeedCardPart part) const {
  const bool reported = kind == FeedCardKind::reported;
  const bool full = kind == FeedCardKind::full;
  switch (part) {
    case FeedCardPart::avatar:
    case FeedCardPart::author:
    case FeedCardPart::caption:
      return !reported;
    case FeedCardPart::teacherPage:
      return !reported && teacherPageButton;
    case FeedCardPart::options:
      return !reported && optionsButton;
    case FeedCardPart::body:
      return full && !bodyShown.isEmpty();
    case FeedCardPart::more:
      return full && !bodyShown.isEmpty() && !bodyWhole;
    case FeedCardPart::less:
      return full && !bodyShown.isEmpty() && bodyParts > 1;
    case FeedCardPart::poll:
      return full && pollWidget;
    case FeedCardPart::exam:
      return full && examWidget;
    case FeedCardPart::note:
    case FeedCardPart::readNote:
      return full && !noteText.isEmpty();
    case FeedCardPart::images:
      return full && imagesWidget;
    case FeedCardPart::lockText:
    case FeedCardPart::lockButton:
      return kind == FeedCardKind::followersLock || kind == FeedCardKind::passcodeLock;
    case FeedCardPart::reportedText:
    case FeedCardPart::showPost:
      return reported;
    case FeedCardPart::opening:
      return kind == FeedCardKind::opening;
    case FeedCardPart::like:
    case FeedCardPart::comments:
    case FeedCardPart::save:
    case FeedCardPart::share:
      return full;
  }
  return false;
}

FeedCardListView::FeedCardListView(FeedCardModel *model, QWidget *parent)
    : PartedListView(PartedListView::ownHeights, parent), model_(model) {
  setObjectName(QStringLiteral("feedCards"));
  // The view does not take ownership of a delegate, so the parent given here is what deletes it.
  setItemDelegate(new FeedCardDelegate(this));
  setRowsModel(model_);
  connect(model_, &FeedCardModel::cardChanged, this, [this] { refitRows(); });
  connect(this, &PartedListView::partPressed, this, [this](int row, int part) {
    // A row is only a position, so it is checked and turned into the post's id before it leaves
    // the list; receivers need not know about rows.
    if (row >= 0 && row < model_->rowCount())
      emit partClicked(model_->card(row).post.id, static_cast<FeedCardPart>(part));
  });
}

QRect FeedCardListView::partRect(const QString &postId, FeedCardPart part) const {
  const int row = model_->rowOf(postId);
  // Empty for a post not in the model and for a part its card does not show.
  if (row < 0 || !model_->card(row).shows(part)) return {};
  return partRectOf(row, static_cast<int>(part));
}

QRect FeedCardListView::partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const {
  return FeedCardDelegate::partRects(option, index)[static_cast<size_t>(part)];
}

QList<int> FeedCardListView::pressableParts(int row) const {
  QList<int> parts;
  if (row < 0 || row >= model_->rowCount()) return parts;
  const FeedCard &card = model_->card(row);
  // The result keeps the order of kPressable. The poll, exam and pictures are not in it, being
  // widgets of their own.
  for (const FeedCardPart part : kPressable)
    if (card.shows(part)) parts << static_cast<int>(part);
  return parts;
}

QString FeedCardListView::partToolTip(int row, int part) const {
  // The row is used unchecked, so it must be one the model has; partAccessibleName checks it
  // before falling back to this.
  switch (static_cast<FeedCardPart>(part)) {
    case FeedCardPart::avatar:
      return model_->card(row).authorName;
    case FeedCardPart::author:
      // The author's line whole, also where the card cuts it.
      return tooltipText(model_->card(row).authorLine);
    case FeedCardPart::teacherPage:
      return QStringLiteral(u"صفحة المعلم");
    case FeedCardPart::options:
      return QStringLiteral(u"خيارات المنشور");
    case FeedCardPart::share:
      return QStringLiteral(u"مشاركة المنشور");
    case FeedCardPart::body:
      return QStringLiteral(u"اضغط لتحديد النص ونسخه");
    default:
      return {};
  }
}

// Every pressable part named as a reader hears it, apart from the card: what it does, with the
// count or state it shows.
QString FeedCardListView::partAccessibleName(int row, int part) const {
  if (row < 0 || row >= model_->rowCount()) return {};
  const FeedCard &card = model_->card(row);
  switch (static_cast<FeedCardPart>(part)) {
    case FeedCardPart::avatar:
    case FeedCardPart::author:
      return QStringLiteral(u"صفحة ") + card.authorName;
    case FeedCardPart::body:
      return QStringLiteral(u"نص المنشور");
    case FeedCardPart::more:
      return QStringLiteral(u"عرض المزيد");
    case FeedCardPart::less:
      return QStringLiteral(u"عرض أقل");
    case FeedCardPart::readNote:
      return QStringLiteral(u"قراءة المذكرة");
    case FeedCardPart::lockButton:
    case FeedCardPart::showPost:
      return card.lockButtonText;
    case FeedCardPart::like:
      // The drawn heart says whether the reader likes the post; a screen reader hears it.
      return (card.liked ? QStringLiteral(u"أعجبني") : QStringLiteral(u"إعجاب")) + QStringLiteral(" (") +
             card.likeText + u')';
    case FeedCardPart::comments:
      return card.commentsText;
    case FeedCardPart::save:
      return card.saveText;
    default:
      // The teacher page, options and share buttons are drawn as icons without words, so their
      // tooltips serve as their names.
      return partToolTip(row, part);
  }
}

void FeedCardListView::placeCardWidgets() {
  // Placements are dropped and made again from the current rows, since a card may now stand in
  // another row.
  forgetPartWidgets();
  for (int row = 0; row < model_->rowCount(); ++row) {
    const FeedCard &card = model_->card(row);
    for (const auto &[widget, part] :
         {std::pair{card.pollWidget, FeedCardPart::poll}, std::pair{card.examWidget, FeedCardPart::exam},
          std::pair{card.imagesWidget, FeedCardPart::images}}) {
      if (!widget) continue;
      // This runs again over widgets already watched; removing the filter first keeps it installed
      // once.
      widget->removeEventFilter(this);
      widget->installEventFilter(this);
      placeOverPart(widget, row, static_cast<int>(part));
    }
  }
}

bool FeedCardListView::eventFilter(QObject *watched, QEvent *event) {
  // A poll that was voted on shows its results: its card is laid out again at its new height.
  if (event->type() == QEvent::LayoutRequest && !refitQueued_) {
    // One pass serves all requests that arrive before it runs. It waits for the event loop because
    // a filter sees the event before the widget does, when the widget has not yet dealt with its
    // new layout.
    refitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before the rows are fitted, so a request raised by the fitting itself can queue
      // another pass.
      refitQueued_ = false;
      // Rows are fitted only if the model reports a change; otherwise fitting and the requests it
      // causes could follow each other without end.
      if (model_->forgetChangedGeometry()) refitRows();
    });
  }
  // The event is only watched here and still goes on to the base class.
  return PartedListView::eventFilter(watched, event);
}

#include "moc_feed_card_list_view.cpp"
