#include "library_screens/reader_failure_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"

ReaderFailureView::ReaderFailureView(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("readerFailure"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(32, 32, 32, 32);
  column->addStretch(1);
  mark_ = textLabel(QString(), TextRole::display, this);
  mark_->setAlignment(Qt::AlignCenter);
  column->addWidget(mark_);
  sentence_ = textLabel(QString(), TextRole::body, this, true);
  sentence_->setObjectName(QStringLiteral("readerFailureSentence"));
  sentence_->setAlignment(Qt::AlignCenter);
  column->addWidget(sentence_);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  password_ = new QPushButton(QStringLiteral(u"كتابة كلمة المرور"), this);
  password_->setObjectName(QStringLiteral("readerPasswordButton"));
  connect(password_, &QPushButton::clicked, this, &ReaderFailureView::passwordWanted);
  remove_ = new QPushButton(QStringLiteral(u"حذف الملف من جهازي"), this);
  remove_->setObjectName(QStringLiteral("readerRemoveCopyButton"));
  setStyleRole(remove_, StyleRole::danger);
  connect(remove_, &QPushButton::clicked, this, &ReaderFailureView::removalWanted);
  buttons->addWidget(password_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  column->addLayout(buttons);
  column->addStretch(2);
  password_->hide();
  remove_->hide();
}

void ReaderFailureView::showFailure(const ReaderOpenFailure &failure) {
  mark_->setText(failure.asksForPassword() ? QStringLiteral(u"🔒") : QStringLiteral(u"⚠"));
  sentence_->setText(failure.sentence);
  password_->setVisible(failure.asksForPassword());
  remove_->hide();
}

void ReaderFailureView::offerRemoval(bool offered) { remove_->setVisible(offered); }

QString ReaderFailureView::sentence() const { return sentence_->text(); }

#include "moc_reader_failure_view.cpp"
