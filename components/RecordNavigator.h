#pragma once
// The row of buttons with which the dialogs that edit a list one record at a
// time step through it: first, previous, next and last, then insert and
// delete, each with its hint (or only the four stepping buttons). The dialog
// connects the buttons to its own handlers and steps as RecordStepping.h
// tells.
#include <QString>
#include <QWidget>
#include <array>

class QAbstractButton;

class TRecordNavigator : public QWidget {
  Q_OBJECT
public:
  // What the buttons show: the texts "|<", "<", ">", ">|", "+" and "-"; the
  // style's standard icons (skip and seek back and forward, new, bin); or
  // arrows up, left, right and down (tool buttons only, stepping only).
  enum class Face { Texts, Icons, Arrows };

  struct Options {
    // The hints in button order: first, previous, next, last, insert,
    // delete. An empty hint sets none.
    std::array<QString, 6> Hints;
    // Only first, previous, next and last; InsertBtn and DeleteBtn stay null.
    bool StepOnly = false;
    Face Faces = Face::Texts;
    // Tool buttons (flat when Flat) or push buttons.
    bool ToolButtons = false;
    bool Flat = false;
    // Buttons that do not take the keyboard focus, so that the grid keeps it.
    bool NoFocus = false;
    // The buttons in a row at their own size with the style's spacing, for
    // dialogs that lay out their controls; otherwise at fixed places:
    bool RowLayout = false;
    // button width (all are 25 high), the distance from one button to the
    // next, and the extra space before insert.
    int ButtonWidth = 30;
    int Spacing = 32;
    int GroupGap = 8;
  };

  explicit TRecordNavigator(const Options& options, QWidget* parent = nullptr);

  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn = nullptr;
  QAbstractButton* DeleteBtn = nullptr;
};
