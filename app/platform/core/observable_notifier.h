// The signal half of Observable<T>: templates cannot carry Q_OBJECT, so every observable owns
// one of these and emits through it.
#pragma once
#include <QObject>

class ObservableNotifier : public QObject {
  Q_OBJECT

 signals:
  void changed();
};
