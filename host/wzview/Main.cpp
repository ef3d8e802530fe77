#include "host/WzPicturePlatform.h"
#include "host/viewer/WzViewer.h"

#include <QApplication>
#include <QLoggingCategory>

#include <iostream>

int main(int argc, char* argv[])
{
    // Qt aborts without a display, though a file can be written, or a bad argument reported, without one.
    if (QString problem; !wzChoosePicturePlatform(problem))
    {
        std::cerr << "wzview: " << problem.toStdString() << '\n';
        return 1;
    }

    // The library's debug lines mean nothing to a user; QT_LOGGING_RULES brings them back.
    QLoggingCategory::setFilterRules("default.debug=false");

    const QApplication application(argc, argv);
    return wzRunViewer(QApplication::arguments().mid(1), std::cout, std::cerr);
}
