/*
 * Sets an SDK vectorizer up for one drawing pass from a CWzViewDrawInfo, and answers the
 * vectorizer's questions during the pass from the bound context. SetWzViewDrawContext has to come
 * before InitFromViewDrawInfo, because the set-up wires the geometry output to the context and
 * asks it for the render mode. A context gets its geometry either straight from the vectorizer's
 * output or through a chain that clips in depth, prepares perspective, projects, removes hidden
 * lines and flattens. Clips of the output are spliced into that chain during a pass and removed
 * when the next one connects. The helpers at the top turn layout, viewport and annotation settings
 * into the lineweight and linetype scales of the pass.
 */
#include "views/context/WzGsViewGate.h"

#include "kernel/WzDatabase.h"
#include "kernel/WzPlotSettingsManager.h"
#include "kernel/WzUtils.h"
#include "kernel/WzVectorizeDevice.h"
#include "kernel/WzView.h"
#include "sdk/db/OdDbHostAppServices.h"
#include "sdk/db/annotation/OdDbAnnotationScale.h"
#include "sdk/db/objects/OdDbDictionary.h"
#include "sdk/db/views/OdDbLayout.h"
#include "sdk/db/views/OdDbViewport.h"
#include "sdk/gs/OdDbAbstractViewportData.h"
#include "views/context/WzGsMetafileContext.h"
#include "views/context/WzViewDrawContextImpl.h"
#include "views/plotstyles/WzGiContextForDbDatabase.h"

ODRX_DEFINE_HOSTED_ABSTRACT_MEMBERS(CWzGsViewGate, OdRxObject)

namespace
{
/// Lineweights count hundredths of a millimetre.
constexpr double kMillimetresPerLineweight = 0.01;
constexpr double kMillimetresPerInch = 25.4;
/// In perspective, nothing nearer to the camera than this fraction of the focal length is drawn.
constexpr double kNearestFocalFraction = 0.9;
/// The gate dashes a linetype only when its pattern is twice as long as the SDK demands.
constexpr double kLinetypeCoarsening = 2.0;
/// An annotation scale this close to 0 scales nothing.
constexpr double kNoScale = 1e-10;
/// The draw state's word: the draw mode in the low half, the decoration above it, and the skip flag on top.
constexpr int kDecorationShift = 32;
constexpr OdUInt64 kDrawModeMask = 0xFFFFFFFFu;
// Only 31 bits wide, so that a shifted decoration fills bits 32 to 62 and cannot spill into the
// skip flag at bit 63.
constexpr OdUInt64 kDecorationMask = 0x7FFFFFFFu;
constexpr OdUInt64 kSkippedBit = OdUInt64(1) << 63;

// Null when the pass has no view; the callers test for it.
CWzVectorizeDevice* DeviceOf(const CWzViewDrawInfo& info)
{
    return info.GetWzView() ? info.GetWzView()->GetWzVectorizeDevice() : nullptr;
}

/// Pixels for each unit of lineweight on a plot; 0 for hairlines.
double PlotLineweightScale(const CWzViewDrawInfo& info, const OdDbLayout& layout)
{
    const CWzVectorizeDevice* device = DeviceOf(info);
    double paperWidth = 0.0;
    double paperHeight = 0.0;
    layout.getPlotPaperSize(paperWidth, paperHeight);
    // The paper sizes are divisors below, so a sheet without a size ends here. So does a layout
    // that prints neither lineweights nor plot styles.
    if (!device || OdZero(paperWidth) || OdZero(paperHeight) || !(layout.printLineweights() || layout.showPlotStyles()))
        return 0.0;
    // The paper size is that of the unturned sheet, whereas the device measures the turned one:
    // 210 x 297 must become 297 x 210 before the two are compared.
    if (layout.plotRotation() == OdDbPlotSettings::k90degrees || layout.plotRotation() == OdDbPlotSettings::k270degrees)
        std::swap(paperWidth, paperHeight);

    // The device's own resolution wins when it reports one. Otherwise the larger ratio of device
    // to paper counts: 2970 pixels across 297 mm make 10 pixels per millimetre, so a lineweight of
    // 25 comes out as 10 * 0.01 * 25 = 2.5 pixels.
    const double pixelsPerMillimetre =
        device->GetPixelPerMM() > OdGeTol::kDefault
            ? device->GetPixelPerMM()
            : std::max(device->GetDeviceWidth() / paperWidth, device->GetDeviceHeight() / paperHeight);
    const bool scaled = !info.IsModelLayout() && layout.scaleLineweights();
    return pixelsPerMillimetre * kMillimetresPerLineweight * (scaled ? wzGetPlotScale(&layout) : 1.0);
}

/// The same on the screen, where a sheet's lines are as wide as they will be on the paper and grow with the zoom.
double calcLwScale(const CWzView& sheet, const OdDbLayout& layout)
{
    const double plotScale = wzGetPlotScale(&layout);
    const double millimetresPerUnit =
        plotScale * (layout.plotPaperUnits() == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1.0);
    // Written as a negation so that a NaN scale, as 0 / 0 gives, is turned away together with zero
    // and negative ones.
    if (!(millimetresPerUnit > 0.0))
        return 0.0;
    OdGePoint2d pixelsPerUnit;
    sheet.getNumPixelsInUnitSquare(sheet.target(), pixelsPerUnit);
    // With 4 pixels per unit and 1 mm per unit, a lineweight of 50 is 4 / 1 * 0.01 * 50 = 2 pixels
    // wide. When the layout scales its lineweights, the plot scale cancels out against the divisor
    // and only the zoom and the paper unit remain.
    return pixelsPerUnit.x / millimetresPerUnit * kMillimetresPerLineweight *
           (layout.scaleLineweights() ? plotScale : 1.0);
}

/// Paper units for each drawing unit of the annotation scale that model-space linetypes follow with MSLTSCALE; 1 when
/// they follow none. An xref's linetypes follow the scale of the drawing that holds it.
double LinetypeAnnotationScale(const CWzViewDrawInfo& info)
{
    const CWzDatabase* database = info.GetWzDatabase();
    if (database && !database->xrefBlockId().isNull())
        database = dynamic_cast<const CWzDatabase*>(database->xrefBlockId().database());
    // A null database here may also be a holding drawing that is not a CWzDatabase; it counts as
    // having no annotation scaling.
    if (!database || !database->ScalesLinetypesByAnnotation())
        return 1.0;

    const OdDbObjectContextCollection* scales =
        database->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION);
    const OdDbAnnotationScalePtr current = scales ? scales->currentContext() : nullptr;
    double scale = 1.0;
    // The caller divides by this result, so a missing context, a failed query and a scale near 0
    // all become 1.
    return current && current->getScale(scale) == eOk && std::abs(scale) > kNoScale ? scale : 1.0;
}

/// With MSLTSCALE, dashes in model space grow as the annotation scale shrinks; with PSLTSCALE, they have the same
/// length on the paper in every viewport. Whatever dashes a line, the vectorizer or a renderer of its own, takes its
/// scale from here.
double LinetypeScaleFor(const CWzViewDrawInfo& info)
{
    // An annotation scale of 1:100 is 0.01, which makes the dashes 100 times as long in drawing
    // units.
    if (info.IsModelLayout())
        return 1.0 / LinetypeAnnotationScale(info);
    const OdDbLayoutPtr layout = info.GetLayoutId().openObject();
    // The overall viewport shows the sheet itself, whose units are paper units already, so its
    // dashes need no correction.
    if (!layout || !layout->getPSLTSCALE() || layout->overallVportId() == info.GetViewportId())
        return 1.0;
    // A viewport 100 paper units wide that shows 500 drawing units yields 5: a dash of 1 is drawn
    // 5 drawing units long and measures 1 on the paper.
    return wzGetViewportScale(info.GetViewportId(), info.GetFieldWidth());
}

// Null when the object has no view protocol extension or no plot data. Both callers then leave the
// view as it is displayed.
OdSmartPtr<OdDbAbstractPlotData> PlotDataOf(const OdDbObject* viewport)
{
    const OdAbstractViewPEPtr ofViewport = OdAbstractViewPE::cast(viewport);
    return ofViewport ? OdDbAbstractPlotData::cast(ofViewport->plotDataObject(viewport)) : nullptr;
}

/// Hidden lines removed count as the hidden shade plot.
OdDbAbstractPlotData::ShadePlotType ShadePlotOf(const OdDbAbstractPlotData& plotData)
{
    return plotData.plotHidden() ? OdDbAbstractPlotData::kHidden : plotData.shadePlot();
}

// Yields a null id when the style dictionary cannot be opened.
OdDbObjectId FindVisualStyle(const OdDbDatabase& database, const OdString& name)
{
    const OdDbDictionaryPtr styles = database.getVisualStyleDictionaryId().openObject();
    return styles ? styles->getAt(name) : OdDbObjectId();
}
} // namespace

double wzGetPlotScale(const OdDbPlotSettings* settings)
{
    double numerator = 1.0;
    double denominator = 1.0;
    // A standard scale is already a ratio, so the denominator stays 1. A custom scale of 1 to 50
    // fills both values and gives 0.02.
    if (settings->useStandardScale())
        settings->getStdScale(numerator);
    else
        settings->getCustomPrintScale(numerator, denominator);
    return numerator / denominator;
}

OdGsView::RenderMode wzGetPlotRenderMode(const CWzViewDrawInfo& info)
{
    const OdGsView::RenderMode displayed = info.GetRenderMode();
    const OdDbObjectPtr viewport = info.GetViewportId().openObject();
    const OdSmartPtr<OdDbAbstractPlotData> plotData = PlotDataOf(viewport);
    if (!plotData)
        return displayed;
    switch (ShadePlotOf(*plotData))
    {
    case OdDbAbstractPlotData::kWireframe:
        // The minimum relies on the order of the enumerators: shaded modes rank above the
        // wireframe and come down to it, while the 2D mode ranks below and stays.
        return std::min(displayed, OdGsView::kWireframe); // a 2D view is a wireframe already
    case OdDbAbstractPlotData::kHidden:
        return OdGsView::kHiddenLine;
    case OdDbAbstractPlotData::kRendered:
    case OdDbAbstractPlotData::kRenderPreset:
        return OdGsView::kGouraudShaded;
    case OdDbAbstractPlotData::kVisualStyle:
        // ApplyShadePlot converts the style by the same call, so the mode by which the context was
        // chosen agrees with the one the gate is given.
        return OdGsView::RenderMode(CWzUtils::VisualStyleToRenderMode(plotData->shadePlotId(), true));
    default:
        return displayed;
    }
}

double wzGetViewportScale(const OdDbObjectId& viewportId, double fieldWidth)
{
    const OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject());
    // An id that is not a viewport's, or a viewport without width, gives 1, which also keeps the
    // division away from 0.
    return viewport && OdNonZero(viewport->width()) ? fieldWidth / viewport->width() : 1.0;
}

CWzGsViewGate::CWzGsViewGate()
    : m_ownGiContext(CWzGiContextForDbDatabase::createObject()), m_depthClipper(OdGiOrthoClipper::createObject()),
      m_projector(OdGiXYProjector::createObject()), m_eyeToOutput(OdGiXform::createObject()),
      m_perspectivePreprocessor(OdGiPerspectivePreprocessor::createObject()),
      m_hiddenLineRemover(OdGiHLRemover::createObject())
{
    m_ownGiContext->disableLayoutHelperLinkReactors(true);
    m_ownGiContext->enableGsModel(false);
    // Gives the gate a context from the start; InitGiContext chooses again for each pass.
    setUserGiContext(m_ownGiContext);
}

CWzGsViewGate::~CWzGsViewGate() = default;

// The order matters: InitGiContext chooses the context that ApplyPlotStyles then writes to, and
// ApplyShadePlot comes last because it may replace the render mode that InitCamera has set.
void CWzGsViewGate::InitFromViewDrawInfo(const CWzViewDrawInfo& info)
{
    const OdGsClientViewInfo client{.viewportObjectId = info.GetViewportId()};
    init(nullptr, &client, false);
    InitCamera(info);
    InitGiContext(info);
    if (!info.IsPlotGeneration())
        ApplyPlotStyles(info);
    InitLineweights(info);
    setLinetypeScaleMultiplier(LinetypeScaleFor(info));
    setViewportBorderVisibility(false);
    OdAbstractViewPEPtr(this)->setFrozenLayers(this, info.GetFrozenLayerStubs());
    ConnectConveyor(info);
    // Clears the redirection flag, so that a state left over from an earlier node does not carry
    // into this pass.
    PostDraw();
    ApplyShadePlot(info);
}

void CWzGsViewGate::InitCamera(const CWzViewDrawInfo& info)
{
    // The viewport and the lens come first, because the view derives its field from them.
    setViewport(OdGsDCRectDouble({0.0, info.GetPixelHeight()}, {info.GetPixelWidth(), 0.0}));
    setLensLength(info.GetLensLength());
    setView(info.GetPosition(), info.GetTarget(), info.GetUpVector(), info.GetFieldWidth(), info.GetFieldHeight(),
            info.IsPerspective() ? kPerspective : kParallel);
    setFrontClip(info.GetFrontClip());
    setBackClip(info.GetBackClip());
    setEnableFrontClip(info.IsFrontClipped());
    setEnableBackClip(info.IsBackClipped());
    // While a context is bound, mode() asks that context and does not report this value.
    setMode(info.GetRenderMode());
}

void CWzGsViewGate::InitGiContext(const CWzViewDrawInfo& info)
{
    m_ownGiContext->setDatabase(info.GetWzDatabase(), true);
    m_ownGiContext->setPlotGeneration(info.IsPlotGeneration());
    m_ownGiContext->setPaletteBackground(info.GetBackground());

    const CWzVectorizeDevice* device = DeviceOf(info);
    // A context supplied by the device takes precedence. The gate's own is filled in regardless,
    // so it is ready as the fallback.
    setUserGiContext(device && device->userGiContext() ? device->userGiContext() : m_ownGiContext.get());
}

void CWzGsViewGate::ApplyPlotStyles(const CWzViewDrawInfo& info)
{
    const OdDbLayoutPtr layout = OdDbLayout::cast(info.GetLayoutId().openObject());
    const CWzGiContextForDbDatabasePtr giContext = CWzGiContextForDbDatabase::cast(userGiContext());
    // A device may supply a context of another class, for which the cast gives null; plot styles
    // are then not applied here.
    if (!layout || !giContext)
        return;

    const CWzPlotSettingsManager* manager = CWzPlotSettingsManager::GetManager();
    // A page setup held by the manager overrides what the layout stores, both for the switch and
    // for the style sheet.
    const CWzPageSetup* edited = manager ? manager->GetPageSetup(info.GetLayoutId()) : nullptr;
    const CWzPageSetup setup =
        edited ? *edited : CWzPageSetup{layout->showPlotStyles(), layout->getCurrentStyleSheet()};
    giContext->ApplyPlotStyleTable(setup.showPlotStyles ? setup.styleSheet : CWzString());
}

void CWzGsViewGate::InitLineweights(const CWzViewDrawInfo& info)
{
    // The gate serves many passes. Resetting first means that each early return below leaves
    // hairlines and not the scale of the pass before.
    setLineweightToDcScale(0.0);
    if (!info.UseLineWeights())
        return;
    const OdDbLayoutPtr layout = info.GetLayoutId().openObject();
    if (!layout)
        return;
    // A plot is decided by the layout's own print settings and does not look at LWDISPLAY, which
    // governs the screen only.
    if (info.IsPlotGeneration())
        return setLineweightToDcScale(PlotLineweightScale(info, *layout));
    if (!layout->database()->getLWDISPLAY())
        return;

    // On the screen, model space gets a table of fixed pixel widths that do not grow with the
    // zoom, whereas a sheet gets a scale. Without an overall sheet view to measure, the scale
    // stays 0.
    CWzVectorizeDevice* device = DeviceOf(info);
    if (info.IsModelLayout())
    {
        OdArray<std::uint8_t> pixelWidths;
        CWzVectorizeDevice::GetModelLineWeights(pixelWidths, OdDbHostAppServices::instance().getLWDISPSCALE());
        setLineweightEnum(pixelWidths.length(), pixelWidths.getPtr());
    }
    else if (CWzView* sheet = device ? device->GetPaperSpaceOverallView() : nullptr)
        setLineweightToDcScale(calcLwScale(*sheet, *layout));
}

void CWzGsViewGate::ConnectConveyor(const CWzViewDrawInfo& info)
{
    // Must run while the clippers of the last pass are still linked, because it detaches the
    // hidden-line remover from the last of them.
    ClearOutputClips();
    // endViewVectorization takes this link away, so every pass has to restore it.
    modelToEyeProc()->setDrawContext(this);
    setEyeToOutputTransform(info.GetEyeToOutput());
    if (!m_context)
        return;
    m_context->setDrawContext(this);
    // Such a context gets the geometry already projected by the transform set above, without
    // passing any node of the chain.
    if (!m_context->UseOdaConveyour())
        return output().setDestGeometry(*m_context);

    // Clipping in depth and flattening curves must precede the projection, which therefore moves into the chain.
    setEyeToOutputTransform(OdGeMatrix3d::kIdentity);
    m_eyeToOutput->setTransform(info.GetEyeToOutput());
    m_depthClipper->setDrawContext(this);
    m_perspectivePreprocessor->setDrawContext(this);
    m_hiddenLineRemover->setDrawContext(this);
    InitDepthClipper();
    // This node and the hidden-line remover stay linked in every pass and are only switched on or
    // off to suit the view.
    m_perspectivePreprocessor->enable(isPerspective());
    m_hiddenLineRemover->enable(mode() == kHiddenLine);
    m_projector->enable(true);

    // The hidden-line remover compares depths, so it has to stand before the projector, which
    // flattens everything onto the XY plane.
    OdGiConveyorNode* const chain[] = {m_depthClipper, m_perspectivePreprocessor, m_eyeToOutput, m_hiddenLineRemover,
                                       m_projector};
    OdGiConveyorOutput* source = &output();
    for (OdGiConveyorNode* node : chain)
    {
        node->input().addSourceNode(*source);
        source = &node->output();
    }
    source->setDestGeometry(*m_context);
}

void CWzGsViewGate::InitDepthClipper()
{
    double front = frontClip();
    if (isPerspective())
    {
        // Geometry level with the eye or behind it cannot be projected, so a perspective always
        // has a front limit. With a focal length of 100 the limit is 90: a front clip at 95 is
        // drawn back to 90, while one at 20 stays.
        const double nearest = kNearestFocalFraction * focalLength();
        front = isFrontClipped() ? std::min(front, nearest) : nearest;
    }
    // No outline is given, so this stage cuts by depth alone.
    m_depthClipper->set(0, nullptr, isBackClipped(), backClip(), isFrontClipped() || isPerspective(), front);
}

OdGiConveyorOutput& CWzGsViewGate::ClippedOutput()
{
    return m_outputClippers.empty() ? m_eyeToOutput->output() : m_outputClippers.back()->output();
}

void CWzGsViewGate::ClipOutput(const OdGePoint2dArray& outline)
{
    // The clipper takes the fill mode and the markers from the draw context. Its cut of infinite lines and its
    // flattening of curves would work in the eye's space, but in perspective none of them reaches it.
    const OdGiOrthoClipperPtr clipper = OdGiOrthoClipper::createObject();
    clipper->setDrawContext(this);
    clipper->set(outline);
    // Has to be read before the new clipper joins the list; afterwards ClippedOutput would return
    // the new clipper's own output and link it to itself.
    OdGiConveyorOutput& last = ClippedOutput();
    m_hiddenLineRemover->input().removeSourceNode(last);
    clipper->input().addSourceNode(last);
    m_hiddenLineRemover->input().addSourceNode(clipper->output());
    m_outputClippers.push_back(clipper);
}

void CWzGsViewGate::ClearOutputClips()
{
    // Without clips the links are left alone; before the first pass there are none to undo.
    if (m_outputClippers.empty())
        return;
    // Detaching comes before clearing, since ClippedOutput finds the last clipper through the
    // list.
    m_hiddenLineRemover->input().removeSourceNode(ClippedOutput());
    m_outputClippers.clear();
    m_hiddenLineRemover->input().addSourceNode(m_eyeToOutput->output());
}

void CWzGsViewGate::ApplyShadePlot(const CWzViewDrawInfo& info)
{
    const OdDbObjectPtr viewport = info.GetViewportId().openObject();
    const OdAbstractViewPEPtr ofView = OdAbstractViewPE::cast(info.GetWzView());
    // Shade-plot settings apply only while the view is being plotted; on the screen the displayed
    // mode stands.
    if (!ofView || !ofView->isPlotting(info.GetWzView()))
        return;
    const OdSmartPtr<OdDbAbstractPlotData> plotData = PlotDataOf(viewport);
    if (!plotData)
        return;

    setPlotTransparency(plotData->plotTransparency());
    const OdAbstractViewPEPtr ofGate(this);
    // The viewport cannot be null here, because the plot data was obtained from it.
    const auto useStyle = [&](const char* name) {
        ofGate->setVisualStyle(this, FindVisualStyle(*viewport->database(), name));
    };
    switch (ShadePlotOf(*plotData))
    {
    case OdDbAbstractPlotData::kWireframe:
        // Wireframe and hidden plots switch on a legacy mode in place of setting a render mode, as
        // the shaded cases do.
        setLegacyWireframeMode(true);
        useStyle("Wireframe");
        break;
    case OdDbAbstractPlotData::kHidden:
        setLegacyHiddenMode(true);
        useStyle("Hidden");
        break;
    case OdDbAbstractPlotData::kRendered:
    case OdDbAbstractPlotData::kRenderPreset:
        ofGate->setRenderMode(this, OdDb::kGouraudShaded);
        useStyle("Gouraud");
        break;
    case OdDbAbstractPlotData::kVisualStyle:
        ofGate->setRenderMode(this, OdDb::RenderMode(CWzUtils::VisualStyleToRenderMode(plotData->shadePlotId(), true)));
        ofGate->setVisualStyle(this, plotData->shadePlotId());
        break;
    default:
        break;
    }
}

void CWzGsViewGate::endViewVectorization()
{
    // Unlinks the model-to-eye processor before the base class finishes; ConnectConveyor links it
    // again for the next pass.
    modelToEyeProc()->setDrawContext(nullptr);
    Vectorizer::endViewVectorization();
}

OdGsView::RenderMode CWzGsViewGate::mode() const
{
    return m_context ? m_context->wz_mode() : OdGsViewImpl::mode();
}

bool CWzGsViewGate::regenAbort() const
{
    return m_context->CheckRegenAbort();
}

void CWzGsViewGate::SetWzViewDrawContext(CWzViewDrawContextImpl* context)
{
    // Both pointers must change together. The second becomes null for a context without draw
    // modes, and the low half of the draw state is then 0.
    m_context = context;
    m_metafileContext = dynamic_cast<CWzGsMetafileContext*>(context);
}

OdUInt64 CWzGsViewGate::drawState() const
{
    const CWzViewDrawInfo* info = m_context ? m_context->GetViewDrawInfo() : nullptr;
    if (!info)
        return 0;
    const OdUInt64 mode = m_metafileContext ? m_metafileContext->GetDrawMode() : 0;
    // Draw mode 3 with decoration 2 and the skip flag set packs to 0x8000000200000003.
    return mode | (OdUInt64(info->GetDrawDecoration()) & kDecorationMask) << kDecorationShift |
           (info->IsDrawSkipped() ? kSkippedBit : 0);
}

void CWzGsViewGate::setDrawState(OdUInt64 state)
{
    CWzViewDrawInfo* info = m_context ? m_context->GetViewDrawInfo() : nullptr;
    // An unchanged state returns early and so spares the context's traits from being invalidated.
    if (!info || state == drawState())
        return;
    // After the shift the skip flag sits at bit 31, and the mask removes it from the decoration.
    info->SetDrawDecoration(CWzViewDrawInfo::DrawDecoration(state >> kDecorationShift & kDecorationMask));
    info->SetDrawSkipped((state & kSkippedBit) != 0);
    if (m_metafileContext)
    {
        m_metafileContext->SetDrawMode(std::uint32_t(state & kDrawModeMask));
        // The traits may rest on the old mode or decoration, so they must be worked out anew.
        m_metafileContext->InvalidateContextTraits();
    }
}

bool CWzGsViewGate::isDragging() const
{
    return m_context->GetViewDrawInfo()->IsDragging();
}

const OdGiDeviation& CWzGsViewGate::modelDeviation() const
{
    return m_context->GetModelDeviation();
}

const OdGiDeviation& CWzGsViewGate::worldDeviation() const
{
    return m_context->GetWorldDeviation();
}

const OdGiDeviation& CWzGsViewGate::eyeDeviation() const
{
    return m_context->GetEyeDeviation();
}

double CWzGsViewGate::linetypeGenerationCriteria() const
{
    const double criterion = kLinetypeCoarsening * Vectorizer::linetypeGenerationCriteria();
    if (!m_context->GetViewDrawInfo()->IsExtentsCalculationActive())
        return criterion;
    // While extents are calculated, the criterion shrinks with the active area's share of the
    // field: 4 at a ratio of 0.25 becomes 1. An unknown ratio gives 0, below which no pattern
    // length can fall.
    return criterion * m_context->GetActiveAreaToFieldRatio().value_or(0.0);
}

bool CWzGsViewGate::sceneDept(double& front, double& back) const
{
    if (!m_context)
        return false;
    const OdGeExtents3d& area = m_context->GetViewDrawInfo()->GetInitialActiveAreaInViewCoordinates();
    // Eye depth grows towards the viewer, so the front is the largest z. Without a context both
    // arguments are left untouched.
    front = area.maxPoint().z;
    back = area.minPoint().z;
    return true;
}

bool CWzGsViewGate::usesDept(double* minimum, double* maximum) const
{
    if (minimum)
        *minimum = -CWzViewDrawInfo::kUnboundedDepth;
    if (maximum)
        *maximum = CWzViewDrawInfo::kUnboundedDepth;
    return true;
}
