#pragma once
#include "RadioGroup.h"
#include "EditPenDialog.h" // ShowPen, EditPen
#include "StringGrid.h"
#include "Units.h" // HundredthsText, TextToHundredths
// Pieces the page-object dialogs share: the string grid (StringGrid.h), the
// pen helpers (EditPenDialog.h), and the conversions of page positions
// (hundredths of a page unit) to and from the texts the dialogs show.
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QPushButton;
class QWidget;
class TEditPenDialog;
class TPenPreview;
class TShape;
struct TVornPen;

// A general number text of a value (NumberText).
QString GeneralText(double value);

// A push button of the page-object dialogs: object name, caption, hint (none
// when empty), place and width, 25 high, never the default by focus.
QPushButton* FormButton(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y,
                        int w = 75);

// Lets the user choose the colour of a colour sample.
void ChooseShapeColor(TShape& shape, QWidget* owner);
