/*
 * Draws an entity from caches that its node owns instead of from the block's cache. DoDraw skips
 * what is smaller than a pixel, records the first cache when the view has no valid graphics, and
 * then draws it. Whatever fills, draws, empties or destroys a cache runs while that cache's record
 * stands in m_data, where Present puts it for the length of a scope. m_size steers the rest:
 * negative is unknown, zero is nothing to draw, and a positive value is compared with the pixel.
 */
#include "gsmodel/WzGsGeometryHostNode.h"

#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsExtentsSize.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzModifierScopes.h"
#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "sdk/db/OdDbEntity.h"
#include "views/context/WzGsMetafileContext.h"

/// Makes the node pass for an ordinary entity, the only one in one of its own caches.
class CWzGsGeometryHostNode::RecordingScope
{
public:
    // Members are set up in the order of their declaration, so the draw order is read once the
    // record is presented. The destructor's body runs before they are destroyed, so the order is
    // written back while the same record is still presented.
    RecordingScope(CWzGsGeometryHostNode& node, const OwnCache& cache)
        : m_node(node), m_presented(node.Present(cache)), m_recording(node.m_isRecording, true),
          m_drawOrder(static_cast<int>(node.GetDrawOrder()))
    {
        node.SetDrawOrder(1);
    }
    ~RecordingScope() { m_node.SetDrawOrder(m_drawOrder); }

private:
    CWzGsGeometryHostNode& m_node;
    QScopedValueRollback<CWzGsData*> m_presented;
    QScopedValueRollback<bool> m_recording;
    int m_drawOrder;
};

CWzGsGeometryHostNode::CWzGsGeometryHostNode(CWzGsModelImpl* model, const OdDbEntity* entity)
    : CWzGsEntityNodeImpl(model, entity, true)
{
    // m_size has no initialiser, so this call gives it its first value. A derived override could
    // not run from a constructor, as the qualified name makes plain.
    CWzGsGeometryHostNode::RecalculateExtents();
    AddCache();
}

CWzGsGeometryHostNode::~CWzGsGeometryHostNode()
{
    for (OwnCache& cache : m_caches)
    {
        // The record has to be alive and presented while its geometry is destroyed, because a
        // cache reaches the record through the node.
        const auto presented = Present(cache);
        cache.geometry.reset();
    }
}

// The returned reference points into a vector, so it holds only until the next cache is added.
CWzGsGeometryHostNode::OwnCache& CWzGsGeometryHostNode::AddCache()
{
    OwnCache& cache = m_caches.emplace_back();
    cache.geometry = std::make_unique<CWzGsGroupedGeometry>(GetModelImpl(), this);
    cache.record = std::make_unique<CWzGsData>(this);
    return cache;
}

bool CWzGsGeometryHostNode::DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations*, bool)
{
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    const OdGeExtents3d& extents = GetExtents(nullptr);
    // An extents pass takes the box at any size. Otherwise, outside a selection, a size of 0.3 is
    // skipped when a pixel covers 0.5, and so is an unknown size, which is negative.
    if (info->IsExtentsCalculationActive())
        context->AddExtents(extents);
    else if (!info->IsInsideSelect() && context->GetScreenPixelSize() > m_size)
        return false;

    const OwnCache& cache = m_caches.front();
    if (!IsGraphicsValid(info->GetWzView()) && OdNonZero(m_size))
    {
        EmptyCaches(nullptr);
        Record(context, cache);
        // The zero size keeps the test above from recording an empty entity again at each draw,
        // until the size is reset.
        if (cache.geometry->IsEmptyExtents())
            SetZeroSize();
    }
    return DrawOwnCache(context, cache, cache.record->GetGroupedGeometry());
}

void CWzGsGeometryHostNode::Record(CWzGsMetafileContext* context, const OwnCache& cache)
{
    const RecordingScope recording(*this, cache);
    const CWzGsMatrixCalculator& matrices = context->GetWzGsMatrixCalculator();
    const OdGeMatrix3d eyeToWorld = matrices.GetEyeToWorldMatrix();
    const CWzSaveRegenAbortState noAbort(*context);
    // The simplifier gets the inverse of the model-to-world scale: a scale of 4 passes 0.25.
    std::make_unique<CWzGiSimplifier>(context, 1 / matrices.GetModelToWorldMatrix().scale())
        ->DrawNode(cache.geometry.get(), this, &eyeToWorld, true);

    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    cache.geometry->SetGraphicsExist(info);
    cache.geometry->AssembleChunks(info->GetWzView());
    // Called for its effect on the cache, as the result is dropped. DoDraw asks whether the
    // extents are empty right after this method.
    cache.geometry->GetOverallExtents(nullptr, info->GetWzView());
    SetGraphicsExist(info->GetWzView(), true);
}

bool CWzGsGeometryHostNode::DrawOwnCache(CWzGsMetafileContext* context, const OwnCache& cache,
                                         const CWzGsGroupedGeometry* surrounding)
{
    const CWzDrawOrderStateSaver drawOrderState(context);
    // With 10 in the context and 100 in the surrounding cache, the denominator becomes 1000 for
    // this draw.
    if (context->IsForTrackers() && surrounding)
        context->SetDrawOrderDenominator(context->GetDrawOrderDenominator() *
                                         static_cast<double>(surrounding->GetDrawOrderDenominator()));

    // The cache records the node again when it meets a view that it does not know yet.
    const RecordingScope recording(*this, cache);
    return cache.geometry->DrawCache(context, nullptr, false);
}

void CWzGsGeometryHostNode::SetModelMatrix(const OdGeMatrix3d& matrix)
{
    for (const OwnCache& cache : m_caches)
    {
        const auto presented = Present(cache);
        cache.geometry->SetGeometryToModelMatrix(cache.geometry->GetGeometryToModelMatrix(), matrix);
    }
}

void CWzGsGeometryHostNode::Invalidate(const CWzView* view)
{
    CWzGsEntityNodeImpl::Invalidate(view);
    for (const OwnCache& cache : m_caches)
    {
        const auto presented = Present(cache);
        cache.geometry->CleanData(view, false);
    }
    // The size is forgotten too, so an entity once found empty is measured anew by the next
    // GetExtents.
    m_size = kWzSizeUnknown;
}

void CWzGsGeometryHostNode::MarkErased(bool erased)
{
    // Clears only on the change to erased, not on a repeated call. The call is virtual, so a
    // derived node also drops what it has worked out.
    if (erased && !HasFlag(kGsNodeErased))
        ClearHostGeometry(nullptr);
    CWzGsEntityNodeImpl::MarkErased(erased);
}

// Without the test, emptying a cache would lead back here and start emptying all of them again.
void CWzGsGeometryHostNode::ResetGraphics(bool all, const CWzView* view)
{
    // The node's own caches ask for this too, while they are being cleaned and their record is presented.
    if (std::ranges::none_of(m_caches, [this](const OwnCache& cache) { return cache.record.get() == m_data; }))
        EmptyCaches(nullptr);
    CWzGsEntityNodeImpl::ResetGraphics(all, view);
}

void CWzGsGeometryHostNode::CleanData(const CWzView* view, bool all)
{
    ClearHostGeometry(view);
    CWzGsNodeImpl::CleanData(view, all);
}

void CWzGsGeometryHostNode::ClearHostGeometry(const CWzView* view)
{
    EmptyCaches(view);
    m_size = kWzSizeUnknown;
}

void CWzGsGeometryHostNode::EmptyCaches(const CWzView* view)
{
    for (const OwnCache& cache : m_caches)
    {
        const auto presented = Present(cache);
        cache.record->RemoveGeometry(true, view);
        cache.geometry->CleanData(view, true);
    }
    SetGraphicsExist(view, false);
}

const OdGeExtents3d& CWzGsGeometryHostNode::GetExtents(const CWzView*)
{
    if (!IsSizeCalculated())
        RecalculateExtents();
    return m_extents;
}

void CWzGsGeometryHostNode::RecalculateExtents()
{
    // Zero is the result for a node that is gone or an entity without extents. A failure leaves
    // the size unknown instead, so the next GetExtents tries again.
    SetZeroSize();
    if (IsGone())
        return;
    try
    {
        const OdDbEntityPtr entity = underlyingDrawable();
        m_size = entity->getGeomExtents(m_extents) == eNullExtents ? 0 : CalculateSize(m_extents);
    }
    catch (const OdError&)
    {
        m_extents = {};
        m_size = kWzSizeUnknown;
    }
}

void CWzGsGeometryHostNode::SetZeroSize()
{
    m_extents = {};
    m_size = 0;
}

bool CWzGsGeometryHostNode::HasGraphics() const
{
    return m_caches.front().geometry->HasInfiniteDataAtAnyDepth();
}

std::vector<CWzGsEntityNodeImpl::StreamPart> CWzGsGeometryHostNode::GetStreamParts() const
{
    std::vector<StreamPart> parts = CWzGsEntityNodeImpl::GetStreamParts();
    // The stream follows the order in which the caches were added, so changing that order changes
    // the layout of a snapshot.
    for (const OwnCache& cache : m_caches)
        parts.push_back({cache.record.get(), cache.geometry.get()});
    return parts;
}

void CWzGsGeometryHostNode::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsGeometryHostNode", sizeof(*this));
    ReportParts(report);
}
