// The editor window's exchange files: the open template or section written
// to a file, and a file read into a new window.
#include "editor/FenceDiagramForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "MemIniFile.h"
#include "exchange/SectionExchange.h"
#include "exchange/TemplateExchange.h"
#include "templates/TemplateStore.h"

#include <QDir>

namespace {

void ShowExchangeError(const QString& text, QWidget* owner) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
}

QString CannotWrite(const QString& fileName, const QString& reason) {
  return QStringLiteral("The exchange file %1 could not be written: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString CannotRead(const QString& fileName, const QString& reason) {
  return QStringLiteral("The exchange file %1 could not be read: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

bool TFenceDiagramForm::ExportTemplateFile(const QString& fileName) {
  QString error;
  const STemplate& tem = Doc().Template;
  bool written = false;
  if (EditMode == 2 && tem.Name.isEmpty() && !TemplateNameInFile.isEmpty()) {
    // An imported template not saved yet travels under the name it came with.
    STemplate named = tem;
    named.Name = TemplateNameInFile;
    written = exchange::WriteTemplateFile(fileName, named, Doc().Strata, error);
  } else {
    written = exchange::WriteTemplateFile(fileName, tem, Doc().Strata, error);
  }
  if (written) return true;
  ShowExchangeError(CannotWrite(fileName, error), this);
  return false;
}

bool TFenceDiagramForm::ExportCrossSectionFile(const QString& fileName, int flag, int layer) {
  QString error;
  if (exchange::WriteSectionFile(fileName, Doc(), flag, layer, error)) return true;
  ShowExchangeError(CannotWrite(fileName, error), this);
  return false;
}

bool TFenceDiagramForm::ImportTemplateFile(const QString& fileName) {
  // A new template: what the file does not carry (password, data-column
  // kinds and series, graphs) keeps a new template's values.
  STemplate tem;
  std::vector<StrataStruct> strata = Doc().Strata;
  QString error;
  if (!exchange::ReadTemplateFile(fileName, tem, strata, error)) {
    ShowExchangeError(CannotRead(fileName, error), this);
    return false;
  }
  Loading = true;
  CrossSection& d = Doc();
  // The imported template is new and unnamed until it is saved: its first
  // save asks for a name that no stored template holds, so no stored
  // template (a protected one least of all) is written over by a file.
  TemplateNameInFile = tem.Name;
  tem.Name.clear();
  if (!UsablePage(tem.Page)) {
    tem.Page = SPage{};
    plat::MessageBox(QStringLiteral("The page of the imported template has no usable size; a Letter page in "
                                    "landscape is used instead."),
                     QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING, this);
  }
  if (tem.Fence.FXSecUnits != 2 && tem.Fence.FXSecUnits != 3) {
    plat::MessageBox(QStringLiteral("The imported template names no section length unit (metres or feet); metres "
                                    "are used."),
                     QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING, this);
    tem.Fence.FXSecUnits = 2;
  }
  d.Template = std::move(tem);
  d.Strata = std::move(strata);
  CopyTemplateScales(d.Template.Fence, d.DataOptions);
  d.Boreholes.clear();
  d.SectionPath.clear();
  EditMode = 2;
  View.SyncSites();
  Loading = false;
  SetEditMode(2);
  setWindowTitle(QStringLiteral("Tem: ") + TemplateNameInFile);
  FormActivate();
  // Only in this window: closing it asks before the import is given up.
  MarkUnsaved();
  Unstored = true;
  NotifyMainForm();
  RepaintPage();
  return true;
}

bool TFenceDiagramForm::LoadCrossSectionFile(plat::TMemIniFile& ini, const QString& fileName, QWidget* owner) {
  QString error;
  if (exchange::LoadSectionFile(ini, fileName, error)) return true;
  ShowExchangeError(CannotRead(fileName, error), owner);
  return false;
}

bool TFenceDiagramForm::ImportCrossSectionFile(const QString& fileName) {
  plat::TMemIniFile ini;
  return LoadCrossSectionFile(ini, fileName, this) && ImportCrossSectionFile(ini, fileName);
}

bool TFenceDiagramForm::ImportCrossSectionFile(plat::TMemIniFile& loaded, const QString& fileName) {
  CrossSection& d = Doc();
  if (!d.Project.CordwaneDB) return false;
  Loading = true;
  QString error;
  if (!exchange::ReadSectionFile(loaded, d, error)) {
    ShowExchangeError(CannotRead(fileName, error), this);
    return false;
  }
  EditMode = 1;
  try {
    // The file names its template; a template this installation lacks may
    // be replaced by one the user chooses.
    if (!d.CheckTemplate()) return false;
    OpenTemplate(*d.Project.CordwaneDB, d.DataOptions.Template, d.Template, false);
  } catch (const std::exception& e) {
    ShowExchangeError(QString::fromUtf8(e.what()), this);
    return false;
  }
  if (!UsablePage(d.Template.Page)) d.Template.Page = SPage{};
  View.SyncSites();
  Loading = false;
  RepaintPage();
  CreateStrataList();
  EditLine().clear();
  FormActivate();
  SetEditMode(1);
  // Only in this window: closing it asks before the import is given up.
  MarkUnsaved();
  Unstored = true;
  NotifyMainForm();
  SetWorldExtents();
  return true;
}

void TFenceDiagramForm::RenameSection(const QString& name) {
  if (EditMode != 1) return;
  Doc().DataOptions.NameID = name;
  setWindowTitle(QStringLiteral("Sec: ") + name);
  NotifyMainForm();
}
