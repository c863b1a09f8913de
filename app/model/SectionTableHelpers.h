#pragma once
// Small helpers the section document's table readers and writers share.
#include "Database.h"
#include "Dialogs.h"
#include "VornPen.h"

#include <QString>
#include <exception>

namespace sectiontables {

// "<prefix><class name><message>", the text of a failed table step.
inline QString ErrorText(const QString& prefix, const std::exception& e) {
  if (const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return prefix + plat::EDatabaseError::ClassName() + db->Message();
  return prefix + QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

inline void ShowError(const QString& text) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
}

inline void ShowWarning(const QString& text) {
  plat::MessageBox(text, QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
}

// A pen from three columns (<prefix>Color, <prefix>Style, <prefix>Width).
inline TVornPen ReadPen(const plat::Query& q, const QString& prefix) {
  TVornPen pen;
  pen.Color = q.AsInteger(prefix + QStringLiteral("Color"));
  pen.Style = std::uint8_t(q.AsInteger(prefix + QStringLiteral("Style")));
  pen.Width = q.AsInteger(prefix + QStringLiteral("Width"));
  return pen;
}

} // namespace sectiontables
