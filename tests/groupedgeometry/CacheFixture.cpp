/*
 * Paints a drawing twice through a bitmap device, from the cache and vectorised directly, and
 * compares the pictures; or it swaps the draw context for one that writes down what it is asked to
 * draw. Two members of the device steer this for the length of one call: m_usesCache is read in
 * AdjustBeforeUpdate and m_calls in CreateDrawContext, both while Paint runs. The fixture fills
 * the drawing with entities and finds the nodes and caches that belong to them. Its destructor
 * puts back the surface format and the driver facts, which outlive a single test.
 */
#include "groupedgeometry/CacheFixture.h"

#include "groupedgeometry/WzGsGroupedData.h"
#include "kernel/WzGLDriverInfo.h"
#include "sdk/db/entities/areas/OdDbShell.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/tables/OdDbLinetypeTableRecord.h"
#include "views/context/WzGsMetafileContext.h"

#include <QScopedValueRollback>

namespace
{
// Writes primitives down by name instead of drawing them. It holds a reference to the Calls of the
// running Watch, so it must not draw after that call has returned.
class WatchingContext : public CWzGsMetafileContext
{
public:
    explicit WatchingContext(Calls& calls) : m_calls(calls) {}

    void DrawPoint(const OdGePoint3d& point, std::uint32_t, bool) override
    {
        Note("point");
        // The current model matrix is applied, so a point drawn inside a block reference is kept
        // where it lies in the drawing.
        m_calls.worldPoints.push_back(GetWzGsMatrixCalculator().GetModelToWorldMatrix() * point);
    }
    void DrawBox(const OdGeExtents3d&, std::uint32_t, bool) override { Note("box"); }
    void DrawFrame(int, const OdGePoint3d*) override { Note("frame"); }
    void DrawCircle(const OdGePoint3d&, double, const OdGeVector3d&, OdGsMarker) override { Note("circle"); }
    void DrawCachedCircle(const OdGePoint3d&, double, const OdGeVector3d&, int segments, OdGsMarker, bool) override
    {
        Note("cached circle " + std::to_string(segments));
    }
    void DrawCachedArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, int segments,
                       OdGsMarker, bool) override
    {
        Note("cached arc " + std::to_string(segments));
    }
    using CWzGsMetafileContext::DrawCircularArc;
    void DrawCircularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                         OdGsMarker) override
    {
        Note("arc");
    }
    void DrawTextW(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, std::int32_t, bool,
                   const OdGiTextStyle*) override
    {
        // Both ways of drawing text arrive in this one method; only the polygon mode of the
        // context tells them apart.
        Note(IsDrawPolygonsByLines() ? "outlines" : "glyphs");
    }
    void DrawOwnerDrawDc(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiSelfGdiDrawable*, bool,
                         bool) override
    {
        Note("object");
    }
    void DrawGroupedData(CWzGsGroupedData& data, const CWzGsOffset& range, bool useDrawList,
                         const OdGeExtents3d* extents, CWzModifierTransformations* modifiers) override
    {
        // Ranges drawn whole add nothing, so this sum shows how much the draw lists let through.
        // The range still goes on to the base class to be replayed.
        m_calls.listedIndices += useDrawList ? range.count : 0;
        CWzGsMetafileContext::DrawGroupedData(data, range, useDrawList, extents, modifiers);
    }
    void DrawPolyline(int count, const OdGePoint3d* points, const OdGeVector3d*, const OdGeExtents3d*,
                      OdGsMarker) override
    {
        // A run of n points has n - 1 segments, so the sum stays right when a polyline arrives in
        // several runs that share their end points.
        m_calls.segments += count - 1;
        SaveVisiblePoint();
    }

private:
    void Note(std::string primitive)
    {
        m_calls.primitives.push_back(std::move(primitive));
        SaveVisiblePoint();
    }

    Calls& m_calls;
};

constexpr QRgb kBackground = qRgb(0, 0, 0);

// Looks at the 3 by 3 pixels around `pixel` for exactly this colour. A neighbour outside the
// picture counts as a match, so ink in the outermost rows and columns is never reported as extra.
bool HasColorNear(const QImage& picture, const QPoint& pixel, QRgb color)
{
    for (int y = pixel.y() - 1; y <= pixel.y() + 1; ++y)
        for (int x = pixel.x() - 1; x <= pixel.x() + 1; ++x)
            if (!picture.valid(x, y) || picture.pixel(x, y) == color)
                return true;
    return false;
}

/// The first inked pixel of `picture` that `other` lacks, allowing for a pixel's difference in rounding.
std::optional<QPoint> FindExtraInk(const QImage& picture, const QImage& other)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QRgb color = picture.pixel(x, y); color != kBackground && !HasColorNear(other, {x, y}, color))
                return QPoint(x, y);
    return std::nullopt;
}
} // namespace

CacheDevice::CacheDevice(CWzHostDocument& document)
{
    document.Connect(*this);
    InitializeLayout(document.Database().modelLayoutId());
    // Must equal kBackground, since FindExtraInk and IsBlank take any other colour for ink.
    SetBackground(wzColorWord(0, 0, 0));
    Look({50, 50}, 100);
}

void CacheDevice::Look(const OdGePoint2d& center, double width, double twist)
{
    // The eye is one unit above the target, so the view looks down the z axis. The twist is in
    // radians and turns the up vector counterclockwise: 0 gives (0, 1, 0), a quarter turn gives
    // (-1, 0, 0).
    View().setView({center, 1}, {center, 0}, {-std::sin(twist), std::cos(twist), 0}, width, width);
}

QImage CacheDevice::Paint()
{
    // Without this, an update could keep a picture that is still valid, and switching the cache
    // off would not show.
    View().invalidate();
    Update(kSize, kSize, false);
    return GetImage() ? *GetImage() : QImage();
}

QImage CacheDevice::PaintWithoutCache()
{
    // The rollback restores the flag when the function is left, so the next Paint uses the cache
    // again.
    const QScopedValueRollback direct(m_usesCache, false);
    return Paint();
}

Calls CacheDevice::Watch()
{
    Calls calls;
    // Declared after `calls`, so the pointer is reset before the object it points to goes away.
    const QScopedValueRollback watching(m_calls, &calls);
    Paint();
    return calls;
}

CWzViewDrawContext* CacheDevice::CreateDrawContext(int kind, void* painter, int renderMode) const
{
    return m_calls ? new WatchingContext(*m_calls) : CWzBitmapDeviceImpl::CreateDrawContext(kind, painter, renderMode);
}

void CacheDevice::AdjustBeforeUpdate(CWzViewDrawContext& context, CWzViewDrawInfo& info, CWzView& view)
{
    // The base class goes first, so that the test's choice about the cache has the last word.
    CWzBitmapDeviceImpl::AdjustBeforeUpdate(context, info, view);
    info.SetUseGsModel(m_usesCache);
}

CacheFixture::~CacheFixture()
{
    // The member was initialised before the constructor's body ran, so it holds the format from
    // before any call of UsePrimitiveRestart.
    if (QSurfaceFormat::defaultFormat() != m_originalFormat)
        QSurfaceFormat::setDefaultFormat(m_originalFormat);
    CWzGLDriverInfo::Override(kCompatibilityProfile, std::nullopt);
}

void CacheFixture::UsePrimitiveRestart(bool use)
{
    // The option is a negative one, hence the inversion.
    WzSettings().kernelOptions.Set(KernelOption::NoPrimitiveRestart, !use);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Switching restart off takes only the option; a core profile set by an earlier call stays the
    // default until the destructor runs.
    if (!use || format.profile() == QSurfaceFormat::CoreProfile)
        return;
    format.setProfile(QSurfaceFormat::CoreProfile);
    QSurfaceFormat::setDefaultFormat(format);
}

CountedLine* CacheFixture::Line(const OdGePoint2d& from, const OdGePoint2d& to, int color, const OdDbObjectId& blockId)
{
    // Creates the derived class itself, since only its subWorldDraw does the counting.
    const OdSmartPtr<CountedLine> line = OdDbObjectImpl<CountedLine>::createObject();
    line->setStartPoint({from, 0});
    line->setEndPoint({to, 0});
    line->setColorIndex(color);
    m_document.Add(line, blockId);
    return line.get();
}

OdDbPolyline* CacheFixture::Polyline(const std::vector<OdGePoint2d>& points, double bulge, const OdDbObjectId& blockId)
{
    // The one bulge goes to all vertices: 0 gives straight segments, 0.5 gives arcs of 4 *
    // atan(0.5), about 106 degrees. The polyline stays open, so the last vertex's bulge has no
    // effect.
    return Add<OdDbPolyline>(
        [&](OdDbPolyline& polyline) {
            polyline.setColorIndex(kRed);
            for (const OdGePoint2d& point : points)
                polyline.addVertexAt(polyline.numVerts(), point, bulge);
        },
        blockId);
}

OdDbText* CacheFixture::Text(const OdGePoint2d& position, double height, const OdDbObjectId& blockId)
{
    return Add<OdDbText>(
        [&](OdDbText& text) {
            text.setPosition({position, 0});
            text.setHeight(height);
            text.setTextString("HELP");
        },
        blockId);
}

OdDbBlockReference* CacheFixture::Insert(const OdDbObjectId& blockId, const OdGePoint2d& position, double scale,
                                         double rotation, const OdDbObjectId& ownerId)
{
    // `blockId` is the block shown, `ownerId` the block that receives the reference. The rotation
    // is in radians.
    return Add<OdDbBlockReference>(
        [&](OdDbBlockReference& reference) {
            reference.setBlockTableRecord(blockId);
            reference.setPosition({position, 0});
            reference.setScaleFactors(OdGeScale3d(scale));
            reference.setRotation(rotation);
        },
        ownerId);
}

void CacheFixture::FilledSquare(const OdGePoint2d& corner, double side, const OdDbObjectId& blockId)
{
    const double x = corner.x;
    const double y = corner.y;
    Add<OdDbShell>(
        [&](OdDbShell& shell) {
            // The face list starts with the number of corners, 4, followed by their positions in
            // the vertex list, counterclockwise from `corner`.
            shell.setShell({{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}}, {4, 0, 1, 2, 3});
            shell.setFilled(true);
            shell.setColorIndex(kGreen);
        },
        blockId);
}

OdDbObjectId CacheFixture::NewBlock()
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(QString("Block%1").arg(++m_blockCount));
    return Edit<OdDbSymbolTable>(Database().getBlockTableId())->add(block);
}

OdDbObjectId CacheFixture::DashedLinetype()
{
    const auto linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName("Dashed");
    // A dash of 4.7 and a gap of 4.4 units, which at four pixels to a unit are about 19 and 18
    // pixels, far more than HasColorNear forgives.
    linetype->setDashes({4.7, -4.4});
    return Edit<OdDbSymbolTable>(Database().getLinetypeTableId())->add(linetype);
}

std::vector<CountedLine*> CacheFixture::Grid(int columns, int rows)
{
    std::vector<CountedLine*> lines;
    // Lines are listed row by row, even columns green and odd ones red. Grid(40, 25) gives 1000
    // lines, 500 of each colour, and the last is red.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            lines.push_back(Line({column + 0.25, row + 0.5}, {column + 0.75, row + 0.5}, column % 2 ? kRed : kGreen));
    return lines;
}

CWzGsGroupedGeometry& CacheFixture::Cache(const OdDbObjectId& blockId) const
{
    // The node and its cache have to exist already, which is why tests paint or watch before they
    // ask for it.
    return *NodeOf((blockId.isNull() ? Database().getModelSpaceId() : blockId).openObject()).GetGroupedGeometry();
}

testing::AssertionResult CacheFixture::PaintsAsWithoutCache(CacheDevice& device)
{
    const QImage cached = device.Paint();
    const QImage direct = device.PaintWithoutCache();
    // Two empty pictures would match, so a comparison without any ink counts as a failure.
    if (IsBlank(direct))
        return testing::AssertionFailure() << "there is nothing to see";
    // Each direction finds only ink that the other picture lacks, so both are needed: this one for
    // surplus ink, the next for missing ink.
    if (const auto pixel = FindExtraInk(cached, direct))
        return testing::AssertionFailure() << "the cache adds pixel " << pixel->x() << ", " << pixel->y();
    if (const auto pixel = FindExtraInk(direct, cached))
        return testing::AssertionFailure() << "the cache lacks pixel " << pixel->x() << ", " << pixel->y();
    return testing::AssertionSuccess();
}

bool CacheFixture::IsBlank(const QImage& picture)
{
    QImage blank(picture.size(), picture.format());
    blank.fill(kBackground);
    return picture == blank;
}
