#pragma once

#include <QStringList>

#include <iosfwd>

/// All that wzview does, given the arguments after its name. It needs a QApplication, and no running host session.
/// Answers the exit code; a failure is one line on `errors`, and leaves no partial file.
int wzRunViewer(const QStringList& arguments, std::ostream& out, std::ostream& errors);
