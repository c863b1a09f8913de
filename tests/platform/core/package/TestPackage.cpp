// A small package for the module tests: one form class registered the way
// packages do it, one class that is registered and never unregistered (the
// loader must drop it on unload all the same), and one plain export.
#include "Modules.h"

#include <QWidget>

class TTestPackageForm : public QWidget {
  Q_OBJECT
public:
  explicit TTestPackageForm(QWidget* parent = nullptr) : QWidget(parent) {}
};

namespace {
plat::ClassRegistrar<TTestPackageForm> registerForm("TTestPackageForm");

const bool registeredHelper = plat::RegisterClass(
    "TTestPackageHelper", [](QWidget* parent) -> QObject* { return new QObject(parent); });
} // namespace

extern "C" __attribute__((visibility("default"))) int cwTestPackageAnswer() { return registeredHelper ? 42 : -1; }

#include "TestPackage.moc"
