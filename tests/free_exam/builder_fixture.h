// Shared set-up of the builder screen tests: a shown window holding the builder, a file dialog
// double that answers with prepared paths, and waits on what the screen shows.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <memory>

#include "free_exam/free_exam_builder_page.h"
#include "platform/core/clock.h"
#include "platform/core/file_selector.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "support/qt_events.h"
#include "support/test_root.h"
#include "support/waits.h"

// Answers each dialog with the next prepared path (nothing: cancelled) and records the titles.
class ScriptedFileSelector : public FileSelector {
 public:
  std::deque<std::optional<QString>> answers;
  QStringList titles;
  QStringList suggestions;

  QCoro::Task<std::optional<QString>> openFile(QString title, QList<FileFilter>, QString) override {
    titles << title;
    co_return next();
  }
  QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedPath, QList<FileFilter>) override {
    titles << title;
    suggestions << suggestedPath;
    co_return next();
  }

 private:
  std::optional<QString> next() {
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class BuilderTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, false);
    SnackBar::resetForTesting();
    files_ = std::make_shared<ScriptedFileSelector>();
    PlatformServices services;
    services.fileSelector = files_;
    Platform::install(services);
    window_ = std::make_unique<QWidget>();
    window_->resize(1100, 900);
    new QVBoxLayout(window_.get());
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    SnackBar::setHost(window_.get());
  }
  void TearDown() override {
    window_.reset();
    flushDeletes();
  }

  FreeExamBuilderPage &open(std::optional<FreeExamProject> project = std::nullopt) {
    if (page_) delete page_;
    page_ = new FreeExamBuilderPage(std::move(project), window_.get());
    window_->layout()->addWidget(page_);
    page_->show();
    EXPECT_TRUE(eventually([this] { return !page_->isLoading(); }));
    return *page_;
  }

  template <typename T = QWidget>
  T *waitFor(const QString &name, int ms = 5000) {
    T *found = nullptr;
    (void)eventually([&] { return (found = window_->findChild<T *>(name)) != nullptr && found->isVisible(); }, ms);
    return found;
  }
  bool gone(const QString &name) {
    return eventually([&] {
      flushDeletes();
      QWidget *w = window_->findChild<QWidget *>(name);
      return w == nullptr || !w->isVisible();
    });
  }
  template <typename T = QAbstractButton>
  T *in(QWidget *root, const QString &name) {
    return root ? root->findChild<T *>(name) : nullptr;
  }
  void click(QWidget *root, const QString &name) {
    QAbstractButton *b = in(root, name);
    ASSERT_TRUE(b) << name.toStdString();
    b->click();
  }
  QString snackText() const {
    const auto shown = SnackBar::lastShown();
    return shown ? shown->text : QString();
  }

  std::shared_ptr<ScriptedFileSelector> files_;
  std::unique_ptr<QWidget> window_;
  FreeExamBuilderPage *page_ = nullptr;
};
