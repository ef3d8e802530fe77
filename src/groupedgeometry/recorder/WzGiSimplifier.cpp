/*
 * Draws entities through a vectorizer without a device and files what comes out in a cache, by
 * entity and by part. DrawNode goes through RecordEntity, which finds or creates the node; the
 * first entity without a root above it becomes the root, and nested drawables come back through
 * draw() while their owner is being drawn. For each nested node RecordContents decides between
 * drawing it in place and referring to its own cache. DrawDrawable skips the nodes and draws
 * everything in place. The target, root, path, traits and part count are shared members, and scope
 * guards restore most of them on normal exit and on errors alike.
 */
#include "groupedgeometry/recorder/WzGiSimplifier.h"

#include "groupedgeometry/WzGsData.h"
#include "groupedgeometry/WzGsExtentsSize.h"
#include "groupedgeometry/WzGsGroupedGeometry.h"
#include "groupedgeometry/WzGsGroupedGeometryItem.h"
#include "gsmodel/WzGsBlockNodeImpl.h"
#include "gsmodel/WzGsModelImpl.h"
#include "gsmodel/WzGsNodeModifier.h"
#include "kernel/WzDatabase.h"
#include "sdk/db/WzDbExtension.h"
#include "sdk/db/tables/OdDbBlockTableRecord.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/rx/OdError.h"
#include "views/context/WzGsMetafileContext.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace
{
/// In a paper-space viewport whose layout asks for it, dashes keep their size on the sheet.
double GetLinetypeScaleMultiplier(const CWzViewDrawInfo& info, double fieldWidth)
{
    const auto viewport = OdDbViewport::cast(info.GetViewportId().openObject());
    if (!viewport)
        return 1.0;
    const OdDbBlockTableRecordPtr space = viewport->ownerId().openObject();
    const OdSmartPtr<OdDbLayout> layout = space ? space->getLayoutId().openObject() : nullptr;
    // The layout's overall viewport shows the sheet itself, so it keeps a multiplier of 1.0 like a
    // view without a viewport.
    const bool isScaled = layout && layout->getPSLTSCALE() && layout->overallVportId() != info.GetViewportId();
    return isScaled ? wzGetViewportScale(info.GetViewportId(), fieldWidth) : 1.0;
}

/// The model units that one pixel covers, measured along a diagonal so that no direction of view makes it vanish.
double MeasurePixelSize(const CWzViewDrawInfo& info, const OdGeVector3d& modelViewDir, const OdGeMatrix3d& modelToEye)
{
    // Sums three perpendicular unit vectors and sees how many pixels the result spans on the
    // screen. If it becomes (1, 1, 1) in eye space, with a field of 100 by 50 on 1000 by 500
    // pixels, both axes give 10 pixels per unit, so a pixel covers 0.1 units.
    const OdGeVector3d depth = modelViewDir.normal();
    const OdGeVector3d across = depth.perpVector().normal();
    const OdGeVector3d diagonal = modelToEye * (depth + across + depth.crossProduct(across).normal());
    const double pixels = std::max(std::abs(diagonal.x * info.GetPixelWidth() / info.GetFieldWidth()),
                                   std::abs(diagonal.y * info.GetPixelHeight() / info.GetFieldHeight()));
    // The lower bound keeps the division finite when the transform flattens the diagonal to
    // nothing.
    return 1.0 / (pixels > kWzZeroLength ? pixels : kWzZeroLength);
}

/// Keeps layer "0" unresolved while it lives: what it stands for differs from one insertion to the next.
auto KeepLayerZero()
{
    // The caller must keep the returned guard in a variable, because the setting goes back as soon
    // as the guard is destroyed. Without an extension both steps do nothing.
    CWzGiExtension* hook = GetWzGiExtension();
    const bool wasResolved = hook && hook->UseEffectiveLayer();
    if (hook)
        hook->SetUseEffectiveLayer(false);
    return qScopeGuard([hook, wasResolved] {
        if (hook)
            hook->SetUseEffectiveLayer(wasResolved);
    });
}
} // namespace

// The context is kept by pointer and read again in every recording, so it must outlive the last of
// them. SetUpView has to come before UpdateDeviations, which reads the transforms that it
// establishes.
CWzGiSimplifier::CWzGiSimplifier(CWzGsMetafileContext* context, double deviationFactor)
    : m_drawContext(context), m_deviationFactor(deviationFactor), m_usesLineStrips(context->CanUsePrimitiveRestart()),
      m_wasHatchOptimized(GetWzDbExtension()->IsHatchOptimizationEnabled()),
      m_databaseContext(OdGiContextForDbDatabase::createObject()), m_model(context->GetWzGsModelImpl())
{
    const CWzViewDrawInfo& info = *context->GetViewDrawInfo();
    m_databaseContext->disableLayoutHelperLinkReactors(true);
    m_databaseContext->enableGsModel(false);
    m_databaseContext->setPlotGeneration(info.IsPlotGeneration());
    m_databaseContext->setPaletteBackground(info.GetBackground());
    m_databaseContext->setDatabase(info.GetWzDatabase());
    SetUpView();

    setDrawContext(this);
    output().setDestGeometry(*this);
    linetyper()->disable();
    // Entities on layers that are off are let through for the recorder's whole life, whereas
    // DrawNode decides about frozen layers call by call.
    setControlFlags(kDrawLayerOff, true);
    setDrawContextFlags(kPlinesAsPrimitives, true);
    // The three tolerances are handed over by address before they hold values; UpdateDeviations
    // fills them below, before anything is drawn. Each serves a different space: eye for the
    // linetyper, model for the step from model to eye, world for the simplifier.
    linetyper()->setDeviation(&m_eyeDeviation);
    modelToEyeProc()->setDeviation(&m_modelDeviation);
    setDeviation(&m_worldDeviation);
    UpdateDeviations();

    // What lies outside this view will be wanted after the next pan.
    GetWzDbExtension()->EnableHatchOptimization(false);
}

// Puts back a setting that all recorders share, so the recorder made last must go first. If the
// outer one saved true and the inner one false, destroying the outer one first would leave the
// setting at false.
CWzGiSimplifier::~CWzGiSimplifier()
{
    GetWzDbExtension()->EnableHatchOptimization(m_wasHatchOptimized);
}

void CWzGiSimplifier::SetUpView()
{
    const CWzViewDrawInfo& info = *m_drawContext->GetViewDrawInfo();
    const OdGsClientViewInfo client{.viewportObjectId = info.GetViewportId()};
    init(nullptr, &client, false);
    setUserGiContext(m_databaseContext);
    // The lower left corner gets the full pixel height and the upper right corner 0, so y grows
    // downwards as in window coordinates.
    setViewport(OdGsDCRectDouble(OdGePoint2d(0.0, info.GetPixelHeight()), OdGePoint2d(info.GetPixelWidth(), 0.0)));
    setView(info.GetPosition(), info.GetTarget(), info.GetUpVector(), info.GetFieldWidth(), info.GetFieldHeight(),
            info.IsPerspective() ? kPerspective : kParallel);
    // Without the depth clips, geometry in front of or behind the view's planes is recorded too.
    setEnableFrontClip(false);
    setEnableBackClip(false);
    setLensLength(info.GetLensLength());
    setMode(info.GetRenderMode());
    setViewportBorderVisibility(false);
    // Reads the vectorizer's own field width and therefore has to follow setView.
    setLinetypeScaleMultiplier(GetLinetypeScaleMultiplier(info, fieldWidth()));
    beginViewVectorization();
    // The caches take their coordinates from the context's matrices, so the recorder must use the very same.
    setWorldToEyeTransform(m_drawContext->GetWzGsMatrixCalculator().GetWorldToEyeMatrix());
}

// The results hold for the transforms current at the call. With a model scaled by 10 in a view of
// 10 pixels per world unit and a factor of 1, a pixel is 0.01 model units, which makes 0.1 in the
// world and, if the eye transform keeps lengths, 0.1 in eye space. The conversion follows the
// model's x axis alone, so under uneven scaling the other axes do not count.
void CWzGiSimplifier::UpdateDeviations()
{
    const OdGiModelToViewProc& transforms = *modelToEyeProc();
    const OdGeVector3d modelViewDir = transforms.eyeToModelTransform() * OdGeVector3d::kZAxis;
    const double pixelSize = m_deviationFactor * MeasurePixelSize(*m_drawContext->GetViewDrawInfo(), modelViewDir,
                                                                  transforms.modelToEyeTransform());
    const OdGeVector3d inWorld = transforms.modelToWorldTransform() * OdGeVector3d(pixelSize, 0.0, 0.0);
    m_modelDeviation.Update(m_drawContext, transforms.modelToEyeTransform(), pixelSize);
    m_worldDeviation.Update(m_drawContext, transforms.worldToEyeTransform(), inWorld.length());
    m_eyeDeviation.Update(m_drawContext, OdGeMatrix3d::kIdentity,
                          (transforms.worldToEyeTransform() * inWorld).length());
}

void CWzGiSimplifier::SetOutputTransform(const OdGeMatrix3d& eyeToGeometry)
{
    // The comparison has a tolerance, so a matrix very close to the identity is dropped as well.
    m_outputTransform = eyeToGeometry.isEqualTo(OdGeMatrix3d::kIdentity) ? std::nullopt : std::optional(eyeToGeometry);
}

void CWzGiSimplifier::DrawNode(CWzGsGroupedGeometry* geometry, CWzGsNode* node, const OdGeMatrix3d* geometryToModel,
                               bool drawFrozenLayers)
{
    const auto layerZero = KeepLayerZero();
    // RecordChild reads this mark to recognise a block that contains itself.
    const QScopedValueRollback busy(geometry->m_isBusy, true);
    setControlFlags(kDrawLayerFrozen, drawFrozenLayers);
    m_target = geometry;
    m_partCount = 0;

    const CWzGsMatrixCalculator& matrices = m_drawContext->GetWzGsMatrixCalculator();
    if (geometryToModel && geometry->GetObjectCount() == 0)
    {
        // With the view's eye-to-world matrix as its own, the cache has the eye's coordinates, so
        // the conveyor's output can be filed unchanged. A cache that already holds objects keeps
        // its matrix, and the output is taken from eye to world and on into its coordinates
        // instead.
        geometry->SetGeometryToModelMatrix(*geometryToModel, matrices.GetWorldToEyeMatrix());
        m_outputTransform.reset();
    }
    else
        SetOutputTransform(geometry->GetModelToGeometryMatrix() * matrices.GetEyeToWorldMatrix());
    RecordEntity(node->underlyingDrawable());
}

void CWzGiSimplifier::DrawDrawable(OdRxObject* database, CWzGsGroupedGeometry* geometry, const OdGiDrawable* drawable)
{
    const CWzGsMatrixCalculator& matrices = m_drawContext->GetWzGsMatrixCalculator();
    const bool isNew = geometry->GetObjectCount() == 0 && geometry->GetItems().empty();
    if (isNew && geometry->IsSpace())
        geometry->SetGeometryToModelMatrix(matrices.GetEyeToWorldMatrix(), matrices.GetWorldToEyeMatrix());
    // The test looks at objects and not at items, so further drawables go into a scratch cache
    // under the same rule as the first for as long as it counts no objects.
    SetOutputTransform(geometry->GetObjectCount() == 0 && !geometry->IsSpace()
                           ? matrices.GetEyeToModelMatrix()
                           : geometry->GetModelToGeometryMatrix() * matrices.GetEyeToWorldMatrix());

    // A database of another kind, or a drawing without a model, leaves the current model in use.
    if (const CWzDatabasePtr drawing = CWzDatabase::cast(database))
    {
        m_databaseContext->setDatabase(drawing);
        if (drawing->GetGsModel())
            m_model = static_cast<CWzGsModelImpl*>(drawing->GetGsModel());
    }
    // Items name their traits by records of a model's pool.
    if (!m_model)
        return;
    const QScopedValueRollback target(m_target, geometry);
    const QScopedValueRollback scratch(m_isScratch, true);
    DrawInline(drawable);
    // The count is not reset here, so drawables recorded one after another carry on the numbering.
    geometry->SetMaxDrawOrder(m_partCount);
}

void CWzGiSimplifier::draw(const OdGiDrawable* drawable)
{
    // The nodes of a block's entities belong to the block's own cache, and must not come to point into a scratch one.
    if (m_isScratch)
        DrawInline(drawable);
    else
        RecordEntity(drawable);
}

void CWzGiSimplifier::DrawInline(const OdGiDrawable* drawable)
{
    // The vectorizer changes and restores the traits around a drawable without going through the setters.
    m_item = nullptr;
    // Runs on an error too. RecordEntity catches it and recording goes on, and the next primitive
    // must not land in an item chosen under the old traits.
    const auto forgetItem = qScopeGuard([this] { m_item = nullptr; });
    // The qualified call bypasses the override above, which would lead straight back here.
    Vectorizer::draw(drawable);
}

bool CWzGiSimplifier::doDraw(OdUInt32 drawableFlags, const OdGiDrawable* drawable)
{
    // Declared before the rollback that points to it, so that the pointer is reset before the
    // traits are destroyed. Drawables that are not compound pass on the traits of the compound
    // around them.
    std::optional<OdGiSubEntityTraitsData> lent;
    if (drawableFlags & OdGiDrawable::kDrawableIsCompoundObject)
        lent = GetTraitsForContents();
    const QScopedValueRollback<const OdGiSubEntityTraitsData*> blockTraits(m_blockTraits,
                                                                           lent ? &*lent : m_blockTraits);
    const QScopedValueRollback flags(m_attributeFlags, drawableFlags);

    // A result of true means that the drawable is complete without regard to the view. Otherwise
    // viewportDraw adds the rest, and what worldDraw has already filed stays.
    if (drawable->worldDraw(this))
        return true;
    if (m_root)
        m_root->GetModelImpl()->RegisterViewportDrawNode(m_root);
    drawable->viewportDraw(this);
    return false;
}

void CWzGiSimplifier::RecordEntity(const OdGiDrawable* drawable)
{
    if (!drawable)
        return;
    const OdDbObjectPtr object = drawable;
    if (object->isErased())
        return;
    CWzGsNodeImpl* anyNode = wzGsNodeFromObject(drawable);
    // Only persistent drawables get a new node. One that ends up without an entity node is drawn
    // in place as part of the entity around it.
    if (!anyNode && m_model && drawable->isPersistent())
        anyNode = m_model->CreateGsNode(drawable);
    CWzGsEntityNodeImpl* node = wzAsEntityNode(anyNode);

    try
    {
        if (!node)
            return DrawInline(drawable);
        const QScopedValueRollback model(m_model, node->GetModelImpl());
        // A block adds no id to the path, which holds entities only: for a line drawn in place
        // inside a reference, the path is the reference and then the line.
        if (node->HasFlag(kGsNodeBlock))
            return RecordContents(node, drawable);

        // The path is built from the ids after this one is added, and both are taken back on
        // leaving, so siblings start from the same path.
        m_ids.append(object->objectId());
        const auto leave = qScopeGuard([this] { m_ids.pop_back(); });
        const QScopedValueRollback path(m_path, CWzGsEntityPath(m_ids));
        if (m_root)
            RecordContents(node, drawable);
        else
            RecordRoot(node, drawable);
    }
    catch (const OdError&)
    {
        // What was filed before the error stays; the vectorizer has popped what the entity left pushed.
    }
}

void CWzGiSimplifier::RecordRoot(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable)
{
    const CWzViewDrawInfo* info = m_drawContext->GetViewDrawInfo();
    CWzGsData* data = node->GetGsData();
    const bool isInCommonCache = node->HasFlag(kGsNodeGroupable) && node->HasCommonCacheItem();
    // A destroyed view leaves its geometry behind for the next view of the same key.
    if (!isInCommonCache && data && data->HasRangesOfView(CWzGsGroupedGeometry::GetVpNum(info)))
        data->RemoveGeometry(false, info->GetWzView());
    m_target->RegisterNode(m_drawContext, node);
    // The common cache already holds this entity's primitives, so registering the node and syncing
    // its draw order is enough.
    if (isInCommonCache)
        return node->SyncDrawOrder();

    const QScopedValueRollback root(m_root, node);
    const QScopedValueRollback<const CWzGsGroupedGeometryItem*> firstDashedItem(m_firstDashedItem, nullptr);
    const QScopedValueRollback parts(m_partCount, 0U);
    // Declared after the rollback of the part count and hence run before it, while the count is
    // still this entity's own. It also runs after an error, so a partly recorded entity still gets
    // its draw order.
    const auto finish = qScopeGuard([&] {
        if (data)
            data->SetDrawOrder(static_cast<int>(node->GetDrawOrder()), m_partCount);
    });
    RecordContents(node, drawable);
}

void CWzGiSimplifier::RecordContents(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable)
{
    // Whether it is drawn here or referred to, a change to the block must reach the entity that shows it.
    if (CWzGsBlockNodeImpl* block = wzAsBlockNode(node); block && m_root)
        block->AddNode(m_root);

    // A node that does not use its owner's cache is referred to, and this can be the root itself.
    // Without a root the node is a block that DrawNode is recording: it is drawn in place, and
    // each of its entities then becomes a root.
    if (m_root && !node->UseOwnerCache())
    {
        if (node->HasFlag(kGsNodeBlock) || !(node->GetDrawModes() & WzDrawMode::kNotDrawn))
            RecordChild(node, drawable);
    }
    else if (!m_root || !(node->GetDrawModes() & WzDrawMode::kNotDrawn))
        DrawInline(drawable);
}

void CWzGiSimplifier::RecordChild(CWzGsEntityNodeImpl* node, const OdGiDrawable* drawable)
{
    CWzGsGroupedGeometry* ownCache = node->GetGroupedGeometry();
    // If block B holds a reference to B, B's cache is marked busy when the reference is reached,
    // and the descent ends here instead of going on without end.
    const bool containsItself = ownCache && ownCache->m_isBusy;
    if (containsItself)
        return;

    // A block is filed under the traits of its reference, which are current; any other node under its own.
    m_item = nullptr;
    const QScopedValueRollback flags(m_attributeFlags);
    // Keeps a copy by value, because setAttributes overwrites the vectorizer's traits with those
    // of the drawable. The early return for invisible drawables relies on this guard as well.
    const auto restoreTraits = qScopeGuard([this, outer = entityTraitsData()] {
        entityTraitsData() = outer;
        setEntityTraitsDataChanged();
        m_item = nullptr;
    });
    if (!node->HasFlag(kGsNodeBlock))
        m_attributeFlags = setAttributes(drawable);
    else if (m_root->GetGsData())
        m_root->GetGsData()->SetTopBand(m_partCount == 0);
    // For a block these are still the flags that doDraw stored for the drawable around it, so an
    // invisible reference hides its block.
    if (m_attributeFlags & OdGiDrawable::kDrawableIsInvisible)
        return;

    CWzGsNodeModifier modifier;
    FillModifier(modifier);
    const OdGeMatrix3d& modelToGeometry = m_target->GetModelToGeometryMatrix();
    // The child is filed under the part number current before CountPart, and counts as one part
    // however much its own cache holds.
    GetCurrentItem(false, node->IsUnderlay())->AddChild(m_path, m_root, node, modifier, modelToGeometry, m_partCount);
    CountPart();

    if (ownCache && ownCache->GraphicsExist(m_drawContext->GetViewDrawInfo()))
        return;
    // The child's cache is magnified by this scale when shown, so its tolerance shrinks to match:
    // a factor of 2 at a scale of 10 becomes 0.2. A scale of 0 would divide by zero and leaves the
    // factor as it is.
    const double scale = (modelToGeometry * modifier.GetTransform()).scale();
    node->CreateGraphics(m_drawContext, scale > 0.0 ? m_deviationFactor / scale : m_deviationFactor);
}

void CWzGiSimplifier::SetRootFlag(std::uint32_t flags, bool on) const
{
    // There is no root while a scratch cache is filled, and then nothing is marked.
    if (m_root)
        m_root->SetFlag(flags, on);
}

double CWzGiSimplifier::WatchedDeviation::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    // The conveyor holds these objects by address and does not pass through the getters below, so
    // the mark has to be set here too.
    m_recorder.SetRootFlag(kGsNodeViewDependent);
    return CWzDeviation::deviation(type, point);
}

double CWzGiSimplifier::deviation(OdGiDeviationType type, const OdGePoint3d& point) const
{
    return modelDeviation().deviation(type, point);
}

// Marks the entity as soon as the tolerance is handed out, whether or not the drawable goes on to
// use it. The world and eye versions do the same.
const OdGiDeviation& CWzGiSimplifier::modelDeviation() const
{
    SetRootFlag(kGsNodeViewDependent);
    return m_modelDeviation;
}

const OdGiDeviation& CWzGiSimplifier::worldDeviation() const
{
    SetRootFlag(kGsNodeViewDependent);
    return m_worldDeviation;
}

const OdGiDeviation& CWzGiSimplifier::eyeDeviation() const
{
    SetRootFlag(kGsNodeViewDependent);
    return m_eyeDeviation;
}
