#pragma once

#include "sdk/gi/OdGiBaseVectorizer.h"
#include "sdk/gs/OdGsViewImpl.h"

/// A vectorizer that draws for a view: the camera, the pixel density, the render mode and the frozen layers that
/// drawables ask about are that view's.
class OdGsBaseVectorizer : public OdGiBaseVectorizer
{
public:
    /// The view is not owned.
    explicit OdGsBaseVectorizer(OdGsViewImpl& view) : m_view(view) {}

    OdGsViewImpl& view() const { return m_view; }

    /// Takes the view's camera as it is now. The eye-to-output transform is left to the caller.
    void beginViewVectorization() override;
    /// Draws the view's drawables; there is no cache for `update` to refresh.
    virtual void display(bool update);

    virtual void highlight(bool on) { setControlFlags(kHighlighted, on); }
    bool isHighlighted() const { return controlFlags() & kHighlighted; }

    /// Makes lines wider or thinner than the view has them, and raises `kLineweightOverride`; 1 ends that.
    void setLineweightOverride(double factor);
    double lineweightToPixelsOverride(double millimetres, bool roundToPixel = false) const;
    int lineweightToPixelsOverrideInt(OdDb::LineWeight lineweight) const;

    OdGiRegenType regenType() const override;
    int giRenderMode() const override { return m_view.mode(); }
    bool isPerspective() const override { return m_view.camera().isPerspective; }
    OdGeMatrix3d getPerspectiveMatrix() const override { return m_view.perspectiveMatrix(); }
    void getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity,
                                  bool includePerspective = true) const override;
    void getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    OdUInt32 viewportId() const override { return OdUInt32(m_view.clientInfo().viewportId); }
    OdDbStub* viewportObjectId() const override { return m_view.clientInfo().viewportObjectId; }
    bool layerVisible(OdDbStub* layerId) const override { return m_view.isLayerVisible(layerId); }
    double linetypeScaleMultiplier() const override { return m_view.OdGsViewImpl::linetypeScaleMultiplier(); }

private:
    OdGsViewImpl& m_view;
    double m_lineweightFactor = 1.0;
};

/// A view and its vectorizer in one object. Where both have an operation of one name, the vectorizer's is meant;
/// reach the view's through `view()`.
class OdGsBaseVectorizeViewDef : public OdGsViewImpl, public OdGsBaseVectorizer
{
public:
    OdGsBaseVectorizeViewDef() : OdGsBaseVectorizer(static_cast<OdGsViewImpl&>(*this)) {}

    /// Answers for the view's classes and their protocol extensions, whatever class a descendant claims to be of.
    OdRxObject* queryX(const OdRxClass* protocol) const override;
    /// Also makes it the vectorizer's context.
    void setUserGiContext(OdGiContext* context) override;

    using OdGsBaseVectorizer::getNumPixelsInUnitSquare;
    using OdGsBaseVectorizer::isPerspective;
    using OdGsBaseVectorizer::linetypeScaleMultiplier;
    using OdGsBaseVectorizer::setVisualStyle;
    using OdGsBaseVectorizer::visualStyle;
};

/// What a render mode asks drawables to regenerate for.
OdGiRegenType odgsRegenTypeOf(OdGsView::RenderMode mode);
