#include "views/context/WzViewDrawContextImpl.h"

#include "kernel/WzSystemServices.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/gi/OdGiDrawable.h"
#include "views/context/WzDrawModes.h"
#include "views/context/WzGsViewGate.h"

#include <QScopeGuard>

namespace
{
constexpr std::size_t kDeviationTypes = kOdGiMaxDevForFacet + 1;
}

std::atomic<std::int32_t> CWzViewDrawContextImpl::m_iUpdateSceneLocked = 0;

CWzViewDrawContextImpl::CWzViewDrawContextImpl()
{
    setDeviation(OdGeDoubleArray(kDeviationTypes, CWzDeviation::kFinest));
}

void CWzViewDrawContextImpl::BeginUpdate(const CWzViewDrawInfo& info)
{
    m_drawInfo = info;
    CWzGsViewGate* gate = GetWzViewGate();
    gate->InitFromViewDrawInfo(info);
    gate->beginViewVectorization();
    setDrawContext(gate);
    // Last, since a pass that failed to begin is not ended.
    ++m_updateDepth;
}

void CWzViewDrawContextImpl::EndUpdate()
{
    --m_updateDepth;
    GetWzViewGate()->endViewVectorization();
}

OdGiWorldGeometry* CWzViewDrawContextImpl::GetGiGeometry()
{
    return GetWzViewGate();
}

std::optional<double> CWzViewDrawContextImpl::GetActiveAreaToFieldRatio() const
{
    const OdGeExtents3d& area = GetActiveAreaEye();
    const OdGeVector3d size = area.diagonal();
    if (!area.isValidExtents() || (OdZero(size.x) && OdZero(size.y)))
        return std::nullopt;
    return size.x > size.y ? size.x / m_drawInfo.GetFieldWidth() : size.y / m_drawInfo.GetFieldHeight();
}

bool CWzViewDrawContextImpl::CheckRegenAbortRoutine() const
{
    return GetWzSystemServices()->IsUserInterrupt();
}

void CWzViewDrawContextImpl::wz_display(bool update)
{
    if (CWzViewportSnapShot::IsViewSettingsValid(GetWzViewGate()))
        GetWzViewGate()->display_public(update);
}

OdGiRegenType CWzViewDrawContextImpl::wz_regenType() const
{
    return m_drawInfo.GetRenderMode() == OdGsView::k2DOptimized ? kOdGiStandardDisplay
                                                                : GetWzViewGate()->Vectorizer::regenType();
}

void CWzViewDrawContextImpl::wz_draw(const OdGiDrawable* drawable)
{
    CWzGsViewGate* gate = GetWzViewGate();
    CWzDbExtension* extension = GetWzDbExtension();
    const bool drewDefinitions = extension->IsAttributeDefinitionDrawEnabled();
    const bool wasHighlighted = gate->isHighlighted();
    const bool highlighted = m_drawInfo.HasDecoration(kWzAnyHighlight);
    const auto restore = qScopeGuard([&] {
        if (highlighted != wasHighlighted)
            gate->highlight(wasHighlighted);
        extension->EnableAttributeDefinitionDraw(drewDefinitions);
    });

    if (m_drawInfo.HasDecoration(CWzViewDrawInfo::kWithAttributeDefinitions))
        extension->EnableAttributeDefinitionDraw(true);
    if (highlighted != wasHighlighted)
        gate->highlight(highlighted);
    gate->Vectorizer::draw(drawable);
}

bool CWzViewDrawContextImpl::wz_worldDraw(const OdGiDrawable* drawable)
{
    try
    {
        return drawable->worldDraw(GetWzViewGate());
    }
    catch (const OdError&)
    {
        return true;
    }
}

void CWzViewDrawContextImpl::wz_viewportDraw(const OdGiDrawable* drawable)
{
    try
    {
        drawable->viewportDraw(GetWzViewGate());
    }
    catch (const OdError&)
    {
        // A drawable that fails costs only itself.
    }
}
