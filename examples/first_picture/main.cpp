/*
 * Draws a hatched plate, a circle and a caption off the screen and saves them as first.png,
 * returning 1 if no platform is found or the saving fails.
 */
#include "host/WzEntityBuilders.h"
#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "host/WzPicturePlatform.h"
#include "kernel/WzColor.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace WzBuild;
    // Has to come before QApplication, which loads its platform when constructed.
    if (QString problem; !wzChoosePicturePlatform(problem)) // a display, or off the screen
    {
        std::cerr << "first_picture: " << problem.toStdString() << '\n';
        return 1;
    }
    QApplication application(argc, argv);
    const CWzHostSession session; // starts the library
    CWzHostDocument document;

    document.Add(Hatch(Rectangle({0, 0}, {80, 50}), "ANSI31", 20).Color(kBlue));
    document.Add(Circle({40, 25}, 20).Color(kRed));
    document.Add(Text({0, 55}, 5, "A plate and its bore"));

    const auto device = document.CreateBitmapDevice();
    device->SetBackground(wzColorWord(255, 255, 255));
    // The field of 100 by 75 has the proportions of the 800 by 600 picture, so a unit is 8 pixels
    // both ways.
    device->GetActiveWzView()->setView({40, 30, 1}, {40, 30, 0}, OdGeVector3d::kYAxis, 100, 75);
    device->Update(800, 600, false);
    return device->GetImage()->save("first.png") ? 0 : 1;
}
