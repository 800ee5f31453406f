// Keeps the live A4 preview in step with the exam. Every change of what the preview shows (its
// key) asks for a new rendering, but a burst of changes renders once: requests of one event
// loop turn are gathered, only one rendering runs at a time, and when it ends it renders again
// only if the exam moved on meanwhile. The PDF is painted off the UI thread, so typing stays smooth.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

class AiExamGeneratorPageState;

class ExamPreviewRenderer : public QObject {
  Q_OBJECT
 public:
  explicit ExamPreviewRenderer(AiExamGeneratorPageState &page, QObject *parent = nullptr);

  // Identifies what the preview shows; a new key means a new rendering.
  static QString previewKey(const AiExamGeneratorPageState &page);

  // Renders only while a preview is on screen; turning it on renders at once when stale.
  void setActive(bool active);
  bool isRendering() const { return rendering_; }
  // The last rendering: its PDF, its key, and the error when it failed (bytes empty then).
  const QByteArray &bytes() const { return bytes_; }
  const QString &renderedKey() const { return renderedKey_; }
  const QString &error() const { return error_; }
  int renderCount() const { return renderCount_; }

 signals:
  void renderingChanged(bool rendering);
  void rendered();

 private:
  void request();
  QCoro::Task<> renderUntilCurrent();

  AiExamGeneratorPageState &page_;
  QTimer gather_;
  bool active_ = false;
  bool rendering_ = false;
  QByteArray bytes_;
  QString renderedKey_;
  QString error_;
  int renderCount_ = 0;
};
