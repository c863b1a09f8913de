/*
 * Drives the main window from tests by registering a handler per dialog class in the Env's `forms`
 * map and then triggering the window's own actions. A handler casts the dialog to its real form,
 * fills its controls and calls its button code, so it has to be in the map before the action that
 * shows the dialog. Handlers stay there until replaced or removed. The database helpers each open
 * their own connection to a path, apart from the window's. The remaining helpers size an editor
 * window, repaint its page and read back or export the resulting picture.
 */
#include "EditorTestSupport.h"
#include "ParagraphLines.h"
#include "PictureReplay.h"

#include "Units.h"
#include "shell/CrossSecName.h"
#include "shell/OpenXSecForm.h"
#include "shell/PasswordForm.h"
#include "shell/SelectBoreholesForm.h"
#include "shell/SelectTemplateForm.h"
#include "strataform/StrataForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTableWidget>
#include <cmath>

namespace editortest {

namespace {
// Matches the whole item text, case included. When nothing matches, the list keeps the row it had,
// and the caller still presses OK.
void Choose(QListWidget* list, const QString& name) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == name) {
      list->setCurrentRow(i);
      list->item(i)->setSelected(true);
    }
}
} // namespace

TFenceDiagramForm* Env::OpenSection(const QString& name) {
  forms["shell::TOpenXSecForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TOpenXSecForm&>(d);
    Choose(form.XSecList, name);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  window->Action(QStringLiteral("OpenXSec"))->trigger();
  // The handler has run inside the trigger by now. The result is whichever child window is active,
  // or null if that is not a fence diagram form.
  return Active();
}

// Only registers the answer; the dialog appears when the caller triggers a command that shows it.
void Env::TakeFirstProjectStratum() {
  forms["TStrataForm"] = [](QDialog& d) {
    auto& f = static_cast<TStrataForm&>(d);
    f.ProjectDBGrid->setCurrentCell(0, 0);
    // Setting the current cell from code emits no click signal, so the click handler is called
    // directly.
    f.ProjectDBGridClick();
    f.OKBtn2Click();
    return int(plat::mrNone);
  };
}

TFenceDiagramForm* Env::OpenTemplate(const QString& name, const QString& password) {
  forms["shell::TSelectTemplateForm"] = [name](QDialog& d) {
    auto& form = static_cast<shell::TSelectTemplateForm&>(d);
    Choose(form.TemplateList, name);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  // Registered even without a password, and used only if the password dialog comes up.
  forms["TPasswordForm"] = [password](QDialog& d) {
    auto& form = static_cast<TPasswordForm&>(d);
    form.PasswordEdit->setText(password);
    form.LoginClick();
    return int(plat::mrNone);
  };
  window->Action(QStringLiteral("OpenTemplate"))->trigger();
  return Active();
}

QVariant Scalar(const QString& dbPath, const QString& sql, const QVariantMap& params) {
  plat::Database db;
  db.Open(dbPath);
  plat::Query q(&db, sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  q.Open();
  q.First();
  // An invalid QVariant tells "no row" to the caller.
  return q.Eof() ? QVariant() : q.Value(0);
}

QStringList Rows(const QString& dbPath, const QString& sql, const QVariantMap& params, RowCells cells) {
  plat::Database db;
  db.Open(dbPath);
  plat::Query q(&db, sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  q.Open();
  const QStringList names = q.FieldNames();
  QStringList rows;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList row;
    for (int i = 0; i < q.FieldCount(); ++i) {
      const QVariant v = q.Value(i);
      // Seventeen significant digits tell any two doubles apart: 0.1 is written as
      // 0.10000000000000001.
      const QString text = cells.exactReals && v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                              : v.toString();
      row << (cells.named ? names.value(i) + QLatin1Char('=') + text : text);
    }
    rows << row.join(QLatin1Char('|'));
  }
  return rows;
}

void Execute(const QString& dbPath, const char* sql, const QVariantMap& params) {
  plat::Database db;
  db.Open(dbPath);
  db.Execute(sql, params);
}

void WriteScreenPagePdf(TFenceDiagramForm& form, const QString& pdf) {
  const SPage page = form.Doc().Template.Page;
  const double inchesX = ConvertLength(page.Width, page.Units, 1);
  const double inchesY = ConvertLength(page.Height, page.Units, 1);
  const TRect pr = page.PageRect;
  // A picture replayed on a device of another resolution is scaled to it:
  // the writer takes the picture's, and the painter maps the page's
  // pixels onto the sheet.
  const QPicture& picture = form.View.Picture;
  const int dpi = picture.logicalDpiX();
  QPdfWriter writer(pdf);
  // Size, margins and resolution are set before the painter starts, because it begins the first
  // page with them.
  writer.setPageSize(QPageSize(QSizeF(inchesX, inchesY), QPageSize::Inch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setResolution(dpi);
  QPainter painter(&writer);
  // The translation below acts on a point first, then this scale. With 96 dpi, a sheet 11 inches
  // wide and a PageRect 528 pixels wide, the factor is 96 * 11 / 528 = 2, so the rect's left edge
  // lands on 0 and its right edge on 1056, the sheet's full width.
  painter.scale(dpi * inchesX / pr.Width(), dpi * inchesY / pr.Height());
  painter.translate(-pr.Left, -pr.Top);
  painter.drawPicture(0, 0, picture);
}

const WindowCase kSmallWindow{"a small window", [](QMdiSubWindow& w) {
                                 w.showNormal();
                                 // Resized after showNormal, since leaving the maximised state
                                 // restores the earlier geometry.
                                 w.resize(560, 330);
                               }};
// Shown normally, an editor window has the size the main window gives it.
const WindowCase kDefaultWindow{"a window of its own of the default size", [](QMdiSubWindow& w) { w.showNormal(); }};
const WindowCase kMaximisedWindow{"a maximised window", [](QMdiSubWindow& w) {
                                     // The main window grows first, as a maximised child fills
                                     // only the area it offers.
                                     w.mdiArea()->window()->resize(1920, 1200);
                                     w.showMaximized();
                                   }};

void Arrange(Env& env, TFenceDiagramForm& form, const WindowCase& window) {
  QMdiSubWindow& frame = *Frame(&form);
  window.arrange(frame);
  frame.mdiArea()->setActiveSubWindow(&frame);
  // Delivers pending resize and layout events, so that the repaint below works with the new size.
  QCoreApplication::processEvents();
  env.window->UpdateMenusAndToolbars();
  form.RepaintPage();
}

bool LowestWholeOnScreen(TFenceDiagramForm& form, SParaText& para) {
  return cwtest::LowestWhole(para, [&form](const SParaText& p) {
    // Each trial replaces all of the section's paragraphs, and the last one tried stays in the
    // document afterwards.
    form.Doc().Paragraphs = {p};
    form.RepaintPage();
    const TRect r = form.View.Geo.FromPageToPixRect(cwtest::BoxOf(p));
    return cwtest::ParagraphLineInk(cwtest::Replay(form.View.Picture),
                                    QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
  });
}

// Registers answers only. The texts are captured by value because the handlers run after this
// function has returned.
void AnswerNewSectionDialogs(Env& env, const QString& name, const QString& uncheck) {
  env.forms["TCrossSecName"] = [name](QDialog& d) {
    auto& form = static_cast<TCrossSecName&>(d);
    form.NameEdit->setText(name);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
  env.forms["shell::TSelectTemplateForm"] = [](QDialog& d) {
    auto& form = static_cast<shell::TSelectTemplateForm&>(d);
    for (int i = 0; i < form.TemplateList->count(); ++i)
      if (form.TemplateList->item(i)->text() == QLatin1String("Default")) form.TemplateList->setCurrentRow(i);
    form.OkBtnClick();
    return int(plat::mrNone);
  };
  env.forms["shell::TSelectBoreholesForm"] = [uncheck](QDialog& d) {
    auto& form = static_cast<shell::TSelectBoreholesForm&>(d);
    // An `uncheck` that matches no borehole leaves the proposed checks as they are.
    for (int i = 0; i < form.BoreHoleBox->count(); ++i)
      if (form.BoreHoleBox->item(i)->text() == uncheck) form.BoreHoleBox->item(i)->setCheckState(Qt::Unchecked);
    form.OKBtnClick();
    return int(plat::mrNone);
  };
}

} // namespace editortest
