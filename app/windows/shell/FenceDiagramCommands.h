#pragma once
// What the main window asks of an editor window (TFenceDiagramForm): its
// document kind and saved flag, and the commands that the main window's
// menus, toolbars and strata quickbar forward to it. The editor window
// implements this beside its QWidget base; the main window reaches it
// through the active MDI child.
#include <QSize>
#include <QString>
#include <QStringList>

class QMenu;
class QObject;
class QPrinter;

class IFenceDiagramCommands {
public:
  // 0 nothing loaded, 1 cross-section, 2 template.
  virtual int DocumentKind() const = 0;
  // True while there are no unsaved changes.
  virtual bool IsSaved() const = 0;

  // Forwarded toolbar and menu commands (sender: the clicked control).
  virtual void ZoomInBtnClick(QObject* sender) = 0;
  virtual void ZoomOutBtnClick(QObject* sender) = 0;
  virtual void UndoLastChange(QObject* sender) = 0;
  virtual void ZoomClick(QObject* sender, int zoomTag) = 0;
  virtual void SaveXSecClick(QObject* sender) = 0;
  virtual void SaveAsXSecClick(QObject* sender) = 0;
  virtual void SaveTemplateClick(QObject* sender) = 0;
  virtual void SaveAsTemplateClick(QObject* sender) = 0;
  virtual void ParagraphBtnClick(QObject* sender) = 0;
  virtual void BitmapBtnClick(QObject* sender) = 0;
  virtual void LineBtnClick(QObject* sender) = 0;
  virtual void RectBtnClick(QObject* sender) = 0;
  virtual void PolylineBtnClick(QObject* sender) = 0;
  virtual void WaterLevelBtnClick(QObject* sender) = 0;
  virtual void ChangeTemplate(const QString& templateName) = 0;

  // Strata quickbar commands.
  virtual void AddBtnClick(QObject* sender) = 0;
  virtual void EditBtnClick(QObject* sender) = 0;
  virtual void DeleteBtnClick(QObject* sender) = 0;
  virtual void TopAddPtsClick(QObject* sender) = 0;
  virtual void BottomAddPtsClick(QObject* sender) = 0;
  virtual void TopDeleteClick(QObject* sender) = 0;
  virtual void BottomDeleteClick(QObject* sender) = 0;
  virtual void TopEditClick(QObject* sender) = 0;
  virtual void BottomEditClick(QObject* sender) = 0;
  virtual void TopAddSegClick(QObject* sender) = 0;
  virtual void BottomAddSegClick(QObject* sender) = 0;
  virtual void TopSelectClick(QObject* sender) = 0;
  virtual void BottomSelectClick(QObject* sender) = 0;
  virtual void DoneEditPopupClick(QObject* sender) = 0;
  virtual void CancelEditPopupClick(QObject* sender) = 0;
  virtual void PreviousMenuItemClick(QObject* sender) = 0;
  virtual void StrataNamesChange(QObject* sender) = 0;

  // ---- what the main window's own commands need of the open document ----
  // Each has a body that does nothing, so a stand-in need not provide it.
  // The section's name (kind 1) or the template's name (kind 2).
  virtual QString DocumentName() const { return {}; }
  // The name the export dialogs propose for the document's files: its
  // name, or for a template read from an exchange file and not saved yet,
  // the name it came with.
  virtual QString ExportName() const { return DocumentName(); }
  // The name of the template the section (kind 1) is drawn on; empty when
  // it names none.
  virtual QString SectionTemplateName() const { return {}; }
  // The section's borehole numbers, in the section's borehole order.
  virtual QStringList BoreholeNumbers() const { return {}; }
  // Why the logs of the section's boreholes cannot be read again: the
  // project's log database is missing or does not open. Empty when it
  // opens.
  virtual QString LogDatabaseProblem() const { return {}; }
  // Reads the section again from the databases by its name (the logs of
  // its boreholes become current); unsaved changes are given up, so the
  // caller asks first, once it knows the log database opens.
  virtual void RefreshLodrinInformation() {}
  // Prints the page on the printer the main window's print dialog set up.
  virtual void PrintStrata(QPrinter& printer) { (void)printer; }
  // The page's size in pixels for export when none is chosen: 100 pixels
  // per centimetre or per inch of the page.
  virtual QSize DefaultPixelSize() const { return {}; }
  // The page exported as a bitmap file of the given size, as an enhanced
  // metafile of the default size, or as a bitmap on the clipboard. Each
  // reports its outcome itself: "Success" after the export, the reason when
  // there was none; the window shows its page as before either way.
  virtual void ExportToBitmap(const QString& fileName, int width, int height) {
    (void)fileName, (void)width, (void)height;
  }
  virtual void ExportToMetafile(const QString& fileName) { (void)fileName; }
  virtual void ExportToClipboard(int width, int height) { (void)width, (void)height; }
  // Writes the open template (kind 2) or section (kind 1) as an exchange
  // file; false after a failure, which the window has shown.
  virtual bool ExportTemplateFile(const QString& fileName) {
    (void)fileName;
    return false;
  }
  virtual bool ExportCrossSectionFile(const QString& fileName, int flag, int layer) {
    (void)fileName, (void)flag, (void)layer;
    return false;
  }
  // Gives the open template the stored form of a new password and saves the
  // template under its name; false when the save failed (the password then
  // stays as it was).
  virtual bool StoreTemplatePassword(const QString& storedPassword) {
    (void)storedPassword;
    return false;
  }
  // True while a boundary edit is still under way (after "Done" or "Cancel"
  // it may go on: a drawn line that failed its checks, or Cancel taking back
  // the last point of a line being drawn).
  virtual bool BoundaryEditInProgress() const { return false; }
  // The window's own menu of its mode (its "Edit" menu): its entries join
  // the main window's menu bar while the window is the active one. Null:
  // none.
  virtual QMenu* ChildMenu() const { return nullptr; }
  // Whether there is a change to undo.
  virtual bool CanUndo() const { return true; }
  // Gives the section (kind 1) another name in its window only; nothing is
  // stored until it is saved.
  virtual void RenameSection(const QString& name) { (void)name; }

protected:
  ~IFenceDiagramCommands() = default;
};
