#pragma once
// Working modal forms in tests: every form that plat::ShowModal opens is
// answered by the script registered under its object name; the result is
// whatever the script's clicks made of it.
#include "Dialogs.h"
#include "FontDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

namespace coldlg {

using Script = std::function<void(QDialog&)>;

// Records the names of the forms opened, in order.
struct Driver {
  std::map<QString, Script> scripts;
  std::vector<QString> opened;

  plat::ModalAnswerer Answerer() {
    return [this](QDialog& d) -> int {
      opened.push_back(d.objectName());
      auto it = scripts.find(d.objectName());
      EXPECT_NE(it, scripts.end()) << "unexpected form " << d.objectName().toStdString();
      if (it != scripts.end()) it->second(d);
      return plat::mrNone;
    };
  }
};

template <typename T> T* child(QObject& parent, const char* name) {
  T* c = parent.findChild<T*>(QLatin1String(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

inline void click(QObject& parent, const char* name) {
  if (auto* b = child<QAbstractButton>(parent, name)) b->click();
}

// A font-dialog script choosing a face, size and boldness, and a colour
// from the dialog's colour list when one is given.
inline Script ChooseFont(const QString& family, int points, bool bold, std::optional<TColor> color = std::nullopt) {
  return [=](QDialog& d) {
    auto& dialog = static_cast<plat::TFontDialog&>(d);
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    dialog.SetCurrentFont(f);
    if (color) {
      QComboBox* list = dialog.ColorList();
      const int index = list->findData(QVariant::fromValue(static_cast<quint32>(*color)));
      EXPECT_GE(index, 0) << "colour not in the list";
      list->setCurrentIndex(index);
    }
    dialog.accept();
  };
}

} // namespace coldlg
