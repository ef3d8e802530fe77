#pragma once

#include <QString>

/// Qt ends the process when the platform that it starts on finds no display. A program that only makes pictures calls
/// this before it makes its QApplication. Unless QT_QPA_PLATFORM names a platform already, it lets Qt fall back on its
/// off-screen platform, on which the painter draws every picture and OpenGL draws none, where there is no display or
/// the one named cannot be reached. It answers false, and says why in `problem`, when the platform that was named
/// needs a display that there is not.
///
///     if (QString problem; !wzChoosePicturePlatform(problem))
///     {
///         std::cerr << problem.toStdString() << '\n';
///         return 1;
///     }
///     QApplication application(argc, argv);
bool wzChoosePicturePlatform(QString& problem);
