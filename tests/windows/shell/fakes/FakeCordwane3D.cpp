// Stand-in 3D package: registers the 3D view and its preferences page.
#include "FakeEvents.h"
#include "ModuleVersion.h"
#include "Modules.h"

#include <QWidget>

CW_MODULE_VERSION()

class TFenceDiagram3DForm : public QWidget {
  Q_OBJECT
public:
  explicit TFenceDiagram3DForm(QWidget* parent = nullptr) : QWidget(parent) {}
  // Looks its own class up while being destroyed: a name still registered gives "package loaded",
  // a null result gives "package gone". The log thus shows whether the window was destroyed before
  // or after its package went.
  ~TFenceDiagram3DForm() override {
    LogFakeEvent(plat::FindClass(QStringLiteral("TFenceDiagram3DForm")) ? QStringLiteral("3d deleted, package loaded")
                                                                        : QStringLiteral("3d deleted, package gone"));
  }
};

class TCordwane3DPreferencesForm : public QWidget {
  Q_OBJECT
public:
  explicit TCordwane3DPreferencesForm(QWidget* parent = nullptr) : QWidget(parent) {}
};

// File-scope objects, constructed as the shared object is loaded, so no exported function has to
// be called.
static plat::ClassRegistrar<TFenceDiagram3DForm> reg3d("TFenceDiagram3DForm");
static plat::ClassRegistrar<TCordwane3DPreferencesForm> regPrefs("TCordwane3DPreferencesForm");

#include "FakeCordwane3D.moc"
