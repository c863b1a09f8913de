// The editor window's templates: a new template from the base template, a
// section switched to another template, and the template's title-bar,
// legend and page dialogs and the section's header lines.
#include "editor/FenceDiagramForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "HeaderFooterForm.h"
#include "templates/LegendTemForm.h"
#include "templates/NewTemplateLayout.h"
#include "templates/PageSetupForm.h"
#include "templates/TemplateHeaderForm.h"
#include "templates/TemplateStore.h"

#include <algorithm>
#include <optional>

namespace {

const QString kBaseTemplate = QStringLiteral("Default");

bool HasTemplateRow(plat::Database& db, const QString& name) {
  plat::Query q(&db, QStringLiteral("SELECT COUNT(*) FROM TemplateFence WHERE Name = :Param"));
  q.SetParam(QStringLiteral("Param"), name);
  q.Open();
  return q.AsInteger(0) != 0;
}

// The names of a template's legend strata in legend order: what the
// template stores of them (their looks come from the program database).
QStringList LegendNames(const std::vector<StrataStruct>& strata) {
  std::vector<const StrataStruct*> listed;
  for (const StrataStruct& s : strata)
    if (s.IndexForLegend != -1) listed.push_back(&s);
  std::stable_sort(listed.begin(), listed.end(),
                   [](const StrataStruct* a, const StrataStruct* b) { return a->IndexForLegend < b->IndexForLegend; });
  QStringList names;
  for (const StrataStruct* s : listed) names << s->StrataName;
  return names;
}

void ShowError(const std::exception& e, QWidget* owner) {
  plat::MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
}

} // namespace

// ---------------------------------------------------------------------------
// New template and template switch

void TFenceDiagramForm::RepairTemplateLengthUnit() {
  std::uint8_t& unit = Doc().Template.Fence.FXSecUnits;
  if (unit == 2 || unit == 3) return;
  const QString name = Doc().Template.Name.isEmpty() ? kBaseTemplate : Doc().Template.Name;
  plat::MessageBox(QStringLiteral("The template \"%1\" names no section length unit (metres or feet); metres are "
                                  "used.")
                       .arg(name),
                   QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING, this);
  unit = 2;
}

bool TFenceDiagramForm::CreateNewTemplate(int layout, const SPage& page) {
  Loading = true;
  CrossSection& d = Doc();
  if (!d.Project.CordwaneDB) return false;
  plat::Database& db = *d.Project.CordwaneDB;
  bool baseFound = false;
  try {
    baseFound = HasTemplateRow(db, kBaseTemplate);
    if (!baseFound)
      plat::MessageBox(QStringLiteral("The program database holds no base template \"Default\"; the new template "
                                      "starts from empty blocks."),
                       QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING, this);
    OpenTemplate(db, kBaseTemplate, d.Template, true);
    d.Strata = ReadTemplateLegendStrata(db, kBaseTemplate);
  } catch (const std::exception& e) {
    ShowError(e, this);
    return false;
  }
  d.DataOptions.Template = kBaseTemplate;
  if (d.Template.ScaleBar.Length == 0.0) d.Template.ScaleBar.Length = 25.0;
  // Empty blocks measure the section in metres; a damaged unit is said.
  if (!baseFound) d.Template.Fence.FXSecUnits = 2;
  RepairTemplateLengthUnit();
  CopyTemplateScales(d.Template.Fence, d.DataOptions);
  LayOutNewTemplate(d.Template, page, layout);
  d.Boreholes.clear();
  d.SectionPath.clear();
  EditMode = 2;
  View.SyncSites();
  Loading = false;
  SetEditMode(2);
  // Until its first save the window is titled after the template it was
  // read from.
  setWindowTitle(QStringLiteral("Tem: ") + kBaseTemplate);
  // New and never stored: closing asks to save it.
  MarkUnsaved();
  NotifyMainForm();
  RepaintPage();
  return true;
}

void TFenceDiagramForm::ChangeTemplate(const QString& templateName) {
  if (EditMode != 1 || !Doc().Project.CordwaneDB || templateName.isEmpty()) return;
  // Read into a copy: a template that cannot be read leaves the section's as it was.
  STemplate chosen = Doc().Template;
  try {
    OpenTemplate(*Doc().Project.CordwaneDB, templateName, chosen, false);
  } catch (const std::exception& e) {
    ShowError(e, this);
    return;
  }
  SaveUndoState();
  Doc().Template = std::move(chosen);
  Doc().DataOptions.Template = templateName;
  DropUnchangedUndoStep();
  RepaintPage();
  SetWorldExtents();
}

// ---------------------------------------------------------------------------
// Dialogs

bool TFenceDiagramForm::RunTitleBarDialog(STitle& title, std::vector<STitleHeaders>& headers) {
  return EditTemplateTitleBar(title, headers, this);
}

bool TFenceDiagramForm::RunHeaderLinesDialog(std::vector<SFenceHeader>& headers) {
  return EditSectionHeaderLines(headers, this);
}

void TFenceDiagramForm::LegendTemBtnClick(QObject*) {
  if (EditMode != 2) return;
  SLegend legend = Doc().Template.Legend;
  std::vector<StrataStruct> legendStrata = Doc().Strata;
  if (!EditTemplateLegend(legend, legendStrata, Doc().Project.CordwaneDB, this)) return;
  // OK without a change is no change: no undo step, nothing to save.
  if (legend == Doc().Template.Legend && LegendNames(legendStrata) == LegendNames(Doc().Strata)) return;
  // The legend strata are the window's strata list in template mode; they
  // change after the snapshot, so that undo brings them back too.
  SaveUndoState();
  Doc().Template.Legend = legend;
  Doc().Strata = std::move(legendStrata);
  RepaintPage();
}

void TFenceDiagramForm::PageLayoutItemClick(QObject*) {
  if (EditMode != 2) return;
  const std::optional<SPage> page = EditPageLayout(Doc().Template.Page, this);
  if (!page) return;
  SaveUndoState();
  // Only the paper changes: blocks and page objects keep their numbers.
  const TRect laidOut = Doc().Template.Page.PageRect;
  Doc().Template.Page = *page;
  Doc().Template.Page.PageRect = laidOut;
  DropUnchangedUndoStep();
  RepaintPage();
}
