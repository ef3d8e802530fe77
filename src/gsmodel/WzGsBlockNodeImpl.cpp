/*
 * Draws a block's entities from one shared cache and keeps that cache, the entities' draw order
 * and the nodes that show the block in step. DoDraw is the centre: it records the cache through
 * CreateGraphics when the view has none, brings the draw order up to date and replays the cache. A
 * light change goes through Invalidate, which leaves the geometry as it is, a heavy one through
 * CleanData, which has the geometry cleaned. While DoDraw runs, m_isDrawing stops a block that
 * contains itself from recursing, and GetExtents from starting another fill.
 */
#include "gsmodel/WzGsBlockNodeImpl.h"

#include "common/WzMemoryReport.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/recorder/WzGiSimplifier.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeRules.h"
#include "kernel/WzDatabase.h"
#include "kernel/WzSettings.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/entities/text/OdDbAttributeDefinition.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "views/context/WzGsMetafileContext.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

// The base makes no CWzGsData, because a block's geometry lives in m_geometry. Its constructor for
// plain drawables also leaves kGsNodeDrawOrderCurrent unset, so the first draw numbers the
// entities.
CWzGsBlockNodeImpl::CWzGsBlockNodeImpl(CWzGsModelImpl* model, const OdDbBlockTableRecord* record)
    : CWzGsEntityNodeImpl(model, record, false), m_geometry(std::make_unique<CWzGsGroupedGeometry>(model, this))
{
    SetFlag(kGsNodeBlock);
    if (record->isFromExternalReference() || record->isDependent())
        SetFlag(kGsNodeXref);
}

CWzGsBlockNodeImpl::~CWzGsBlockNodeImpl() = default;

// The unchecked cast holds because the constructor accepts nothing but a block table record.
// Callers still test for null.
const OdDbBlockTableRecord* CWzGsBlockNodeImpl::GetRecord() const
{
    return static_cast<const OdDbBlockTableRecord*>(GetDbObject());
}

// A paper space other than the one that getPaperSpaceId returns counts as an ordinary block.
bool CWzGsBlockNodeImpl::IsCurrentSpace() const
{
    const OdDbDatabase* database = GetModelImpl()->GetDatabase();
    const OdDbObjectId id = underlyingDrawableId();
    return database && (id == database->getModelSpaceId() || id == database->getPaperSpaceId());
}

void CWzGsBlockNodeImpl::AddNode(CWzGsEntityNodeImpl* node)
{
    if (node)
        m_children.Insert(node);
}

void CWzGsBlockNodeImpl::InvalidateChildren()
{
    if (m_children.IsEmpty())
        return;
    // Taken out first: in a block that contains itself, a child's invalidation leads back here.
    for (CWzGsEntityNodeImpl* child : m_children.Take())
        child->Invalidate(nullptr);
}

bool CWzGsBlockNodeImpl::UseOwnerCache() const
{
    // Above both limits, sharing one cache saves more than drawing it instance by instance costs.
    constexpr int kMaxInlineReferences = 5;
    constexpr int kMaxInlineEntities = 10;

    const OdDbBlockTableRecord* record = GetRecord();
    if (!record || IsCurrentSpace())
        return false;
    const int references = GetWzDbExtension()->GetBlockNumRefs(record);
    // Tested before the settings, so that no option can inline such a block: 6 references to 11
    // entities end here, while 6 to 10, or 5 to 500, go on to the options.
    if (references > kMaxInlineReferences && GetWzDbExtension()->GetBlockChildCount(record) > kMaxInlineEntities)
        return false;
    if (WzSettings().blockOptions.Has(BlockOption::InlineAnonymousBlocks) && references <= 1 && record->isAnonymous())
        return true;
    return WzSettings().regenOptions.Has(RegenOption::InlineBlocks);
}

bool CWzGsBlockNodeImpl::Draw(CWzGsMetafileContext* context, bool, bool viewportDraw,
                              CWzModifierTransformations* modifiers)
{
    return DoDraw(context, modifiers, viewportDraw);
}

bool CWzGsBlockNodeImpl::DoDraw(CWzGsMetafileContext* context, CWzModifierTransformations* modifiers, bool)
{
    // A nested call for the same block ends here. The rollback below clears the mark on every way
    // out.
    if (m_isDrawing || !GetRecord())
        return false;
    const QScopedValueRollback drawing(m_isDrawing, true);
    const CWzViewDrawInfo* info = context->GetViewDrawInfo();
    bool isDrawn = false;
    try
    {
        // The factor is the inverse of the model's scale: a scale of 4 gives 0.25.
        if (!m_geometry->GraphicsExist(info))
            CreateGraphics(context, 1 / context->GetWzGsMatrixCalculator().GetModelToWorldMatrix().scale());
        // Needed when the cache outlived an Invalidate; straight after CreateGraphics it returns
        // at once.
        UpdateDrawOrder();
        // A hidden block still has its cache recorded, and only the replay is left out.
        if (!(GetDrawModes() & (WzDrawMode::kHidden | WzDrawMode::kSuppressed)))
            isDrawn = m_geometry->DrawCache(context, modifiers, info->IsInsideSelect());
        if (info->HasDecoration(CWzViewDrawInfo::kWithAttributeDefinitions))
            DrawAttributeDefinitions(context);
        // Sets again what Invalidate cleared in the base class while the cache stayed.
        SetGraphicsExist(info->GetWzView(), true);
    }
    catch (const OdError&)
    {
        // A block that fails costs only itself.
    }
    // Stays true when the cache was drawn and only the attribute definitions threw.
    return isDrawn;
}

void CWzGsBlockNodeImpl::DrawAttributeDefinitions(CWzGsMetafileContext* context) const
{
    CWzViewDrawInfo* info = context->GetViewDrawInfo();
    // The old values are captured before the two setters below change them, and come back even if
    // a definition throws.
    const auto restore = qScopeGuard([info, usedModel = info->UseGsModel(), wasDragging = info->IsDragging()] {
        info->SetUseGsModel(usedModel);
        info->SetIsDragging(wasDragging);
    });
    info->SetUseGsModel(false);
    info->SetIsDragging(true);
    for (const OdDbObjectId id : GetRecord()->entityIds())
        if (const OdDbObjectPtr entity = id.openObject(); wzKindOf<OdDbAttributeDefinition>(entity))
            context->wz_draw(entity);
}

void CWzGsBlockNodeImpl::CreateGraphics(CWzGsMetafileContext* context, double deviationFactor)
{
    const CWzSaveRegenAbortState noAbort(*context);
    const bool isSpace = IsCurrentSpace();
    m_geometry->SetIsSpace(isSpace);
    const OdGeMatrix3d eyeToWorld = context->GetWzGsMatrixCalculator().GetEyeToWorldMatrix();
    // The recording takes each entity's number as its depth, so the numbers must follow the draw-order table first.
    UpdateDrawOrder();
    std::make_unique<CWzGiSimplifier>(context, deviationFactor)
        ->DrawNode(m_geometry.get(), this, &eyeToWorld, !isSpace);
    // Reached only when the recording did not throw, so a failed one is not marked here as
    // existing.
    SetGraphicsExist(context->GetViewDrawInfo()->GetWzView(), true);
    SetFlag(kGsNodeDrawOrderCurrent);
}

void CWzGsBlockNodeImpl::AddChildNode(CWzGsEntityNodeImpl* child)
{
    // With no cache there is nothing to queue into; the next recording covers the whole block.
    if (IsGraphicsValid(nullptr))
        m_geometry->InsertGsNode(child, nullptr, nullptr);
    InvalidateChildren();
    CWzGsEntityNodeImpl::AddChildNode(child);
}

void CWzGsBlockNodeImpl::SetModelMatrix(const OdGeMatrix3d& matrix)
{
    m_geometry->SetGeometryToModelMatrix(m_geometry->GetGeometryToModelMatrix(), matrix);
}

void CWzGsBlockNodeImpl::UpdateDrawOrder()
{
    if (HasFlag(kGsNodeDrawOrderCurrent) || !GetModelImpl()->IsEnabled() || !GetRecord())
        return;
    std::uint32_t order = 0;
    for (const OdDbObjectId id : GetRecord()->entityIdsInDrawOrder())
    {
        ++order;
        // Erased objects are opened too, and every id uses up a number: of three ids whose second
        // has no entity node, the others get 1 and 3, and the maximum is 3.
        CWzGsEntityNodeImpl* node = wzAsEntityNode(GetModelImpl()->CreateGsNode(id.openObject(OdDb::kForRead, true)));
        if (!node || node->GetDrawOrder() == order)
            continue;
        // Stored first, because the node's UpdateDrawOrder reads the number back to pass it to its
        // records.
        node->SetDrawOrder(static_cast<int>(order));
        node->UpdateDrawOrder();
    }
    m_geometry->SetMaxDrawOrder(order);
    SetFlag(kGsNodeDrawOrderCurrent);
}

bool CWzGsBlockNodeImpl::IsGraphicsValid(const CWzView* view) const
{
    return m_geometry->GraphicsExist(view);
}

void CWzGsBlockNodeImpl::SetGraphicsExist(const CWzView* view, bool exist)
{
    // Only true reaches the geometry. After false, IsGraphicsValid, which asks the geometry, can
    // still say yes.
    if (exist)
        m_geometry->SetGraphicsExist(view);
    CWzGsEntityNodeImpl::SetGraphicsExist(view, exist);
}

void CWzGsBlockNodeImpl::Invalidate(const CWzView* view)
{
    if (HasFlag(kGsNodeDetached) || !IsGraphicsValid(view))
        return;
    SetFlag(kGsNodeDrawOrderCurrent, false);
    SetGraphicsExist(view, false);
}

void CWzGsBlockNodeImpl::MarkErased(bool erased)
{
    // Must precede the base call, which sets the flag tested here. Erasing an erased block again
    // cleans nothing.
    if (erased && !HasFlag(kGsNodeErased))
        CleanData(nullptr, false);
    CWzGsEntityNodeImpl::MarkErased(erased);
}

void CWzGsBlockNodeImpl::CleanData(const CWzView* view, bool all)
{
    if (all && HasFlag(kGsNodeXref))
        m_geometry->RemoveAllNodes();
    m_geometry->CleanData(view, all);
    if (!all)
        InvalidateChildren();
    SetGraphicsExist(view, false);
}

const OdGeExtents3d& CWzGsBlockNodeImpl::GetExtents(const CWzView* view)
{
    if (!IsGraphicsValid(view) || !m_geometry->IsExtentsValid())
    {
        // Filling needs a view to draw for, so without one the answer is the invalid box.
        if (!view)
            return OdGeExtents3d::kInvalid;
        // During a recording the extents are those gathered so far.
        if (!m_isDrawing)
            FillCache(view);
    }
    return m_geometry->GetOverallExtents(nullptr, view);
}

void CWzGsBlockNodeImpl::FillCache(const CWzView* view) const
{
    // The active area is made practically endless, since the extents must cover the whole block
    // and not just what the view shows.
    constexpr double kFar = 1e300;
    CWzViewDrawInfo info;
    info.InitializeDatabase(GetModelImpl()->GetDatabase());
    info.InitializeFromWzView(view);
    info.SetInitialActiveAreaInViewCoordinates({{-kFar, -kFar, -kFar}, {kFar, kFar, kFar}});
    info.SetDrawSkipped(true);

    const auto context = std::make_unique<CWzGsMetafileContext>();
    context->BeginUpdate(info);
    // Declared after the context, so that EndUpdate runs before the context is destroyed.
    const auto pass = qScopeGuard([&] { context->EndUpdate(); });
    context->DrawObject(GetRecord());
}

bool CWzGsBlockNodeImpl::HasSize() const
{
    // A block that is gone counts both as having a size and as being of zero size, so its size is
    // always settled once the graphics are valid.
    return IsGraphicsValid(nullptr) && (IsGone() || m_geometry->IsExtentsValid());
}

bool CWzGsBlockNodeImpl::IsZeroSize() const
{
    return IsGraphicsValid(nullptr) && (IsGone() || m_geometry->IsEmptyExtents());
}

bool CWzGsBlockNodeImpl::HasGraphics() const
{
    return m_geometry->HasInfiniteDataAtAnyDepth();
}

void CWzGsBlockNodeImpl::CalculateMemoryData(CWzMemoryReport& report) const
{
    wzReportInstance(report, "CWzGsBlockNodeImpl", sizeof(*this), m_children.GetExtraBytes());
    ReportParts(report);
}
