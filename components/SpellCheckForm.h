#pragma once
// The spell check of the rich-text forms (a stratum's description, a
// paragraph text): walks the words of a rich text document from the start,
// shows each word the dictionary does not know with up to ten suggestions,
// and changes, ignores or remembers it as the user says. Words the user adds go to the user dictionary "CUSTOM.DIC"
// in the program's data folder.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextDocument;

// One unknown word: the form shows it and its suggestions; the caller reads
// the user's choice after plat::ShowModal.
class TSpellCheckForm : public QDialog {
  Q_OBJECT
public:
  enum Action { Ignore, IgnoreAll, Change, ChangeAll, Add, Stop };

  explicit TSpellCheckForm(QWidget* owner = nullptr);
  void SetWord(const QString& word, const QStringList& suggestions);

  QLabel* WordLabel;        // "Not in Dictionary:"
  QLineEdit* ChangeTo;      // the replacement, editable
  QListWidget* Suggestions;
  QPushButton* IgnoreBtn;
  QPushButton* IgnoreAllBtn;
  QPushButton* ChangeBtn;
  QPushButton* ChangeAllBtn;
  QPushButton* AddBtn;
  QPushButton* CancelBtn;

  Action Chosen = Stop;

private:
  void Choose(Action action);
};

// Checks the document in place with the dictionary of the setting
// ("English", "British.dct" ...). Returns true when the check ran to its
// end (the message "The spelling check is complete." was shown), false when
// the user stopped it or no dictionary could be opened (which is reported).
bool SpellCheckDocument(QTextDocument& document, const QString& dictionarySetting, QWidget* parent = nullptr);
