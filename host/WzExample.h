#pragma once

class QString;

/// The least that an application does to get a picture, as the README shows it. Needs a QApplication.
/// False when the file could not be written.
bool wzWriteExamplePicture(const QString& fileName);
