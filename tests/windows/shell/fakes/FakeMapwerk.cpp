// Stand-in location-map package: registers TLocationMapForm, whose windows
// log the messages they get and answer the borehole request.
#include "FakeEvents.h"
#include "Messages.h"
#include "ModuleVersion.h"
#include "Modules.h"

#include <QWidget>

CW_MODULE_VERSION()

class TLocationMapForm : public QWidget {
  Q_OBJECT
public:
  explicit TLocationMapForm(QWidget* parent = nullptr) : QWidget(parent) {
    LogFakeEvent(QStringLiteral("map created"));
    plat::RegisterWindow(this, [](plat::UINT msg, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
      if (msg == 0x0A0D) {
        auto* log = reinterpret_cast<FakeLog*>(w);
        const QString number = reinterpret_cast<const QString*>(l)->trimmed();
        if (number == QLatin1String("B-1")) {
          log->Number = number;
          log->Depth = 12.5;
        }
        return 0;
      }
      // Asked whether it holds changes not yet saved (with every refresh of
      // the status bar): it holds none.
      if (msg == 0x0A36) return 0;
      LogFakeEvent(QStringLiteral("map message %1 %2 %3")
                       .arg(msg, 4, 16, QLatin1Char('0'))
                       .arg(msg == 0x0A0A ? qint64(w) : 0)
                       .arg(msg == 0x0A0A ? qint64(l) : 0));
      return 0;
    });
  }
  ~TLocationMapForm() override {
    plat::UnregisterWindow(this);
    LogFakeEvent(plat::FindClass(QStringLiteral("TLocationMapForm")) ? QStringLiteral("map deleted, package loaded")
                                                                     : QStringLiteral("map deleted, package gone"));
  }
};

static plat::ClassRegistrar<TLocationMapForm> reg("TLocationMapForm");

#include "FakeMapwerk.moc"
