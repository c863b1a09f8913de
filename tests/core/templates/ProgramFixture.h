#pragma once
// Fixture program databases for the template tests, made by the schema module
// that makes the shipped program database.
#include <QString>

namespace programfixture {

// Creates a program database at `path` (template tables, the template
// "Default", the master strata). A legacy database lacks the TemplateFence
// columns that later versions added (the cross-section label settings, the
// slot fonts and text placement, the password).
void CreateProgramDatabase(const QString& path, bool legacy = false);

// Number of TemplateFence columns that a legacy database lacks.
constexpr int kLaterFenceColumns = 35;

} // namespace programfixture
