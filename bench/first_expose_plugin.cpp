// A Qt generic plugin that ends the program as soon as its first window is on the screen: the
// window exposed and its first paint done. quorvane_floor_bench loads it into the dialog program
// and into the bare Qt dialog alike (QT_QPA_GENERIC_PLUGINS), so that the time from the start of
// either process to its end is its time to a visible window, with nothing changed in either.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QObject>
#include <QWindow>
#include <cstdlib>

namespace {

class EndAtFirstExpose : public QObject {
 public:
  explicit EndAtFirstExpose(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && !ended_) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed()) {
        ended_ = true;
        // After the expose has been handled: the window's first paint is part of the start.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { std::_Exit(EXIT_SUCCESS); }, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  bool ended_ = false;
};

}  // namespace

class FirstExposePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_expose_plugin.json")

 public:
  QObject* create(const QString&, const QString&) override {
    return new EndAtFirstExpose(QCoreApplication::instance());
  }
};

#include "first_expose_plugin.moc"
