// The bitmap device as an application uses it, all the way to the pixels.

#include "kernel/WzColor.h"
#include "painter/PainterFixture.h"

using testing::AllOf;

using BitmapPicture = HostFixture;

TEST_F(BitmapPicture, ShowsEachEntityWhereItsViewPutsItOnTheBackground)
{
    m_document.Add(Line({0.1, 0.1}, {0.3, 0.2}).Color(kBlue));
    const CWzBitmapDeviceImplPtr device = m_document.CreateBitmapDevice();
    device->SetBackground(wzColorWord(255, 0, 0));
    device->Update(800, 600, false);

    // Taken after Update, so that the matrix belongs to the 800 by 600 picture whose pixels are
    // compared. The point (0.2, 0.15) is the midpoint of the line from (0.1, 0.1) to (0.3, 0.2).
    const OdGePoint3d middle = device->GetActiveWzView()->worldToDeviceMatrix() * OdGePoint3d(0.2, 0.15, 0);
    ASSERT_EQ(device->GetImage()->size(), QSize(800, 600));
    EXPECT_EQ(device->GetImage()->format(), QImage::Format_RGB32);
    EXPECT_THAT(*device->GetImage(),
                AllOf(HasColorAt({int(middle.x), int(middle.y)}, kBlue), HasColorAt({5, 595}, kRed, 0)));
}

TEST_F(BitmapPicture, GoesOntoTheCallersPainterInsteadOfAnImage)
{
    m_document.Add(Xline({0, 0}, {1, 0}).Color(kBlue));
    QImage page(80, 60, QImage::Format_RGB32);
    page.fill(Qt::green);
    QPainter painter(&page);
    const CWzBitmapDeviceImplPtr device = m_document.CreateBitmapDevice();
    device->SetPainter(&painter);
    device->Update(80, 60, false);

    EXPECT_EQ(device->GetImage(), nullptr);
    // The horizontal construction line crosses the full width, one pixel high, which makes 80 blue
    // pixels. The other 59 rows must keep the caller's green, so a device that filled its
    // background here would fail the next count.
    EXPECT_EQ(CountPixels(page, kBlue), 80);
    EXPECT_EQ(CountPixels(page, kGreen), 80 * 59);
}
