#include "platform/ui/pdf_view.h"

#include <QPdfPageRenderer>
#include <QScroller>

PdfView::PdfView(QWidget *parent) : QPdfView(parent) {}

PdfView::~PdfView() {
  // Back to rendering in this thread: the renderer then stops, waits for and frees its thread.
  for (QPdfPageRenderer *renderer : findChildren<QPdfPageRenderer *>(QString(), Qt::FindDirectChildrenOnly))
    renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
  // Qt's view grabs the flick gesture and leaves its recognizer registered when it goes; giving
  // the gesture back hands the recognizer to the gesture manager, which frees it.
  for (QObject *target : {static_cast<QObject *>(this), static_cast<QObject *>(viewport())})
    if (QScroller::hasScroller(target)) QScroller::ungrabGesture(target);
}

#include "moc_pdf_view.cpp"
