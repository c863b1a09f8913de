#pragma once
// Payload of the main window's status-text message: the panel to set
// (panels 0 to 3; the senders use panel 0) and its new text. Lives on the
// sender's side for the duration of the call only.
#include <QString>

struct tagSTATUSBARMSG {
  int Panel = 0;
  QString Text;
};
