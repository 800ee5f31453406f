#include "worksheets/worksheet_section_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"
#include "worksheets/worksheet_look.h"

WorksheetSectionCard::WorksheetSectionCard(const QString &icon, const QString &title, const QColor &accent,
                                           QWidget *trailing, QWidget *parent)
    : QFrame(parent) {
  setStyleRole(this, StyleRole::card);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 14);
  column->setSpacing(8);
  auto *head = new QHBoxLayout;
  auto *mark = new QLabel(this);
  worksheet_look::setAccentMark(mark, icon, accent, 20);
  head->addWidget(mark);
  title_ = textLabel(title, TextRole::subtitle, this);
  title_->setObjectName(QStringLiteral("cardTitle"));
  setAccentText(title_, accent);
  head->addWidget(title_, 1);
  if (trailing) head->addWidget(trailing);
  column->addLayout(head);
  content_ = new QVBoxLayout;
  content_->setSpacing(6);
  column->addLayout(content_);
}

void WorksheetSectionCard::setTitle(const QString &title) { title_->setText(title); }
