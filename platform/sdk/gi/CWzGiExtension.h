/// The hook through which a renderer draws glyphs from caches of its own, and the records that it is offered.
#pragma once

#include "sdk/ge/OdGeBoundBlock3d.h"
#include "sdk/ge/OdGePoint2d.h"
#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

class OdGiCommonDraw;

/// A shell that is drawn again and again: a TrueType glyph. Its font owns it.
struct CWzCachedShell
{
    OdArray<OdGePoint3d> vertices;
    OdInt32Array faceList;
    OdUInt32 vertexCount = 0;
    OdGeBoundBlock3d boundBlock;
    /// For the hook's own use.
    OdRxObjectPtr cache;
};

/// The strokes of one glyph of a stroke font. Its font owns it.
struct CWzShxTextGeometry
{
    struct Arc
    {
        OdGePoint2d start;
        OdGePoint2d second;
        OdGePoint2d end;
    };
    struct Circle
    {
        OdGePoint2d center;
        double radius = 0.0;
    };
    /// The bits of the word that `DrawCachedShxText` is given.
    enum Decoration : OdUInt16
    {
        kUnderline = 0x4,
        kOverline = 0x8,
        kStrikeThrough = 0x200,
    };

    double width = 0.0;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    /// Polyline after polyline, and the number of points in each.
    OdArray<OdGePoint3d> points;
    OdInt32Array counts;
    OdArray<Arc> arcs;
    OdArray<Circle> circles;
    /// For the hook's own use.
    OdRxObjectPtr cache;
};

/// `OdGiContext::drawText` calls the two drawing operations, with the glyph's place pushed as a model transform.
/// They answer false to have the glyph drawn the ordinary way.
class CWzGiExtension
{
public:
    virtual ~CWzGiExtension() = default;

    virtual bool DrawCachedShell(CWzCachedShell& shell, OdGiCommonDraw* draw) = 0;
    virtual bool DrawCachedShxText(CWzShxTextGeometry& text, OdGiCommonDraw* draw, double height,
                                   const OdUInt16* decorations) = 0;

    /// Whether an entity on layer "0" takes the layer of the block reference that draws it.
    virtual bool UseEffectiveLayer() const { return m_useEffectiveLayer; }
    virtual void SetUseEffectiveLayer(bool use) { m_useEffectiveLayer = use; }

private:
    std::atomic<bool> m_useEffectiveLayer = true;
};

CWzGiExtension* GetWzGiExtension();
/// The caller goes on owning the hook. The caches that the previous one left on the glyphs are released.
void SetWzGiExtension(CWzGiExtension* extension);
