/*
 * Opens drawables, recognises the special linetype and layer records, and draws and measures text.
 * drawText builds the text's two axes once, lets the layout hand over one placed glyph after
 * another, and draws each under its own model transform. Glyphs made of strokes and glyphs made of
 * faces take separate paths; both may offer the glyph to the Gi extension before falling back on
 * plain geometry. textExtentsBox measures in the same axes but draws nothing.
 */
#include "sdk/gi/OdGiContext.h"

#include "sdk/db/OdDbDatabase.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "sdk/gi/OdGiTraitsOverride.h"
#include "sdk/gi/OdGiWorldDraw.h"
#include "sdk/gi/text/OdGiTextLayout.h"

ODRX_DEFINE_MEMBERS(OdGiContext, OdRxObject)
ODRX_DEFINE_MEMBERS(OdGiDefaultContext, OdGiContext)

namespace
{
void drawDecorations(OdGiGeometry& geometry, const OdGiPlacedGlyph& placed)
{
    placed.forEachDecoration(
        [&](std::span<const OdGePoint3d> line) { geometry.polyline(2, line.data(), &OdGeVector3d::kZAxis); });
}

void drawStrokeGlyph(OdGiCommonDraw& draw, const OdGiPlacedGlyph& placed, CWzGiExtension* extension)
{
    CWzShxTextGeometry& strokes = placed.glyph.strokes;
    // The extension receives the decorations too, so when it accepts the glyph nothing is left to
    // draw here.
    if (extension && extension->DrawCachedShxText(strokes, &draw, 1.0, &placed.decorations))
        return;
    OdGiGeometry& geometry = draw.rawGeometry();
    const OdGePoint3d* points = strokes.points.data();
    // The strokes lie end to end in one array: counts of 3 and 2 draw points 0 to 2, then 3 and 4.
    for (const OdInt32 count : strokes.counts)
    {
        geometry.polyline(count, points, &OdGeVector3d::kZAxis);
        points += count;
    }
    for (const CWzShxTextGeometry::Circle& circle : strokes.circles)
        geometry.circle({circle.center, 0.0}, circle.radius, OdGeVector3d::kZAxis);
    drawDecorations(geometry, placed);
}

void drawOutlineGlyph(OdGiCommonDraw& draw, const OdGiPlacedGlyph& placed, CWzGiExtension* extension)
{
    CWzCachedShell& shell = placed.glyph.shell;
    const bool isFilled = draw.subEntityTraits().fillType() == kOdGiFillAlways;
    // Only filled glyphs are offered to the extension. A glyph without faces, such as a space,
    // skips the shell but still gets its decorations.
    if (!shell.faceList.empty() && !(isFilled && extension && extension->DrawCachedShell(shell, &draw)))
        draw.rawGeometry().shell(OdInt32(shell.vertexCount), shell.vertices.data(), OdInt32(shell.faceList.size()),
                                 shell.faceList.data());
    drawDecorations(draw.rawGeometry(), placed);
}
} // namespace

OdGiDrawablePtr OdGiContext::openDrawable(OdDbStub* id) const
{
    return OdDbObjectId(id).openObject();
}

// A null id is never ByLayer; testing it first also keeps its database from being asked.
bool OdGiContext::isLinetypeByLayer(OdDbStub* linetypeId)
{
    return linetypeId && linetypeId == linetypeId->database()->getLinetypeByLayerId();
}

bool OdGiContext::isLinetypeByBlock(OdDbStub* linetypeId)
{
    return linetypeId && linetypeId == linetypeId->database()->getLinetypeByBlockId();
}

bool OdGiContext::isLayerZero(OdDbStub* layerId)
{
    return layerId && layerId == layerId->database()->getLayerZeroId();
}

void OdGiContext::drawText(OdGiCommonDraw* draw, const OdGePoint3d& position, const OdChar* message, OdInt32 length,
                           const OdGiTextStyle* style, OdUInt32 flags) const
{
    if (!style)
        return;
    OdGeVector3d u;
    OdGeVector3d v;
    odgiCalculateTextBasis(u, v, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, style->textSize(), style->xScale(),
                           style->obliquingAngle(), style->isBackward(), style->isUpsideDown());

    OdGiTraitsOverride traits(draw->subEntityTraits());
    // A null linetype has no dashes, so the strokes of the glyphs are not broken up.
    traits.setLineType(nullptr);
    // Cached glyphs are flat.
    CWzGiExtension* extension = OdZero(draw->subEntityTraits().thickness()) ? GetWzGiExtension() : nullptr;
    odgiLayOutText(*style, message, length, flags, [&](const OdGiPlacedGlyph& placed) {
        // The axes carry the text size, so glyph origins are in units of it: with u = (2,0,0), an
        // origin of (1.5, 0) lies 3 along x.
        const OdGePoint3d origin = position + u * placed.origin.x + v * placed.origin.y;
        const OdGiModelTransformSaver place(draw->rawGeometry(),
                                            OdGeMatrix3d().setCoordSystem(origin, u, v, OdGeVector3d::kZAxis));
        // A glyph with neither strokes nor circles counts as an outline, blank ones included.
        if (placed.glyph.strokes.counts.empty() && placed.glyph.strokes.circles.empty())
            drawOutlineGlyph(*draw, placed, extension);
        else
            drawStrokeGlyph(*draw, placed, extension);
    });
}

void OdGiContext::textExtentsBox(const OdGiTextStyle& style, const OdChar* message, OdInt32 length, OdUInt32 flags,
                                 OdGePoint3d& min, OdGePoint3d& max, OdGePoint3d* endPosition) const
{
    const double alongU = std::abs(style.textSize() * style.xScale());
    // The v axis leans with the text, so it is longer than the height: size 10 drawn at a slant of
    // 60 degrees gives 10 / 0.5 = 20. Absolute values keep the scaling from mirroring the box.
    const double alongV = std::abs(style.textSize() / std::cos(odgiDrawnOblique(style.obliquingAngle())));
    const auto scaled = [&](const OdGePoint2d& point) { return OdGePoint3d(point.x * alongU, point.y * alongV, 0.0); };

    OdGePoint2d penEnd;
    const OdGeExtents2d ink = odgiMeasureText(style, message, length, flags, &penEnd);
    // Text without ink, such as spaces, gets an empty box at the origin, while the pen's end is
    // still reported.
    min = ink.isValidExtents() ? scaled(ink.minPoint()) : OdGePoint3d::kOrigin;
    max = ink.isValidExtents() ? scaled(ink.maxPoint()) : OdGePoint3d::kOrigin;
    if (endPosition)
        *endPosition = scaled(penEnd);
}
