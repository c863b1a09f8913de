/*
 * Lets the main program drive the support form through the ITechnicalSupport interface. The
 * setters only store values, so they may come in any order but must precede ShowModal, which
 * derives the paths from them.
 */
#pragma once
// The handle the main program holds on the technical-support form: every
// setter fills the form's field of the same name.
#include "TechnicalSupport.h"
#include "TechnicalSupportForm.h"

class TTechnicalSupportHandle final : public ITechnicalSupport {
public:
  int ShowModal() override;
  // The whole number counts hundredths, which the form divides out: 1234 appears as 12.34.
  void SetProgVersion(int version) override { Form.ProgVersion = float(version); }
  void SetProgID(QString text) override { Form.ProgID = text; }
  void SetProgName(QString text) override { Form.ProgName = text; }
  void SetProjID(QString text) override { Form.ProjID = text; }
  void SetProjDir(QString text) override { Form.ProjDir = text; }
  void SetMainDBDir(QString text) override { Form.MainDBDir = text; }
  void SetMainDBFileName(QString text) override { Form.MainDBFileName = text; }
  void Reserved8(QString) override {}
  void Reserved9(QString) override {}
  void SetLogFile(QString text) override { Form.LogFile = text; }
  void SetLogFileName(QString text) override { Form.LogFileName = text; }
  void SetTemplateFile(QString text) override { Form.TemplateFile = text; }
  void SetTemplateFileName(QString text) override { Form.TemplateFileName = text; }
  void Reserved14(QString) override {}
  void Reserved15(QString) override {}
  void SetProjectDBFileName(QString text) override { Form.ProjectDBFileName = text; }
  // Adds rather than replaces: the lines appear in the message in the order of the calls.
  void AddDir(QString line) override { Form.DirLines << line; }
  virtual ~TTechnicalSupportHandle() = default;

  // Lives as long as the handle, so typed text survives from one ShowModal to the next, and the
  // saved details are loaded only the first time.
  TTechnicalSupportForm Form;
};
