/// The look of the primitives that an entity draws next: the interface it sets them through, and the plain record.
#pragma once

#include "sdk/db/OdCmColor.h"
#include "sdk/db/OdDbEnums.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/gi/OdGiDrawableTraits.h"
#include "sdk/rx/OdTypes.h"

class OdDbStub;

enum OdGiFillType
{
    kOdGiFillAlways = 1,
    kOdGiFillNever = 2,
};

/// Places a material's texture on the geometry.
struct OdGiMapper
{
    OdGeMatrix3d transform;
};

/// A visual style given by value rather than by id. The vectorizer reads nothing from it.
class OdGiVisualStyle
{
};

class OdGiSubEntityTraits : public OdGiDrawableTraits
{
public:
    enum DrawFlags : OdUInt32
    {
        kNoDrawFlags = 0,
        kDrawGradientFill = 0x8,
        /// A filled area of the drawing, which is filled in every render mode and has no edges of its own.
        kDrawPolygonFill = 0x100000,
        /// A fill that hides what lies below it behind one flat colour, as a wipeout or the mask of a text does: no
        /// light shades it, so that it keeps the colour it stands for in every render mode.
        kDrawMaskFill = 0x200000,
        kExcludeFromHighlighting = 0x8000000,
    };
    enum ShadowFlags : OdUInt8
    {
        kShadowsCastAndReceive = 0,
        kShadowsDoesNotCast = 0x1,
        kShadowsDoesNotReceive = 0x2,
    };
    enum SelectionFlags : OdUInt32
    {
        kNoSelectionFlags = 0,
        kSelectionIgnore = 0x1,
        /// Shown only while its entity is highlighted.
        kHighlightingGeometry = 0x2,
        kNestedSelectionOnly = 0x80,
    };

    static OdGiSubEntityTraits* from(OdGiDrawableTraits* traits)
    {
        return traits ? traits->asSubEntityTraits() : nullptr;
    }
    OdGiSubEntityTraits* asSubEntityTraits() final { return this; }

    virtual void setColor(OdUInt16 colorIndex) = 0;
    virtual void setTrueColor(const OdCmEntityColor& color) = 0;
    virtual void setLayer(OdDbStub* layerId) = 0;
    /// Null is the continuous linetype.
    virtual void setLineType(OdDbStub* linetypeId) = 0;
    virtual void setSelectionMarker(OdGsMarker marker) = 0;
    virtual void setFillType(OdGiFillType fillType) = 0;
    virtual void setFillPlane(const OdGeVector3d* normal = nullptr) = 0;
    virtual void setLineWeight(OdDb::LineWeight lineWeight) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    /// Extrudes polylines that have a normal, circles, arcs and text along their normal.
    virtual void setThickness(double thickness) = 0;
    virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId = nullptr) = 0;
    virtual void setMaterial(OdDbStub* materialId) = 0;
    virtual void setMapper(const OdGiMapper* mapper) = 0;
    virtual void setVisualStyle(OdDbStub* visualStyleId) = 0;
    virtual void setTransparency(const OdCmTransparency& transparency) = 0;
    virtual void setDrawFlags(OdUInt32 drawFlags) = 0;
    virtual void setSelectionGeom(bool isSelectionGeometry) = 0;
    virtual void setShadowFlags(ShadowFlags flags) = 0;
    virtual void setSectionable(bool isSectionable) = 0;
    virtual void setSelectionFlags(SelectionFlags flags) = 0;

    /// The getters answer what was set, with by-layer and by-block values unresolved.
    virtual OdUInt16 color() const = 0;
    virtual OdCmEntityColor trueColor() const = 0;
    virtual OdDbStub* layer() const = 0;
    virtual OdDbStub* lineType() const = 0;
    virtual OdGsMarker selectionMarker() const = 0;
    virtual OdGiFillType fillType() const = 0;
    /// False when no fill plane is set.
    virtual bool fillPlane(OdGeVector3d& normal) const = 0;
    virtual OdDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
    virtual OdDb::PlotStyleNameType plotStyleNameType() const = 0;
    virtual OdDbStub* plotStyleNameId() const = 0;
    virtual OdDbStub* material() const = 0;
    virtual const OdGiMapper* mapper() const = 0;
    virtual OdDbStub* visualStyle() const = 0;
    virtual OdCmTransparency transparency() const = 0;
    virtual OdUInt32 drawFlags() const = 0;
    virtual bool selectionGeom() const = 0;
    virtual ShadowFlags shadowFlags() const = 0;
    virtual bool sectionable() const = 0;
    virtual SelectionFlags selectionFlags() const = 0;
};

/// The traits as a value. It owns nothing, so copying it is cheap.
class OdGiSubEntityTraitsData
{
public:
    /// Foreground colour, no layer, continuous, default lineweight, unfilled, opaque.
    OdGiSubEntityTraitsData();

    OdUInt16 color() const { return m_color.colorIndex(); }
    void setColor(OdUInt16 colorIndex) { m_color.setColorIndex(colorIndex); }
    const OdCmEntityColor& trueColor() const { return m_color; }
    void setTrueColor(const OdCmEntityColor& color) { m_color = color; }
    OdDbStub* layer() const { return m_layer; }
    void setLayer(OdDbStub* layerId) { m_layer = layerId; }
    OdDbStub* lineType() const { return m_lineType; }
    void setLineType(OdDbStub* linetypeId) { m_lineType = linetypeId; }
    OdGiFillType fillType() const { return m_fillType; }
    void setFillType(OdGiFillType fillType) { m_fillType = fillType; }
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }
    void setLineWeight(OdDb::LineWeight lineWeight) { m_lineWeight = lineWeight; }
    double lineTypeScale() const { return m_lineTypeScale; }
    void setLineTypeScale(double scale) { m_lineTypeScale = scale; }
    double thickness() const { return m_thickness; }
    void setThickness(double thickness) { m_thickness = thickness; }
    OdDb::PlotStyleNameType plotStyleNameType() const { return m_plotStyleNameType; }
    OdDbStub* plotStyleNameId() const { return m_plotStyleNameId; }
    void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbStub* plotStyleId = nullptr)
    {
        m_plotStyleNameType = type;
        m_plotStyleNameId = plotStyleId;
    }
    OdDbStub* material() const { return m_material; }
    void setMaterial(OdDbStub* materialId) { m_material = materialId; }
    const OdGiMapper* mapper() const { return m_mapper; }
    void setMapper(const OdGiMapper* mapper) { m_mapper = mapper; }
    OdDbStub* visualStyle() const { return m_visualStyle; }
    void setVisualStyle(OdDbStub* visualStyleId) { m_visualStyle = visualStyleId; }
    const OdCmTransparency& transparency() const { return m_transparency; }
    void setTransparency(const OdCmTransparency& transparency) { m_transparency = transparency; }
    OdUInt32 drawFlags() const { return m_drawFlags; }
    void setDrawFlags(OdUInt32 drawFlags) { m_drawFlags = drawFlags; }
    bool selectionGeom() const { return m_isSelectionGeometry; }
    void setSelectionGeom(bool isSelectionGeometry) { m_isSelectionGeometry = isSelectionGeometry; }
    OdGiSubEntityTraits::ShadowFlags shadowFlags() const { return m_shadowFlags; }
    void setShadowFlags(OdGiSubEntityTraits::ShadowFlags flags) { m_shadowFlags = flags; }
    bool sectionable() const { return m_isSectionable; }
    void setSectionable(bool isSectionable) { m_isSectionable = isSectionable; }
    OdGiSubEntityTraits::SelectionFlags selectionFlags() const { return m_selectionFlags; }
    void setSelectionFlags(OdGiSubEntityTraits::SelectionFlags flags) { m_selectionFlags = flags; }

private:
    OdDbStub* m_layer = nullptr;
    OdDbStub* m_lineType = nullptr;
    OdDbStub* m_plotStyleNameId = nullptr;
    OdDbStub* m_material = nullptr;
    OdDbStub* m_visualStyle = nullptr;
    const OdGiMapper* m_mapper = nullptr;
    double m_lineTypeScale = 1.0;
    double m_thickness = 0.0;
    OdCmEntityColor m_color;
    OdCmTransparency m_transparency;
    OdGiFillType m_fillType = kOdGiFillNever;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLwDefault;
    OdDb::PlotStyleNameType m_plotStyleNameType = OdDb::kPlotStyleNameIsDictDefault;
    OdUInt32 m_drawFlags = 0;
    OdGiSubEntityTraits::SelectionFlags m_selectionFlags = OdGiSubEntityTraits::kNoSelectionFlags;
    OdGiSubEntityTraits::ShadowFlags m_shadowFlags = OdGiSubEntityTraits::kShadowsCastAndReceive;
    bool m_isSelectionGeometry = false;
    bool m_isSectionable = true;
};
