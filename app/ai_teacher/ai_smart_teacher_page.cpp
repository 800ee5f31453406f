#include "ai_teacher/ai_smart_teacher_page.h"

#include <cmath>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QAbstractTextDocumentLayout>
#include <QVBoxLayout>

#include "ai_teacher/ai_chat_bubble.h"
#include "ai_teacher/ai_teacher_greetings.h"
#include "ai_teacher/ai_teacher_service.h"
#include "ai_teacher/smart_librarian_engine.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/text_limits.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/icons.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/sideways_strip.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_length_counter.h"
#include "platform/ui/style_role.h"

namespace greetings = ai_teacher_greetings;

namespace {

// The field's send action: Enter sends, Shift+Enter breaks the line. One to three lines: the
// field grows with its text.
class ChatInputField : public QPlainTextEdit {
 public:
  ChatInputField(std::function<void()> send, QWidget *parent) : QPlainTextEdit(parent), send_(std::move(send)) {
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitLines(); });
    fitLines();
  }

 protected:
  void showEvent(QShowEvent *event) override {
    QPlainTextEdit::showEvent(event);
    fitLines();
  }

  void resizeEvent(QResizeEvent *event) override {
    QPlainTextEdit::resizeEvent(event);
    fitLines();
  }

  void keyPressEvent(QKeyEvent *event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & Qt::ShiftModifier)) {
      send_();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  void fitLines() {
    // The lines as laid out (a wrapped line counts), at most three; the frame and the padding
    // come on top, or a scroll bar would stand in a field that holds one line.
    qreal lines = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && lines < 3 * lineHeight(); block = block.next())
      lines += blockBoundingRect(block).height();
    lines = std::clamp(lines, lineHeight(), 3 * lineHeight());
    const int chrome = isVisible() ? height() - viewport()->height() : 2 * frameWidth();
    // The edit wants one pixel more than its lines before it stops offering to scroll.
    const int wanted = static_cast<int>(std::ceil(lines + 2 * document()->documentMargin())) + 1 + std::max(chrome, 0);
    if (wanted != height()) setFixedHeight(wanted);
  }

  qreal lineHeight() const {
    const QTextBlock first = document()->firstBlock();
    const int count = std::max(first.layout() ? first.layout()->lineCount() : 1, 1);
    return std::max(blockBoundingRect(first).height() / count, qreal(fontMetrics().lineSpacing()));
  }

  std::function<void()> send_;
};

QCoro::Task<> answerQuestion(QPointer<AiSmartTeacherPage> page, std::optional<GradeDef> grade,
                             std::optional<QString> term, QList<AiChatMessage> history, PostList files,
                             QString question, QString role, std::function<void(AiTeacherAnswer, PostList)> done) {
  QCoro::Task<AiTeacherAnswer> work = AiTeacherService::askAi(grade, term, history, files, question, role);
  const std::optional<AiTeacherAnswer> answer =
      co_await awaitCancellable(&page->answerWait(), QStringLiteral(u"أمين المكتبة يجهز الإجابة..."),
                                AiTeacherService::longestWaitMs, std::move(work));
  if (page && answer) done(*answer, files);
}

std::function<void(bool)> &installedExamGeneratorOpener() {
  static std::function<void(bool)> open;
  return open;
}

}  // namespace

void AiSmartTeacherPage::setExamGeneratorOpener(std::function<void(bool chooseTemplate)> open) {
  installedExamGeneratorOpener() = std::move(open);
}

AiSmartTeacherPage::AiSmartTeacherPage(AiSmartTeacherInputs inputs, QWidget *parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  if (!inputs_.openExamGenerator) inputs_.openExamGenerator = installedExamGeneratorOpener();
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral(u"أمين المكتبة"));
  runDetached(SmartLibrarianEngine::ensureInitialized());
  // The send button follows the wait; its row under the messages shows itself while it runs.
  connect(&answerWait_, &CancellableWait::changed, this, [this] {
    sendButton_->setEnabled(!answerWait_.isRunning());
    scrollToBottom();
  });
  userRole_ = greetings::detectDefaultUserRole(inputs_.initialRole);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto *bar = new PageAppBar(QStringLiteral(u"أمين المكتبة"), this, PageAppBar::Back::none);
  QHBoxLayout *barRow = bar->row();
  barRow->setContentsMargins(16, 10, 16, 10);
  barRow->insertWidget(0, AiChatBubble::avatar(bar));
  subtitle_ = bar->setSubtitle({});
  subtitle_->setObjectName(QStringLiteral("chatStatus"));
  if (greetings::isTeacherInstallation() && inputs_.openExamGenerator) {
    auto *generator = new QPushButton(bar);
    generator->setToolTip(QStringLiteral(u"مُولّد الامتحانات وأوراق العمل الوزاري"));
    generator->setObjectName(QStringLiteral("examGeneratorButton"));
    AppTheme::follow(generator, [generator] {
      generator->setIcon(Icons::icon(QStringLiteral("auto_awesome"), AppTheme::current().onPrimary));
    });
    connect(generator, &QPushButton::clicked, this, [this] { inputs_.openExamGenerator(true); });
    barRow->addWidget(generator);
  }
  auto *fresh = new QPushButton(QStringLiteral(u"بدء محادثة جديدة"), bar);
  fresh->setObjectName(QStringLiteral("newConversationButton"));
  connect(fresh, &QPushButton::clicked, this, [this] { startNewConversation(); });
  barRow->addWidget(fresh);
  layout->addWidget(bar);

  quickPromptRow_ = new QWidget(this);
  auto *promptLine = new QHBoxLayout(quickPromptRow_);
  promptLine->setContentsMargins(12, 6, 12, 6);
  quickPromptScroll_ = sidewaysStrip(quickPromptRow_, this);
  layout->addWidget(quickPromptScroll_);

  messageScroll_ = new QScrollArea(this);
  messageScroll_->setWidgetResizable(true);
  messageScroll_->setFrameShape(QFrame::NoFrame);
  auto *messageHost = new QWidget(messageScroll_);
  messageHost->setObjectName(QStringLiteral("messageHost"));
  styleSurface(messageHost, {.fill = [](const ThemeColors &c) { return c.background; }});
  messageColumn_ = new QVBoxLayout(messageHost);
  messageColumn_->setContentsMargins(12, 12, 12, 12);
  messageColumn_->setSpacing(8);
  // Under the messages: the wait's row (shown while an answer is prepared), then the room left.
  messageColumn_->addWidget(AiChatBubble::busyRow(answerWait_, messageHost));
  messageColumn_->addStretch();
  messageScroll_->setWidget(messageHost);
  scrollAnimation_ = new QPropertyAnimation(messageScroll_->verticalScrollBar(), "value", this);
  scrollAnimation_->setDuration(300);
  scrollAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(scrollAnimation_, &QPropertyAnimation::finished, this, [this] {
    const QScrollBar *bar = messageScroll_->verticalScrollBar();
    if (bar->value() >= bar->maximum()) scrollPending_ = false;
  });
  connect(messageScroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { animateToBottom(); });
  layout->addWidget(messageScroll_, 1);

  auto *inputBar = new QWidget(this);
  setStyleRole(inputBar, StyleRole::appBar);
  auto *inputRow = new QHBoxLayout(inputBar);
  inputRow->setContentsMargins(12, 8, 12, 8);
  input_ = new ChatInputField([this] { sendMessage(); }, inputBar);
  input_->setObjectName(QStringLiteral("questionField"));
  input_->setPlaceholderText(QStringLiteral(u"اكتب سؤالك لأمين المكتبة هنا..."));
  input_->setTabChangesFocus(true);
  inputRow->addWidget(input_, 1);
  inputRow->addWidget(new TextLengthCounter(input_, kAiQuestionMaxChars, inputBar));
  sendButton_ = new QPushButton(QStringLiteral(u"إرسال"), inputBar);
  sendButton_->setObjectName(QStringLiteral("sendButton"));
  connect(sendButton_, &QPushButton::clicked, this, [this] { sendMessage(); });
  inputRow->addWidget(sendButton_);
  layout->addWidget(inputBar);

  const QString tip = greetings::tipOfTheDay(Clock::now());
  if (!tip.isEmpty()) addMessage(AiChatMessage{tip, false, {}, false});
  addMessage(AiChatMessage{greetings::welcomeMessageForRole(userRole_), false, {}, false});
  refreshHeader();
  rebuildQuickPrompts();
  // The conversation opens at its first message; only a question, an answer or a chosen role
  // scroll to the end.
  scrollPending_ = false;
}

void AiSmartTeacherPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (initialPromptSent_) return;
  initialPromptSent_ = true;
  const QString prompt = inputs_.initialPrompt.value_or(QString()).trimmed();
  if (prompt.isEmpty()) return;
  QPointer<AiSmartTeacherPage> self(this);
  QTimer::singleShot(0, this, [self, prompt] {
    if (self) self->sendMessage(prompt);
  });
}

QStringList AiSmartTeacherPage::shownQuickPrompts() const {
  return showQuickPrompts_ ? greetings::quickPrompts(userRole_) : QStringList();
}

void AiSmartTeacherPage::sendMessage(const std::optional<QString> &given) {
  const QString text = (given ? *given : input_->toPlainText()).trimmed();
  if (text.isEmpty() || answerWait_.isRunning()) return;
  if (const QString refusal = text_limits::refusal(QStringLiteral(u"السؤال"), text, kAiQuestionMaxChars);
      !refusal.isEmpty()) {
    // The question stays in the field to be shortened.
    SnackBar::show(refusal, SnackBarKind::error);
    return;
  }
  if (greetings::opensExamGenerator(text)) {
    if (inputs_.openExamGenerator) inputs_.openExamGenerator(false);
    return;
  }
  if (!given) input_->clear();
  const std::optional<GradeDef> grade = AiTeacherService::detectGrade(text);
  const std::optional<QString> term = AiTeacherService::detectTerm(text);
  const PostList files = AiTeacherService::findMatchingPosts(text, inputs_.posts);
  addMessage(AiChatMessage{text, true, {}, false});
  QPointer<AiSmartTeacherPage> self(this);
  // The buttons of a new conversation and of the roles stay free while an answer is prepared:
  // the answer joins the messages shown when it arrives.
  runDetached(answerQuestion(self, grade, term, messages_, files, text, userRole_,
                             [self](const AiTeacherAnswer &answer, const PostList &matched) {
                               self->addMessage(AiChatMessage{answer.text, false, matched, false, answer.notice});
                             }));
}

void AiSmartTeacherPage::startNewConversation() {
  messages_.clear();
  for (AiChatBubble *bubble : messageScroll_->widget()->findChildren<AiChatBubble *>(Qt::FindDirectChildrenOnly))
    delete bubble;
  showQuickPrompts_ = false;
  addMessage(AiChatMessage{
      QStringLiteral(u"أهلاً بك من جديد!\nهل أنت طالب أم معلم أم ولي أمر؟ اختر بالأسفل أو اكتب سؤالك مباشرة:"),
      false,
      {},
      true});
  rebuildQuickPrompts();
}

void AiSmartTeacherPage::selectRole(const QString &role) {
  userRole_ = role;
  showQuickPrompts_ = true;
  addMessage(AiChatMessage{QStringLiteral(u"أنا ") + role, true, {}, false});
  addMessage(AiChatMessage{greetings::welcomeMessageForRole(role), false, {}, false});
  refreshHeader();
  rebuildQuickPrompts();
}

void AiSmartTeacherPage::refreshHeader() { subtitle_->setText(QStringLiteral(u"متصل الآن • يحادثك كـ ") + userRole_); }

void AiSmartTeacherPage::rebuildQuickPrompts() {
  const QStringList prompts = shownQuickPrompts();
  quickPromptScroll_->setVisible(!prompts.isEmpty());
  QWidget *row = quickPromptRow_;
  auto *layout = static_cast<QHBoxLayout *>(row->layout());
  clearLayout(layout);
  for (const QString &prompt : prompts) {
    auto *chip = new QPushButton(prompt, row);
    setStyleRole(chip, StyleRole::chip);
    chip->setObjectName(QStringLiteral("quickPrompt"));
    connect(chip, &QPushButton::clicked, this, [this, prompt] { sendMessage(prompt); });
    layout->addWidget(chip);
  }
  layout->addStretch();
}

void AiSmartTeacherPage::addMessage(AiChatMessage message) {
  messages_.append(std::move(message));
  AiChatBubbleActions actions;
  actions.chooseRole = [this](const QString &role) { selectRole(role); };
  if (inputs_.openFile)
    actions.openFile = [this](const Post &post) { inputs_.openFile(post, inputs_.favoriteIds.contains(post.id)); };
  // Each message's row is made once, in the messages' order, above the wait's row.
  messageColumn_->insertWidget(static_cast<int>(messages_.size()) - 1,
                               new AiChatBubble(messages_.constLast(), actions, messageScroll_->widget()));
  scrollToBottom();
}

void AiSmartTeacherPage::scrollToBottom() {
  // A new row changes the list's range only once it is laid out, which takes a few turns of the
  // loop for a long answer: until the list has reached its end, every change of the range sends
  // it on to the new end. The first try runs once the row is on screen.
  scrollPending_ = true;
  QPointer<AiSmartTeacherPage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->animateToBottom();
  });
}

void AiSmartTeacherPage::animateToBottom() {
  if (!scrollPending_ || !messageScroll_->isVisible()) return;
  QScrollBar *bar = messageScroll_->verticalScrollBar();
  scrollAnimation_->stop();
  scrollAnimation_->setStartValue(bar->value());
  // 150 pixels past the end: the bar stops at its end, and the list reaches it however late the
  // last of the rows grows.
  scrollAnimation_->setEndValue(bar->maximum() + 150);
  scrollAnimation_->start();
}

#include "moc_ai_smart_teacher_page.cpp"
