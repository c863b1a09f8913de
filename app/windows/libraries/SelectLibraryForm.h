#pragma once
// A list of library names to choose from: one name to open, or several to
// delete. The caption and the selection mode are set by the command.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class TSelectLibraryForm : public QDialog {
  Q_OBJECT
public:
  TSelectLibraryForm(const QString& caption, bool multiple, const QStringList& names, QWidget* owner = nullptr);
  QListWidget* NameList;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  // The chosen names, in list order.
  QStringList Chosen() const;
};
