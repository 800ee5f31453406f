// The A4 preview of a document that a screen builds on demand: the pages under each other,
// fitted to the width, with the control's own print and share buttons. The screen hands it a
// key and a way to build the bytes; a new key renders the document anew as soon as the
// control is shown (at once when it is on screen), the same key keeps what is shown. A
// rendering that a newer key overtook is dropped.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

class PdfPreviewControl : public QWidget {
  Q_OBJECT
 public:
  using Source = std::function<QCoro::Task<QByteArray>()>;

  explicit PdfPreviewControl(QWidget *parent = nullptr);

  // The name the print job and the shared file carry.
  void setDocumentName(const QString &name) { documentName_ = name; }
  const QString &documentName() const { return documentName_; }
  void setSource(const QString &key, Source source);
  // For a screen whose own bar prints and shares: hides the control's two buttons.
  void hideOwnActions();

  const QString &key() const { return key_; }
  const QString &renderedKey() const { return renderedKey_; }
  const QByteArray &bytes() const { return bytes_; }
  bool isRendering() const { return rendering_; }
  int renderCount() const { return renderCount_; }
  QPdfDocument *document() const { return document_; }

 signals:
  void rendered();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void renderIfStale();
  QCoro::Task<> render(QString key, Source source);
  void showBytes();

  QString documentName_;
  QString key_;
  Source source_;
  QString renderedKey_;
  QByteArray bytes_;
  bool rendering_ = false;
  int renderCount_ = 0;
  QPdfView *view_;
  QPdfDocument *document_ = nullptr;
  QLabel *status_;
  QPushButton *print_, *share_;
};
