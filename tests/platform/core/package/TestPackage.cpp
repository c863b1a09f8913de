// A small package for the module tests: one form class registered the way
// packages do it, one class that is registered and never unregistered (the
// loader must drop it on unload all the same), a warm-up that counts its
// runs, and plain exports.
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

int warmUps = 0;
plat::WarmUpRegistrar registerWarmUp([] { ++warmUps; });
} // namespace

extern "C" __attribute__((visibility("default"))) int cwTestPackageAnswer() { return registeredHelper ? 42 : -1; }
extern "C" __attribute__((visibility("default"))) int cwTestPackageWarmUps() { return warmUps; }

#include "TestPackage.moc"
