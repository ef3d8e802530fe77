#include "sdk/gs/OdGsBaseVectorizer.h"

#include <algorithm>
#include <cmath>

OdGiRegenType odgsRegenTypeOf(OdGsView::RenderMode mode)
{
    switch (mode)
    {
    case OdGsView::kBoundingBox:
        return kOdGiForExtents;
    case OdGsView::kHiddenLine:
        return kOdGiHideOrShadeCommand;
    case OdGsView::kFlatShaded:
    case OdGsView::kGouraudShaded:
    case OdGsView::kFlatShadedWithWireframe:
    case OdGsView::kGouraudShadedWithWireframe:
        return kOdGiRenderCommand;
    default:
        return kOdGiStandardDisplay;
    }
}

void OdGsBaseVectorizer::beginViewVectorization()
{
    setWorldToEyeTransform(m_view.viewingMatrix());
    OdGiBaseVectorizer::beginViewVectorization();
}

void OdGsBaseVectorizer::display(bool)
{
    for (const OdGiDrawablePtr& drawable : m_view.drawables())
        if (!regenAbort())
            draw(drawable);
}

void OdGsBaseVectorizer::setLineweightOverride(double factor)
{
    m_lineweightFactor = factor;
    setControlFlags(kLineweightOverride, factor != 1.0);
}

double OdGsBaseVectorizer::lineweightToPixelsOverride(double millimetres, bool roundToPixel) const
{
    const double pixels = std::max(1.0, m_view.lineweightToPixels(millimetres) * m_lineweightFactor);
    return roundToPixel ? std::round(pixels) : pixels;
}

int OdGsBaseVectorizer::lineweightToPixelsOverrideInt(OdDb::LineWeight lineweight) const
{
    return std::max(1, odgsRoundToPixel(m_view.lineweightToPixels(lineweight) * m_lineweightFactor));
}

OdGiRegenType OdGsBaseVectorizer::regenType() const
{
    return odgsRegenTypeOf(m_view.mode());
}

void OdGsBaseVectorizer::getNumPixelsInUnitSquare(const OdGePoint3d& point, OdGePoint2d& pixelDensity,
                                                  bool includePerspective) const
{
    m_view.OdGsViewImpl::getNumPixelsInUnitSquare(point, pixelDensity, includePerspective);
}

void OdGsBaseVectorizer::getViewportDcCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const
{
    upperRight = {m_view.fieldWidth() / 2.0, m_view.fieldHeight() / 2.0};
    lowerLeft = {-upperRight.x, -upperRight.y};
}

OdRxObject* OdGsBaseVectorizeViewDef::queryX(const OdRxClass* protocol) const
{
    if (OdRxObject* own = OdGsViewImpl::queryX(protocol))
        return own;
    if (OdGsViewImpl::desc()->isDerivedFrom(protocol))
        return OdRxObjectPtr(this).detach();
    return OdGsViewImpl::desc()->getX(protocol).detach();
}

void OdGsBaseVectorizeViewDef::setUserGiContext(OdGiContext* context)
{
    OdGsViewImpl::setUserGiContext(context);
    setContext(context);
}
