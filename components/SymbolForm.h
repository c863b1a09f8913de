#pragma once
// The symbol dialog of the rich-text editors: a table of the characters of a
// font; OK (or a double click) takes the chosen one, which the caller puts at
// the text cursor.
#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

class TSymbolForm : public QDialog {
  Q_OBJECT
public:
  explicit TSymbolForm(const QString& fontFamily, QWidget* owner = nullptr);
  QTableWidget* Symbols;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  // The chosen character; empty when none.
  QString Chosen() const;
  // Chooses a character (as a click on its cell); one outside the table is
  // ignored.
  void Choose(QChar c);
};
