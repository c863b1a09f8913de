#pragma once
// "Enter Template Name": the name under which the open template is saved as
// a new template. Shows the names already in use (read from the program
// database on every activation) and refuses an empty or a used name.
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace plat {
class Database;
}

class TTemplateNameForm : public QDialog {
  Q_OBJECT
public:
  // The names are read from the table TemplateFence of programDb.
  explicit TTemplateNameForm(plat::Database* programDb, QWidget* owner = nullptr);

  QLabel* Label2;
  QListWidget* TemplateList;
  QLabel* Label1;
  QLineEdit* NameEdit;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void OkBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database* programDb_;
};

// The template save-as command's question: the new name after OK, nothing
// after Cancel.
std::optional<QString> AskTemplateName(plat::Database& programDb, QWidget* owner = nullptr);
