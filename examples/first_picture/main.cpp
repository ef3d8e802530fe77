#include "host/WzHostDocument.h"
#include "host/WzHostSession.h"
#include "kernel/WzView.h"
#include "sdk/db/entities/curves/OdDbCircle.h"
#include "sdk/db/entities/curves/OdDbLine.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CWzHostSession session; // starts the library
    CWzHostDocument document;

    const OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setEndPoint({100, 60, 0});
    document.Add(line);

    const OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setCenter({50, 30, 0});
    circle->setRadius(20);
    circle->setColorIndex(1); // red
    document.Add(circle);

    const auto device = document.CreateBitmapDevice();
    device->Update(800, 600, true); // sizes the views
    device->GetActiveWzView()->ZoomExtentsWCS();
    device->Update(800, 600, false);
    return device->GetImage()->save("first.png") ? 0 : 1;
}
