#include "host/viewer/WzViewer.h"

#include <QApplication>
#include <QLoggingCategory>

#include <iostream>

int main(int argc, char* argv[])
{
    // Qt aborts without a display, though a file can be written, or a bad argument reported, without one.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // The library's debug lines mean nothing to a user; QT_LOGGING_RULES brings them back.
    QLoggingCategory::setFilterRules("default.debug=false");

    const QApplication application(argc, argv);
    return wzRunViewer(QApplication::arguments().mid(1), std::cout, std::cerr);
}
