/*
 * Checks a document's spelling with Hunspell, one word at a time. SpellCheckDocument opens the
 * dictionary, adds the user's own words to it, and then searches forward with a cursor. For each
 * unknown word it runs a fresh TSpellCheckForm, whose buttons store an Action in Chosen and close
 * it; the loop then acts on that value. Words to ignore or change throughout are remembered for
 * the current call only, while added words are also written to the user dictionary file.
 */
#include "SpellCheckForm.h"

#include "Dialogs.h"
#include "Prefer.h"

#include <hunspell.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kSuggestions = 10;

// Folders a dictionary is looked for in: beside the program, then the
// system's hunspell folders.
QStringList DictionaryFolders() {
  return {QCoreApplication::applicationDirPath(), QStringLiteral("/usr/share/hunspell"),
          QStringLiteral("/usr/share/myspell/dicts"), QStringLiteral("/usr/share/myspell")};
}

QString UserDictionaryPath() { return QDir(prefer::VornDataFolder()).filePath(QStringLiteral("CUSTOM.DIC")); }

// Lets unique_ptr release the handle through Hunspell_destroy on each return path of the check.
struct HunspellDeleter {
  void operator()(Hunhandle* h) const { Hunspell_destroy(h); }
};
using HunspellPtr = std::unique_ptr<Hunhandle, HunspellDeleter>;

// Returns null when the setting maps to no dictionary or no folder has it. The .aff and .dic files
// must be in the same folder, and the first folder holding both wins, so a copy beside the program
// comes before the system's.
HunspellPtr OpenDictionary(const QString& setting) {
  const QString tag = prefer::HunspellDictionary(setting);
  if (tag.isEmpty()) return nullptr;
  for (const QString& folder : DictionaryFolders()) {
    const QString aff = QDir(folder).filePath(tag + QStringLiteral(".aff"));
    const QString dic = QDir(folder).filePath(tag + QStringLiteral(".dic"));
    if (QFileInfo::exists(aff) && QFileInfo::exists(dic))
      return HunspellPtr(Hunspell_create(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData()));
  }
  return nullptr;
}

// Reads one word per line, trimmed, skipping blank lines. A file that cannot be opened, as before
// the first Add, simply gives no words.
QStringList UserWords() {
  QStringList words;
  QFile f(UserDictionaryPath());
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return words;
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString w = in.readLine().trimmed();
    if (!w.isEmpty()) words << w;
  }
  return words;
}

void AddUserWord(const QString& word) {
  // Opening for append creates the file but not its folder, so the folder is made first.
  QDir().mkpath(QFileInfo(UserDictionaryPath()).absolutePath());
  QFile f(UserDictionaryPath());
  if (!f.open(QIODevice::Append | QIODevice::Text)) return;
  // The temporary stream flushes to the file at the end of this statement, while the file is still
  // open.
  QTextStream(&f) << word << '\n';
}

QStringList Suggest(Hunhandle* h, const QByteArray& word) {
  char** list = nullptr;
  const int n = Hunspell_suggest(h, &list, word.constData());
  QStringList out;
  for (int i = 0; i < n && out.size() < kSuggestions; ++i) out << QString::fromUtf8(list[i]);
  // The list is Hunspell's allocation and is freed with its full count n, even when only the first
  // ten entries were copied.
  if (list) Hunspell_free_list(h, &list, n);
  return out;
}

} // namespace

// The window flags give a title bar without a close button. Escape can still close the dialog;
// Chosen then keeps the value Stop that SetWord gave it.
TSpellCheckForm::TSpellCheckForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Spell Check"));
  setModal(true);
  WordLabel = new QLabel(this);
  ChangeTo = new QLineEdit(this);
  Suggestions = new QListWidget(this);
  Suggestions->setMinimumSize(220, 160);
  IgnoreBtn = new QPushButton(QStringLiteral("Ignore"), this);
  IgnoreAllBtn = new QPushButton(QStringLiteral("Ignore All"), this);
  ChangeBtn = new QPushButton(QStringLiteral("Change"), this);
  ChangeAllBtn = new QPushButton(QStringLiteral("Change All"), this);
  AddBtn = new QPushButton(QStringLiteral("Add"), this);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  ChangeBtn->setDefault(true);

  auto* left = new QVBoxLayout;
  left->addWidget(WordLabel);
  left->addWidget(new QLabel(QStringLiteral("Change To:"), this));
  left->addWidget(ChangeTo);
  left->addWidget(new QLabel(QStringLiteral("Suggestions:"), this));
  left->addWidget(Suggestions, 1);
  auto* right = new QVBoxLayout;
  for (QPushButton* b : {IgnoreBtn, IgnoreAllBtn, ChangeBtn, ChangeAllBtn, AddBtn, CancelBtn}) right->addWidget(b);
  right->addStretch();
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 1);
  all->addLayout(right);

  // Picking a suggestion overwrites the replacement text, which the user can still edit before
  // pressing Change.
  connect(Suggestions, &QListWidget::currentTextChanged, ChangeTo, &QLineEdit::setText);
  connect(Suggestions, &QListWidget::itemDoubleClicked, this, [this] { Choose(Change); });
  connect(IgnoreBtn, &QPushButton::clicked, this, [this] { Choose(Ignore); });
  connect(IgnoreAllBtn, &QPushButton::clicked, this, [this] { Choose(IgnoreAll); });
  connect(ChangeBtn, &QPushButton::clicked, this, [this] { Choose(Change); });
  connect(ChangeAllBtn, &QPushButton::clicked, this, [this] { Choose(ChangeAll); });
  connect(AddBtn, &QPushButton::clicked, this, [this] { Choose(Add); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Choose(Stop); });
}

void TSpellCheckForm::SetWord(const QString& word, const QStringList& suggestions) {
  WordLabel->setText(QStringLiteral("Not in Dictionary: ") + word);
  Suggestions->clear();
  Suggestions->addItems(suggestions);
  // Set after the list is refilled, because a change of the current row also writes to ChangeTo.
  // Without suggestions the word itself is offered for editing.
  ChangeTo->setText(suggestions.isEmpty() ? word : suggestions.front());
  if (!suggestions.isEmpty()) Suggestions->setCurrentRow(0);
  Chosen = Stop;
}

// Every action closes the form, so the modal result only tells stopping from the rest; the caller
// reads Chosen.
void TSpellCheckForm::Choose(Action action) {
  Chosen = action;
  plat::SetModalResult(*this, action == Stop ? plat::mrCancel : plat::mrOk);
}

bool SpellCheckDocument(QTextDocument& document, const QString& dictionarySetting, QWidget* parent) {
  HunspellPtr speller = OpenDictionary(dictionarySetting);
  if (!speller) {
    plat::MessageBox(QStringLiteral("The spelling dictionary \"") + prefer::DictionaryFileName(dictionarySetting) +
                         QStringLiteral("\" could not be opened."),
                     QStringLiteral("Error - Spell Check"), plat::MB_OK | plat::MB_ICONERROR, parent);
    return false;
  }
  // These words are added to the open speller only, so they have to be loaded again for each
  // check.
  for (const QString& w : UserWords()) Hunspell_add(speller.get(), w.toUtf8().constData());

  // Both collections compare exactly, so ignoring "Silt" does not ignore "silt".
  QSet<QString> ignored;
  QHash<QString, QString> changeAll;
  // A word starts with a letter and goes on with letters or apostrophes: "don't" is one word,
  // while "B12" yields just "B".
  static const QRegularExpression kWord(QStringLiteral("[\\p{L}][\\p{L}']*"));
  QTextCursor at(&document);
  for (;;) {
    const QTextCursor found = document.find(kWord, at);
    if (found.isNull()) break;
    QTextCursor word = found;
    // The search goes on from the end of this match, whatever is decided about the word.
    at = found;
    at.clearSelection();
    QString text = word.selectedText();
    while (text.endsWith(QLatin1Char('\''))) text.chop(1);
    if (text.isEmpty() || ignored.contains(text)) continue;
    if (changeAll.contains(text)) {
      word.insertText(changeAll.value(text));
      // The cursor now stands behind the inserted text, so a replacement is not itself checked.
      at = word;
      continue;
    }
    if (Hunspell_spell(speller.get(), text.toUtf8().constData())) continue;

    TSpellCheckForm form(parent);
    form.SetWord(text, Suggest(speller.get(), text.toUtf8()));
    plat::ShowModal(form);
    switch (form.Chosen) {
    // Changes made before stopping stay in the document.
    case TSpellCheckForm::Stop: return false;
    case TSpellCheckForm::Ignore: break;
    case TSpellCheckForm::IgnoreAll: ignored.insert(text); break;
    case TSpellCheckForm::Add:
      // The speller accepts later occurrences in this run; the file keeps the word for later
      // checks.
      Hunspell_add(speller.get(), text.toUtf8().constData());
      AddUserWord(text);
      break;
    // Records the replacement for later occurrences, then falls through to change this one.
    case TSpellCheckForm::ChangeAll: changeAll.insert(text, form.ChangeTo->text()); [[fallthrough]];
    case TSpellCheckForm::Change:
      word.insertText(form.ChangeTo->text());
      at = word;
      break;
    }
  }
  plat::MessageBox(QStringLiteral("The spelling check is complete."), QStringLiteral("Spell Check"),
                   plat::MB_OK | plat::MB_ICONINFORMATION, parent);
  return true;
}
