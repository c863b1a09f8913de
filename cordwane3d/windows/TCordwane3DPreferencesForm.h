#pragma once
// The 3D view's page of the main program's preferences dialog: the colours
// of the background and the boreholes, whether the boreholes are outlined,
// and the pens of the strata and borehole outlines. The main program makes
// it from the class it found by name and embeds it; on 0x090D (its OK) the
// page stores its values in the settings' "Cordwane3D" section.
#include "Messages.h"

#include <QWidget>

class TCordwane3DPreferencesForm : public QWidget {
  Q_OBJECT
public:
  explicit TCordwane3DPreferencesForm(QWidget* owner = nullptr);
  ~TCordwane3DPreferencesForm() override;

  plat::HWND Handle() const { return handle_; }

private:
  plat::LRESULT Dispatch(plat::UINT msg, plat::WPARAM w, plat::LPARAM l);
  plat::HWND handle_ = 0;
};
