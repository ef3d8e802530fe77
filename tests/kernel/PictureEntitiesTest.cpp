/// Entities whose pictures are made by the kernel's raster services.

#include "kernel/WzRasterImage.h"
#include "sdk/db/DatabaseFixture.h"
#include "sdk/db/entities/images/OdDbOle2Frame.h"
#include "sdk/db/entities/images/OdDbRasterImage.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/db/entities/underlays/OdDbUnderlayItemPE.h"
#include "sdk/gi/OdGiBaseVectorizer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <future>

using namespace testing;

namespace
{
// A picture with its place in the drawing: origin is the lower left corner and pixelSize the width
// of one pixel, in the same units. Pixels are taken to be square and not turned.
struct Picture
{
    QRgb At(double x, double y) const
    {
        // The image counts its rows from the top while y grows upwards, so the row is flipped. In
        // a picture 4 pixels high, a point 3.5 pixels above the origin falls in row 4 - 1 - 3 = 0.
        // The point must lie inside the picture, as QImage has no meaningful colour outside.
        return pixels.pixel(int((x - origin.x) / pixelSize), pixels.height() - 1 - int((y - origin.y) / pixelSize));
    }

    OdGePoint3d origin;
    double pixelSize = 0;
    QImage pixels;
};

/// Keeps the last picture drawn into a view of 50 pixels to a unit.
struct PictureCatcher : OdGiBaseVectorizer
{
    void getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& density, bool) const override { density = {50, 50}; }
    void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        lowerLeft = {0, 0};
        upperRight = {100, 100};
    }
    void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d&,
                       const OdGiRasterImage* image, const OdGePoint2d*, OdUInt32, bool, double, double,
                       double) override
    {
        const OdGeMatrix3d toWorld = getModelToWorldTransform();
        // Here u is the step of a single pixel. Origin and step arrive in model coordinates and
        // are brought to world coordinates, so that At can be asked at the place where the entity
        // was put.
        picture = {toWorld * origin, (toWorld * u).x, CWzRasterImagePtr(image)->GetQImage()};
    }
    void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d&,
                     const OdGiSelfGdiDrawable* content, bool, bool) override
    {
        const CWzRasterImagePtr image = CWzRasterImage::createObject();
        // The content draws itself into an image of 8 by 4 pixels. Here u spans the whole width,
        // so it is divided by 8 to give the size of one pixel.
        image->RenderOwnerDrawn(8, 4, content, {0, 0, 8, 4}, this);
        picture = {origin, u.x / 8, image->GetQImage()};
    }

    Picture picture;
};

class PictureEntities : public DatabaseFixture
{
protected:
    /// A page of 4 by 2 inches whose top right quarter is red and whose bottom left quarter is black.
    void SetUp() override
    {
        // At 100 dots to the inch the page is 400 by 200 units with y running down, so the red
        // rectangle fills the top right quarter. The exact match keeps the odd page size from
        // being swapped for a standard one, and without margins the painter's zero is the page's
        // corner.
        QPdfWriter writer(m_pdfPath);
        writer.setPageSize(QPageSize(QSizeF(4, 2), QPageSize::Inch, {}, QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(100);
        QPainter painter(&writer);
        painter.fillRect(200, 0, 200, 100, Qt::red);
        painter.fillRect(0, 100, 200, 100, Qt::black);
        // Ending the painter completes the PDF file, so this has to come before the load.
        painter.end();
        ASSERT_EQ(m_definition->load(m_pdfPath), eOk);
    }

    /// On a worker thread, with the page placed at twice its size in a view of 25 pixels to a unit.
    Picture Render(const OdGeExtents2d& area, OdDbUnderlayAdjustment adjustment = {}, OdUInt32 background = 0,
                   bool fallback = false)
    {
        Picture picture;
        // Captures nothing, so that it can be passed as a plain function pointer; the picture to
        // fill comes through the context instead. If it is not called, the picture stays null.
        const auto keep = [](void* context, const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d&,
                             OdGiRasterImagePtr image) {
            *static_cast<Picture*>(context) = {origin, u.x, CWzRasterImagePtr(image)->GetQImage()};
        };
        const OdDbUnderlayItemPtr item = m_definition->getUnderlayItem();
        // Waiting with get() keeps the locals captured by reference alive while the worker uses
        // them, and passes on an exception thrown there.
        std::async(std::launch::async, [&] {
            OdDbUnderlayItemPEPtr(item)->renderItem(item, fallback, {25, 25}, 2, OdGeMatrix3d::scaling(2.0), area,
                                                    background, &adjustment, 0, nullptr, false, {&picture, keep});
        }).get();
        return picture;
    }

    const OdGeExtents2d m_everything{{-100, -100}, {100, 100}};
    // Declared before the path, which is built from it, and before the definition, so that the
    // folder is removed after the definition has gone.
    const QTemporaryDir m_folder;
    const QString m_pdfPath = m_folder.filePath("page.pdf");
    const OdDbPdfDefinitionPtr m_definition = OdDbPdfDefinition::createObject();
};

TEST_F(PictureEntities, APdfPageIsRenderedForTheAreaAndDensityOfTheView)
{
    // Twice the page is 8 by 4 units, and 25 pixels to a unit make 200 by 100.
    EXPECT_EQ(Render(m_everything).pixels.size(), QSize(200, 100));

    const Picture part = Render({{3, 1}, {7, 3}});
    ASSERT_EQ(part.pixels.size(), QSize(100, 50));
    // The part's 100 pixels cover 2 units of the unscaled page from x = 1.5, so a pixel is 0.02
    // wide. The red and black points fall in the middle of the pixels on either side of the page's
    // centre (2, 1), which shows a shift of even one pixel.
    EXPECT_EQ(part.At(2.01, 1.01), qRgb(255, 0, 0));
    EXPECT_EQ(part.At(1.99, 0.99), qRgb(0, 0, 0));
    // The top left quarter was never painted, so it stays transparent.
    EXPECT_EQ(qAlpha(part.At(1.97, 1.03)), 0);

    const OdGeExtents2d elsewhere{{50, 50}, {60, 60}};
    EXPECT_TRUE(Render(elsewhere).pixels.isNull());
    // With the fallback the whole page is drawn although the area misses it, and the 2 to 1 shape
    // of the page is kept.
    EXPECT_EQ(Render(elsewhere, {}, 0, true).pixels.size(), QSize(1024, 512));
}

TEST_F(PictureEntities, EachKindPutsItsPictureWhereItIsPlaced)
{
    const QImage pixels = Render(m_everything).pixels;
    const CWzRasterImagePtr raster = CWzRasterImage::createObject();
    raster->SetQImage(pixels);
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setImage(raster);

    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(m_db->addOdDbObject(definition));
    image->setOrientation({}, {4, 0, 0}, {0, 2, 0});
    const OdDbOle2FramePtr embedded = OdDbOle2Frame::createObject();
    embedded->setPicture(pixels);
    embedded->setOrientation({}, {4, 0, 0}, {0, 2, 0});
    const OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
    underlay->setDefinitionId(m_db->addOdDbObject(m_definition));

    for (const OdDbEntityPtr& entity : std::initializer_list<OdDbEntityPtr>{image, embedded, underlay})
    {
        // The scaling applies first, so each picture covers x from 10 to 18 and y from 20 to 24.
        // The point checked below lies in the top right quarter, which starts at (14, 22).
        entity->transformBy(OdGeMatrix3d::translation({10, 20, 0}) * OdGeMatrix3d::scaling(2.0));
        PictureCatcher catcher;
        catcher.draw(entity);
        EXPECT_EQ(catcher.picture.At(16.5, 23.5), qRgb(255, 0, 0)) << qPrintable(entity->isA()->name());
    }
}

TEST_F(PictureEntities, APdfPageIsToned)
{
    // Blue is in the highest of the three bytes, the reverse of QRgb. 0xC8 is 200, so black faded
    // by half towards it gives 100.
    constexpr OdUInt32 kBlueBackground = 0xC80000;
    EXPECT_EQ(Render(m_everything, {.fade = 50}, kBlueBackground).At(1, 0.5), qRgb(0, 0, 100));
    // Half the contrast takes black half the way to the middle grey, from 0 to 64 of 128.
    EXPECT_EQ(Render(m_everything, {.contrast = 50}).At(1, 0.5), qRgb(64, 64, 64));
    EXPECT_TRUE(qIsGray(Render(m_everything, {.monochrome = true}).At(3, 1.5)));

    // The background is left at 0, which is black: black ink turns white to stay visible, while
    // red is kept.
    const Picture onBlack = Render(m_everything, {.adjustedForBackground = true});
    EXPECT_EQ(onBlack.At(1, 0.5), qRgb(255, 255, 255));
    EXPECT_EQ(onBlack.At(3, 1.5), qRgb(255, 0, 0));
}

TEST_F(PictureEntities, AMissingOrDamagedPdfIsNotLoaded)
{
    // The page asked for does not exist in a file of one page. The definition was loaded in SetUp,
    // and the failed load must not leave it loaded.
    EXPECT_EQ(m_definition->load(m_pdfPath, 2), eCantOpenFile);
    EXPECT_FALSE(m_definition->isLoaded());
    EXPECT_EQ(m_definition->load(m_folder.filePath("missing.pdf")), eCantOpenFile);
    // Cut to 40 bytes, the file can still be opened but no longer holds a page.
    ASSERT_TRUE(QFile::resize(m_pdfPath, 40));
    EXPECT_EQ(m_definition->load(m_pdfPath), eCantOpenFile);
}

TEST_F(PictureEntities, DefinitionsKnowTheEntitiesThatShowThem)
{
    const OdDbPdfReferencePtr underlay = OdDbPdfReference::createObject();
    underlay->setDefinitionId(m_db->addOdDbObject(m_definition));
    const OdDbObjectId underlayId = Append(m_modelSpaceId, underlay);
    EXPECT_THAT(m_definition->getPersistentReactors(), ElementsAre(underlayId));

    const QString path = m_folder.filePath("picture.png");
    QImage pixels(8, 4, QImage::Format_RGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(path));
    const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(path);
    const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(m_db->addOdDbObject(definition));
    const OdDbObjectId imageId = Append(m_modelSpaceId, image);
    // An underlay is itself the reactor of its definition, but an image is linked through a
    // reactor object that it owns, so the way back goes through the owner.
    EXPECT_EQ(Read<OdDbRasterImageDefReactor>(definition->getPersistentReactors().first())->ownerId(), imageId);

    image->setOrientation({}, {16, 0, 0}, {0, 8, 0});
    image->setClipBoundary({{-0.5, -0.5}, {1.5, 0.5}});
    OdGeExtents3d extents;
    image->getGeomExtents(extents);
    // A pixel is 2 units wide, and the clip from -0.5 to 1.5 by -0.5 to 0.5 keeps two columns of
    // the top row. That leaves x from 0 to 4 and y from 6 to 8.
    EXPECT_EQ(extents, OdGeExtents3d({0, 6, 0}, {4, 8, 0}));
}
} // namespace
