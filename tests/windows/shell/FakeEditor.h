#pragma once
// An editor window stand-in: the class name the main window looks for, and
// a record of the commands it was given.
#include "shell/FenceDiagramCommands.h"

#include <QCloseEvent>
#include <QStringList>
#include <QWidget>

class TFenceDiagramForm : public QWidget, public IFenceDiagramCommands {
  Q_OBJECT
public:
  explicit TFenceDiagramForm(int kind, bool saved = true, QWidget* parent = nullptr)
      : QWidget(parent), kind_(kind), saved_(saved) {}
  QStringList calls;
  QStringList* mirror = nullptr; // receives the calls as well, outliving the window
  QObject* lastSender = nullptr;
  bool saveWorks = true;          // Save marks the document saved
  bool keepOnClose = false;       // a close is refused (unsaved work kept)

  int DocumentKind() const override { return kind_; }
  bool IsSaved() const override { return saved_; }
#define CW_FAKE_OP(name)                                                                                               \
  void name(QObject* sender) override {                                                                                \
    Log(QStringLiteral(#name));                                                                                        \
    lastSender = sender;                                                                                               \
  }
  CW_FAKE_OP(ZoomInBtnClick)
  CW_FAKE_OP(ZoomOutBtnClick)
  CW_FAKE_OP(UndoLastChange)
  CW_FAKE_OP(SaveAsXSecClick)
  CW_FAKE_OP(SaveAsTemplateClick)
  CW_FAKE_OP(ParagraphBtnClick)
  CW_FAKE_OP(BitmapBtnClick)
  CW_FAKE_OP(LineBtnClick)
  CW_FAKE_OP(RectBtnClick)
  CW_FAKE_OP(PolylineBtnClick)
  CW_FAKE_OP(WaterLevelBtnClick)
  CW_FAKE_OP(AddBtnClick)
  CW_FAKE_OP(EditBtnClick)
  CW_FAKE_OP(DeleteBtnClick)
  CW_FAKE_OP(TopAddPtsClick)
  CW_FAKE_OP(BottomAddPtsClick)
  CW_FAKE_OP(TopDeleteClick)
  CW_FAKE_OP(BottomDeleteClick)
  CW_FAKE_OP(TopEditClick)
  CW_FAKE_OP(BottomEditClick)
  CW_FAKE_OP(TopAddSegClick)
  CW_FAKE_OP(BottomAddSegClick)
  CW_FAKE_OP(TopSelectClick)
  CW_FAKE_OP(BottomSelectClick)
  CW_FAKE_OP(DoneEditPopupClick)
  CW_FAKE_OP(CancelEditPopupClick)
  CW_FAKE_OP(PreviousMenuItemClick)
  CW_FAKE_OP(StrataNamesChange)
#undef CW_FAKE_OP
  void ZoomClick(QObject* sender, int tag) override {
    Log(QStringLiteral("ZoomClick %1").arg(tag));
    lastSender = sender;
  }
  void ChangeTemplate(const QString& name) override { Log(QStringLiteral("ChangeTemplate ") + name); }
  void SaveXSecClick(QObject* sender) override { Save(QStringLiteral("SaveXSecClick"), sender); }
  void SaveTemplateClick(QObject* sender) override { Save(QStringLiteral("SaveTemplateClick"), sender); }

protected:
  void closeEvent(QCloseEvent* event) override {
    if (keepOnClose)
      event->ignore();
    else
      event->accept();
  }

private:
  void Save(const QString& call, QObject* sender) {
    Log(call);
    lastSender = sender;
    if (saveWorks) saved_ = true;
  }
  void Log(const QString& call) {
    calls << call;
    if (mirror) *mirror << call;
  }
  int kind_;
  bool saved_;
};

// Another child class the rules tell apart by name (in a namespace of its
// own, beside the program's real symbol-library window).
namespace fake {
class TLibraryForm : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;
};
} // namespace fake
