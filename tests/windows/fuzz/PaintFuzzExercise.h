#pragma once
// What the fuzz targets of opening and painting (tools/fuzz section,
// project, lib3, picture) do with one input, and what the tests that replay
// their seeds and former failures do with each file. Every input goes through
// the program's own windows on a fresh copy of prepared databases:
//
// - section: the input is a cross-section exchange file, imported into a new
//   editor window of a fresh project, painted on the screen and printed;
//   the section is then saved in the project and opened again in another
//   window, painted and printed.
// - project: the input is a list of changes to the rows of the sample
//   project's, the program's and the log database's tables (values of
//   every kind a damaged file holds: NULL, empty, not-a-number, infinities,
//   huge and negative numbers, very long texts; rows deleted and doubled);
//   one of the sample sections is then opened, painted and printed.
// - lib3: the input is a symbol-library file found among the shipped ones
//   at the start; every library it added is opened in a sheet window,
//   painted and printed.
// - picture: the input is the picture file that a page object of a small
//   section names; the section is opened, painted and printed.
//
// A crash, an undefined operation or an allocation beyond the fuzzer's
// limit ends the fuzzer's run by itself; what an exercise returns besides
// are the faults it sees: the same message shown twice in one opening or a
// flood of them, and files written outside the project's and the program's
// own folders.
#include <QByteArray>
#include <QStringList>

namespace paintfuzz {

QStringList ExerciseSectionFile(const QByteArray& bytes);
QStringList ExerciseProjectRows(const QByteArray& bytes);
QStringList ExerciseLibraryFile(const QByteArray& bytes);
QStringList ExercisePicture(const QByteArray& bytes);

} // namespace paintfuzz
