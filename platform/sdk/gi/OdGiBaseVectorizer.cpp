/// The pass, the view, and drawing a drawable.
#include "sdk/gi/OdGiBaseVectorizer.h"

#include "sdk/gi/conveyor/OdGiOrthoClipper.h"

namespace
{
constexpr double kHalfPixel = 0.5;
/// Half the side of the field of a vectorizer that has no view.
constexpr double kDefaultReach = 1000.0;
} // namespace

/// Makes a drawable the current one, and undoes whatever it changes.
class OdGiBaseVectorizer::DrawableScope
{
public:
    DrawableScope(OdGiBaseVectorizer& vectorizer, const OdGiDrawable* drawable)
        : m_vectorizer(vectorizer), m_desc(vectorizer.m_path, drawable), m_outerPath(vectorizer.m_path),
          m_outerTraits(vectorizer.m_entityTraits), m_outerByBlock(vectorizer.m_byBlockTraits),
          m_outerMarker(vectorizer.m_selectionMarker), m_transformCount(vectorizer.m_modelToEye.modelTransformCount()),
          m_clipCount(vectorizer.m_clippers.size())
    {
        // The descriptor has already taken the outer path as its parent, so the path may move only
        // now. The chain of parents is what isBeingDrawn walks.
        vectorizer.m_path = &m_desc;
    }
    DrawableScope(const DrawableScope&) = delete;

    ~DrawableScope()
    {
        // Through the virtual operations, so that a derived class's own stacks stay in step.
        for (std::size_t count = m_vectorizer.m_clippers.size(); count > m_clipCount; --count)
            m_vectorizer.popClipBoundary();
        for (std::size_t count = m_vectorizer.m_modelToEye.modelTransformCount(); count > m_transformCount; --count)
            m_vectorizer.popModelTransform();
        m_vectorizer.m_path = m_outerPath;
        m_vectorizer.changedTraits() = m_outerTraits;
        // This pointer may refer to m_byBlock, which dies with the scope, so it must not outlive
        // it.
        m_vectorizer.m_byBlockTraits = m_outerByBlock;
        m_vectorizer.m_selectionMarker = m_outerMarker;
    }

    void setAttributes(OdUInt32 flags) { m_desc.nDrawableAttributes = flags; }
    void lendTraitsToContents()
    {
        // The contents get a copy held by this scope, so their own trait changes cannot alter what
        // by-block resolves to.
        m_vectorizer.setByBlockTraitsData(&m_byBlock.emplace(m_vectorizer.effectiveTraits()));
    }

private:
    OdGiBaseVectorizer& m_vectorizer;
    OdGiDrawableDesc m_desc;
    const OdGiDrawableDesc* m_outerPath;
    OdGiSubEntityTraitsData m_outerTraits;
    OdGiSubEntityTraitsData* m_outerByBlock;
    OdGsMarker m_outerMarker;
    std::size_t m_transformCount;
    std::size_t m_clipCount;
    std::optional<OdGiSubEntityTraitsData> m_byBlock;
};

OdGiBaseVectorizer::OdGiBaseVectorizer() : m_eyeToOutput(OdGiXform::createObject())
{
    m_layerTraits.setVectorizer(this);
    m_modelToEye.setDrawContext(this);
    m_linetyper.setDrawContext(this);
    // The nodes are joined in the order geometry passes them: model to eye, then linetyper, then
    // eye to output.
    m_linetyper.addSourceNode(m_modelToEye);
    m_eyeToOutput->input().addSourceNode(m_linetyper);
}

OdGiBaseVectorizer::~OdGiBaseVectorizer() = default;

void OdGiBaseVectorizer::beginViewVectorization()
{
    m_linetyper.setDrawContext(this);
    m_loadedLayer.reset();
    m_loadedLinetype = nullptr;
    m_linetypeTraits = {};
    m_linetyper.setLinetype(m_linetypeTraits, 1.0);
    changedTraits() = {};
    resetPrimitiveTraits();
}

void OdGiBaseVectorizer::endViewVectorization()
{
    // The list is emptied before the first flush, so a stage that registers again while flushing
    // joins a fresh list and does not disturb this loop.
    for (OdGiDeferredOutput* stage : std::exchange(m_deferredStages, {}))
        stage->flush();
}

void OdGiBaseVectorizer::flushAtEnd(OdGiDeferredOutput& stage)
{
    // A stage may register many times in a pass but is flushed once. Only the pointer is kept, so
    // the stage must live until endViewVectorization.
    if (!m_deferredStages.contains(&stage))
        m_deferredStages.append(&stage);
}

void OdGiBaseVectorizer::setContext(OdGiContext* context)
{
    m_giContext = context;
    m_areTraitsStale = true;
}

OdGiContext* OdGiBaseVectorizer::context() const
{
    // Created on first use and shared by all vectorizers without a context, so callers of
    // context() never get null.
    static OdStaticRxObject<OdGiDefaultContext> withoutDrawing;
    return m_giContext ? m_giContext : &withoutDrawing;
}

void OdGiBaseVectorizer::setDrawContextFlags(OdUInt32 flags, bool on)
{
    m_drawContextFlags = on ? m_drawContextFlags | flags : m_drawContextFlags & ~flags;
}

void OdGiBaseVectorizer::draw(const OdGiDrawable* drawable)
{
    // The ancestor check ends cycles: if A draws B and B draws A again, the inner call for A
    // returns here.
    if (!drawable || isBeingDrawn(drawable) || regenAbort())
        return;
    DrawableScope scope(*this, drawable);
    // The outer traits are saved by now. Thickness, fill, mapper and marker start afresh, while
    // values not reset here, such as colour and layer, carry over from the enclosing drawable.
    resetPrimitiveTraits();
    const OdUInt32 flags = setAttributes(drawable);
    scope.setAttributes(flags);
    // Visibility can be judged only after setAttributes, which may have changed the layer.
    // Returning here still lets the scope restore everything.
    if (!needDraw(flags))
        return;
    // This follows setAttributes so that the contents inherit the traits the compound drawable has
    // just set for itself.
    if (flags & OdGiDrawable::kDrawableIsCompoundObject)
        scope.lendTraitsToContents();
    doDraw(flags, drawable);
}

OdUInt32 OdGiBaseVectorizer::setAttributes(const OdGiDrawable* drawable)
{
    return drawable->setAttributes(this);
}

bool OdGiBaseVectorizer::doDraw(OdUInt32, const OdGiDrawable* drawable)
{
    const bool isComplete = drawable->worldDraw(this);
    // Suppressing the viewport call does not change the answer, which still tells that worldDraw
    // was incomplete.
    if (!isComplete && !(m_controlFlags & kSuppressViewportDraw))
        drawable->viewportDraw(this);
    return isComplete;
}

const OdGiDrawable* OdGiBaseVectorizer::currentDrawable() const
{
    return m_path ? m_path->transientDrawable() : nullptr;
}

bool OdGiBaseVectorizer::isBeingDrawn(const OdGiDrawable* drawable) const
{
    for (const OdGiPathNode* node = m_path; node; node = node->parent())
        if (node->transientDrawable() == drawable)
            return true;
    return false;
}

bool OdGiBaseVectorizer::needDraw(OdUInt32 drawableFlags) const
{
    if ((drawableFlags & OdGiDrawable::kDrawableIsInvisible) && !(m_controlFlags & kDrawInvisibleEnts))
        return false;
    // Drawables that are not entities skip the layer tests altogether. The lines below are reached
    // only by an entity that is not effectively visible.
    if (!(drawableFlags & OdGiDrawable::kDrawableIsAnEntity) || effectivelyVisible())
        return true;
    if (m_isLayerFrozen && !(m_controlFlags & kDrawLayerFrozen))
        return false;
    // A layer that is merely off hides a container's own geometry, but not its contents on other layers.
    const bool isDimension = (drawableFlags & OdGiDrawable::kDrawableIsDimension) == OdGiDrawable::kDrawableIsDimension;
    // A block reference flagged as compound on a layer that is off still goes to doDraw, whereas a
    // dimension is dropped whole even if it carries the same flags.
    return !isDimension &&
           (drawableFlags & (OdGiDrawable::kDrawableUsesNesting | OdGiDrawable::kDrawableIsCompoundObject));
}

void OdGiBaseVectorizer::resetPrimitiveTraits()
{
    OdGiSubEntityTraitsData& traits = changedTraits();
    // Render modes are compared by their order: those below kHiddenLine leave areas unfilled by
    // default, and the others fill them.
    traits.setFillType(giRenderMode() < OdDb::kHiddenLine ? kOdGiFillNever : kOdGiFillAlways);
    traits.setThickness(0.0);
    traits.setDrawFlags(kNoDrawFlags);
    traits.setSelectionGeom(false);
    traits.setSelectionFlags(kNoSelectionFlags);
    traits.setMapper(nullptr);
    m_fillPlane.reset();
    m_selectionMarker = 0;
}

OdGiRegenType OdGiBaseVectorizer::regenType() const
{
    const int mode = giRenderMode();
    if (mode < OdDb::kHiddenLine)
        return kOdGiStandardDisplay;
    return mode == OdDb::kHiddenLine ? kOdGiHideOrShadeCommand : kOdGiRenderCommand;
}

void OdGiBaseVectorizer::getNumPixelsInUnitSquare(const OdGePoint3d&, OdGePoint2d& pixelDensity, bool) const
{
    pixelDensity = {1.0, 1.0};
}

void OdGiBaseVectorizer::getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    lowerLeft = {-kDefaultReach, -kDefaultReach};
    upperRight = {kDefaultReach, kDefaultReach};
}

OdGeVector3d OdGiBaseVectorizer::viewDir() const
{
    // The eye's z axis is taken in world coordinates and normalised, because a scale in the
    // transform would change its length.
    return m_modelToEye.eyeToWorldTransform().getCsZAxis().normal();
}

double OdGiBaseVectorizer::linetypeGenerationCriteria() const
{
    // Dividing by kHalfPixel turns the half-pixel deviation into the size of a whole pixel. At 4
    // pixels to a unit, 0.125 / 0.5 gives 0.25 units.
    return m_halfPixel.deviation(kOdGiMaxDevForCurve, OdGePoint3d::kOrigin) / kHalfPixel;
}

double OdGiBaseVectorizer::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    const OdGeMatrix3d& modelToEye = m_modelToEye.modelToEyeTransform();
    const double inEyeSpace = eyeDeviation().deviation(type, modelToEye * point);
    // The eye-space tolerance is brought back to model units. With 0.125 in eye space and a model
    // scale of 2, the result is 0.0625; a scale of zero leaves the value undivided.
    return modelToEye.scale() > 0 ? inEyeSpace / modelToEye.scale() : inEyeSpace;
}

double OdGiBaseVectorizer::HalfPixel::deviation(OdGiDeviationType, const OdGePoint3d& point) const
{
    OdGePoint2d density;
    m_viewport.getNumPixelsInUnitSquare(point, density, false);
    // The denser axis decides, which gives the finer tolerance, and the sign of a mirrored axis is
    // ignored. Densities of 2 and -4 give 0.5 / 4 = 0.125.
    const double pixelsPerUnit = std::max(std::abs(density.x), std::abs(density.y));
    // A density of zero would divide by zero, so it is treated like one pixel to a unit.
    return pixelsPerUnit > 0 ? kHalfPixel / pixelsPerUnit : kHalfPixel;
}
