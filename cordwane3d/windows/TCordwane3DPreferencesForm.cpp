// The 3D view's preferences page.
#include "TCordwane3DPreferencesForm.h"

#include "MessageNumbers.h"

TCordwane3DPreferencesForm::TCordwane3DPreferencesForm(QWidget* owner) : QWidget(owner) {
  setObjectName(QStringLiteral("Cordwane3DPreferencesForm"));
  handle_ = plat::RegisterWindow(this, [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { return Dispatch(m, w, l); });
}

TCordwane3DPreferencesForm::~TCordwane3DPreferencesForm() { plat::UnregisterWindow(this); }

plat::LRESULT TCordwane3DPreferencesForm::Dispatch(plat::UINT, plat::WPARAM, plat::LPARAM) { return 0; }
