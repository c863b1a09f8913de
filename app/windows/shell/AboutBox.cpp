/*
 * Shows the product name and program version, and a memo with the versions of the component files
 * found in the program folder. The constructor only builds the widgets; the version label and memo
 * stay empty until the first showEvent calls FormActivate. That goes through ComponentFiles, asks
 * GetFileVersionString for a line on each file present, and appends the lines that are not empty.
 */
#include "AboutBox.h"

#include "MainForm.h"
#include "Modules.h"
#include "ShellOpen.h"
#include "SplashForm.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TAboutBox* AboutBox = nullptr;

namespace {
QLabel* NameLabel(const QString& text, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f(QStringLiteral("Times New Roman"), 28, QFont::Bold);
  f.setItalic(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}
} // namespace

TAboutBox::TAboutBox(const QString& programFolder, QWidget* parent) : QDialog(parent), programFolder_(programFolder) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* row = new QHBoxLayout(this);
  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setScaledContents(true);
  image->setPixmap(TSplashForm::SplashPicture(QSize(200, 240)));
  image->setFixedSize(200, 240);
  row->addWidget(image);

  auto* right = new QVBoxLayout;
  row->addLayout(right);
  // The name is two labels with no spacing between them, so its two colours read as one word; the
  // stretches on both sides keep it centred.
  auto* name = new QHBoxLayout;
  name->setSpacing(0);
  name->addStretch();
  name->addWidget(NameLabel(QStringLiteral("Cord"), QColor(0, 0, 0x80), this));
  name->addWidget(NameLabel(QStringLiteral("wane"), QColor(0xFF, 0, 0), this));
  name->addStretch();
  right->addLayout(name);
  version_ = new QLabel(this);
  version_->setObjectName(QStringLiteral("VersionLabel"));
  version_->setAlignment(Qt::AlignCenter);
  QFont vf(QStringLiteral("Arial"), 12, QFont::Bold);
  version_->setFont(vf);
  QPalette vp = version_->palette();
  vp.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  version_->setPalette(vp);
  right->addWidget(version_);
  memo_ = new QTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo"));
  memo_->setReadOnly(true);
  memo_->setFrameShape(QFrame::NoFrame);
  QPalette mp = memo_->palette();
  // The memo takes the window's colour as its background, so with no frame it looks like plain
  // text on the dialog.
  mp.setColor(QPalette::Base, palette().color(QPalette::Window));
  memo_->setPalette(mp);
  QFont mf = memo_->font();
  mf.setPointSize(8);
  memo_->setFont(mf);
  right->addWidget(memo_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cont = new QPushButton(QStringLiteral("Continue"), this);
  cont->setObjectName(QStringLiteral("ContinueBtn"));
  cont->setToolTip(QStringLiteral("Press to exit form"));
  cont->setDefault(true);
  // Both buttons close the box; they differ only in the result, accepted here and rejected for the
  // other.
  connect(cont, &QPushButton::clicked, this, &QDialog::accept);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("CancelBtn"));
  close->setToolTip(QStringLiteral("Press to exit form"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cont);
  buttons->addWidget(close);
  right->addLayout(buttons);
  resize(520, 280);
}

// The list is built once, on the first call. The names are bare file names, which FormActivate
// joins to the program folder.
const QStringList& TAboutBox::ComponentFiles() {
  static const QStringList files = {QStringLiteral("Savekeep.so"), QStringLiteral("Suplink.so"),
                                    QStringLiteral("Mapwerk.so"), QStringLiteral("librender.so"),
                                    QStringLiteral("Cordwane3D.so")};
  return files;
}

// Loads the module, calls its exported version function and releases the module again. A version
// of " 1.4 " from librender.so gives "librender.so: 1.4"; a blank one gives an empty string, as a
// missing function does.
QString TAboutBox::GetFileVersionString(const QString& filePath) {
  plat::HMODULE module = plat::LoadModule(filePath);
  if (!module) return QString();
  QString text;
  using VersionFn = const char*();
  if (VersionFn* version = plat::FindFunction<VersionFn>(module, "cwModuleVersion")) {
    // The returned characters may belong to the module, so they are copied into a QString before
    // FreeModule is called.
    const QString v = QString::fromLatin1(version()).trimmed();
    if (!v.isEmpty()) text = QFileInfo(filePath).fileName() + QStringLiteral(": ") + v;
  }
  plat::FreeModule(module);
  return text;
}

QStringList TAboutBox::MemoLines() const {
  // Skipping empty parts makes an empty memo return no lines rather than one blank line.
  QStringList lines = memo_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return lines;
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TAboutBox::FormActivate() {
  // A dialog can be shown more than once; without this flag every showing would append the
  // component lines again.
  if (filled_) return;
  filled_ = true;
  const QDir folder(programFolder_);
  for (const QString& file : ComponentFiles()) {
    const QString path = folder.filePath(file);
    // A component that is absent is left out without a message, and no attempt is made to load it.
    if (!QFileInfo(path).isFile()) continue;
    const QString line = GetFileVersionString(path);
    if (line.isEmpty()) continue;
    memo_->append(line);
    // Alignment belongs to the paragraph, not to the whole box, so it is set after the line has
    // been appended.
    memo_->setAlignment(Qt::AlignCenter);
  }
  version_->setText(QStringLiteral("Version 2.02"));
  setWindowTitle(QStringLiteral("Cordwane"));
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // F1 is used up here; every other key goes to QDialog, which needs them for Escape and Enter.
  if (event->key() == Qt::Key_F1) {
    shell::HtmlHelp(HelpFilePath, shell::HH_HELP_CONTEXT, int(HelpContext));
    return;
  }
  QDialog::keyPressEvent(event);
}
