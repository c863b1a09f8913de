#pragma once
// The About box: product name, program version, and the versions of the
// other deliverables that stand beside the program.
#include "HelpContexts.h"
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTextEdit;

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  // programFolder: where the component files are looked for.
  explicit TAboutBox(const QString& programFolder, QWidget* parent = nullptr);

  // The component files, in the order the box lists them.
  static const QStringList& ComponentFiles();
  // "<file name>: <version>" of a shared object of ours, read from its
  // exported version; empty when the file cannot be loaded or carries no
  // version.
  static QString GetFileVersionString(const QString& filePath);

  // The lines the memo shows.
  QStringList MemoLines() const;
  QLabel* VersionLabel() const { return version_; }

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::AboutBox;

protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void FormActivate();
  QString programFolder_;
  QLabel* version_ = nullptr;
  QTextEdit* memo_ = nullptr;
  bool filled_ = false;
};

extern TAboutBox* AboutBox;
