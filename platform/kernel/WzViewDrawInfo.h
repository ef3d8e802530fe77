#pragma once

#include "kernel/WzViewportSnapShot.h"
#include "sdk/db/OdDbObjectId.h"
#include "sdk/gs/OdGsView.h"

#include <array>
#include <cstdint>

class CWzDatabase;
class CWzVectorizeDevice;
class CWzView;

/// The settings of one drawing pass of one view. The view fills it in, and the draw context keeps a copy that its
/// users may change while the pass runs. It owns neither the view nor the database.
class CWzViewDrawInfo
{
public:
    /// How everything in the pass is dressed; the bits combine with `|`.
    enum DrawDecoration : std::uint32_t
    {
        kNoDecoration = 0,
        kHidden = 0x1,
        kHighlighted = 0x2,
        kNegativeHighlight = 0x4,
        kTrackHighlight = 0x8,
        kWithAttributeDefinitions = 0x10, ///< Blocks show their attribute definitions.
        kNoDepthTest = 0x20,
        kDrawAs2d = 0x40, ///< In render mode 0, with draw-order corrections.
        kFaded = 0x80,
        /// Covers, in a tracker picture, the highlights of what it lies over, at its place in the draw order among
        /// them: drawn as it looks where depth orders the picture, cut out of it where nothing does.
        kOverHighlights = 0x100,
    };
    friend constexpr DrawDecoration operator|(DrawDecoration a, DrawDecoration b)
    {
        return DrawDecoration(std::uint32_t(a) | std::uint32_t(b));
    }

    /// Switches that take a stage out of the pass, to find a fault.
    enum DebugMode : std::uint32_t
    {
        kDebugNoTraits = 0x10,
        kDebugNoLinetyper = 0x20,
        kDebugNoDrawOrder = 0x400,
        kDebugNoViewportClipping = 0x10000,
    };

    /// Stands for "no limit" in depth.
    static constexpr double kUnboundedDepth = 1e250;
    /// The 256 indexed colours, and the foreground again for "by layer".
    static constexpr int kPaletteSize = 257;

    CWzViewDrawInfo();

    /// Takes the database, its display variables and its frozen layers.
    void InitializeDatabase(CWzDatabase* database);
    /// Takes the camera, the viewport and the device's palette, layout and purpose, and the device's database when
    /// none is set. The active area becomes the visible rectangle, unbounded in depth. Nothing for a null view.
    void InitializeFromWzView(const CWzView* view);

    // What is drawn.
    CWzDatabase* GetWzDatabase() const { return m_database; }
    CWzView* GetWzView() const { return m_view; }
    OdDbObjectId GetViewportId() const { return m_viewportId; }
    OdDbObjectId GetLayoutId() const { return m_layoutId; }
    OdDbObjectId GetLayoutId(bool& isModelLayout) const
    {
        isModelLayout = m_isModelLayout;
        return m_layoutId;
    }
    bool IsModelLayout() const { return m_isModelLayout; }
    int GetWzCadWindowId() const { return m_cadWindowId; }
    /// The number of a viewport or viewport record in its layout; 0 for anything else.
    static int GetCadWindowId(const OdDbObjectId& viewportId);
    /// The layers that are frozen everywhere or in this viewport.
    const OdDbObjectIdArray& GetFrozenLayerList() const { return m_frozenLayers; }
    OdArray<OdDbStub*> GetFrozenLayerStubs() const;

    // The camera.
    const OdGePoint3d& GetPosition() const { return m_camera.GetPosition(); }
    const OdGePoint3d& GetTarget() const { return m_camera.GetTarget(); }
    const OdGeVector3d& GetUpVector() const { return m_camera.GetUpVector(); }
    const OdGeVector3d& GetViewDir() const { return m_camera.GetViewDir(); }
    double GetFieldWidth() const { return m_camera.GetFieldWidth(); }
    double GetFieldHeight() const { return m_camera.GetFieldHeight(); }
    double GetLensLength() const { return m_camera.GetLensLength(); }
    bool IsPerspective() const { return m_camera.IsPerspective(); }
    const OdGeMatrix3d& GetWorldToEyeMatrix() const { return m_camera.GetWorldToEyeMatrix(); }
    /// Moves the camera and its target together, as a pass that measures rather than draws may.
    void MoveCameraBy(const OdGeVector3d& offset) { m_camera.MoveBy(offset); }
    bool IsFrontClipped() const { return m_frontClipped; }
    bool IsBackClipped() const { return m_backClipped; }
    /// Eye z values; without clipping they lie at the unbounded depth.
    double GetFrontClip() const { return m_frontClip; }
    double GetBackClip() const { return m_backClip; }

    // The output.
    double GetPixelWidth() const { return m_camera.GetPixelWidth() * m_pixelScale; }
    double GetPixelHeight() const { return m_camera.GetPixelHeight() * m_pixelScale; }
    double GetVisiblePixelWidth() const { return m_camera.GetVisiblePixelWidth() * m_pixelScale; }
    double GetVisiblePixelHeight() const { return m_camera.GetVisiblePixelHeight() * m_pixelScale; }
    /// Renders at this fraction of the view's size: the four pixel sizes above are multiplied by it.
    void SetScalePixelSize(double scale) { m_pixelScale = scale; }
    const OdGeExtents2d& GetVisibleScreenRectInViewCoordinates() const { return m_camera.GetVisibleRect(); }
    /// The identity, as OpenGL wants it, until a context that draws in pixels sets its own.
    const OdGeMatrix3d& GetEyeToOutput() const { return m_eyeToOutput; }
    void SetEyeToOutput(const OdGeMatrix3d& matrix) { m_eyeToOutput = matrix; }

    /// Eye coordinates to OpenGL clip space for the visible rectangle. Eye depth `highZ` lies nearest to the viewer
    /// and `lowZ` farthest; what is outside them is clipped.
    static OdGeMatrix3d GetAdjustedProjectionMatrix(const CWzViewDrawInfo* info, double highZ, double lowZ);
    /// Clip space to the pixels of the visible rectangle, counted from its lower left corner.
    static OdGeMatrix3d GetAdjustedViewportMatrix(const CWzViewDrawInfo* info);
    /// Clip space to the pixels of the whole view.
    static OdGeMatrix3d GetViewportMatrix(const CWzViewDrawInfo* info);

    // The active area, also called the view extents: the eye-space box outside which nothing need be drawn.
    const OdGeExtents3d& GetInitialActiveAreaInViewCoordinates() const { return m_activeArea; }
    void SetInitialActiveAreaInViewCoordinates(const OdGeExtents3d& area) { m_activeArea = area; }
    /// What the view shows. In the 3D render modes the depth range hugs the drawing, which may have to be measured.
    void SetInitialActiveAreaByViewport(const CWzView* view);
    /// The exact eye box of a contour given in world coordinates, unbounded in depth.
    /// In perspective it is the box around all that lies behind the contour.
    void SetInitialActiveAreaByWCSContour(const CWzView* view, const OdArray<OdGePoint3d>& contour);

    // Colours, with red in the lowest byte.
    const std::uint32_t* GetPalette() const { return m_palette.data(); }
    /// An index outside the palette gives the foreground.
    std::uint32_t GetColor(int index) const
    {
        return index >= 0 && index < kPaletteSize ? m_palette[index] : m_palette.back();
    }
    std::uint32_t GetBackground() const { return m_palette.front(); }

    // Variables of the drawing.
    int GetVIEWRES() const { return m_viewRes; }
    int GetTEXTFILL() const { return m_textFill; }
    int GetQTEXTMODE() const { return m_quickTextMode; }
    int GetPDFFRAME() const { return m_pdfFrame; }
    int GetIMAGEFRAME() const { return m_imageFrame; }
    void SetIMAGEFRAME(int value) { m_imageFrame = value; }

    // How the pass draws.
    OdGsView::RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(OdGsView::RenderMode mode) { m_renderMode = mode; }
    DrawDecoration GetDrawDecoration() const { return m_decoration; }
    void SetDrawDecoration(DrawDecoration decoration) { m_decoration = decoration; }
    /// Whether any of the given bits is set.
    bool HasDecoration(DrawDecoration bits) const { return (m_decoration & bits) != 0; }
    bool HasDebugMode(DebugMode bit) const { return (m_debugMode & bit) != 0; }
    void SetDebugMode(std::uint32_t bits) { m_debugMode = bits; }
    bool IsScalingLineweights() const { return m_scalingLineweights; }
    bool IsPlotGeneration() const { return m_plotGeneration; }
    void SetPlotGeneration(bool on) { m_plotGeneration = on; }
    bool IsExtentsCalculationActive() const { return m_extentsCalculation; }
    void SetExtentsCalculationActive(bool on) { m_extentsCalculation = on; }
    bool IsInsideSelect() const { return m_insideSelect; }
    void SetInsideSelect(bool on) { m_insideSelect = on; }
    bool IsDrawSkipped() const { return m_drawSkipped; }
    void SetDrawSkipped(bool on) { m_drawSkipped = on; }
    bool IsDragging() const { return m_dragging; }
    void SetIsDragging(bool on) { m_dragging = on; }
    bool IsRapidMode() const { return m_rapidMode; }
    void SetRapidMode(bool on) { m_rapidMode = on; }
    bool IsFadeMode() const { return m_fadeMode; }
    void SetFadeMode(bool on) { m_fadeMode = on; }
    bool UseGsModel() const { return m_useGsModel; }
    void SetUseGsModel(bool on) { m_useGsModel = on; }
    bool UseLineWeights() const { return m_useLineWeights; }
    void SetUseLineWeights(bool on) { m_useLineWeights = on; }
    bool UseLinetyper() const { return m_useLinetyper; }
    void SetUseLinetyper(bool on) { m_useLinetyper = on; }
    bool UseTransparency() const { return m_useTransparency; }
    void SetUseTransparency(bool on) { m_useTransparency = on; }
    bool GetDrawImages() const { return m_drawImages; }
    void SetDrawImages(bool on) { m_drawImages = on; }
    bool HardwareTransformationsAllowed() const { return m_hardwareTransformations; }
    void AllowHardwareTransformations(bool on) { m_hardwareTransformations = on; }

private:
    void InitializeFromDevice(CWzVectorizeDevice& device);
    void CollectFrozenLayers();
    void SetPalette(const std::uint32_t* indexedColors);
    /// The slab of space that shows through a rectangle of the view plane.
    void SetActiveArea(const OdGeExtents2d& window, double lowZ, double highZ);

    CWzDatabase* m_database = nullptr;
    CWzView* m_view = nullptr;
    OdDbObjectId m_viewportId;
    OdDbObjectId m_layoutId;
    OdDbObjectIdArray m_frozenLayers;
    CWzViewportSnapShot m_camera;
    OdGeMatrix3d m_eyeToOutput;
    OdGeExtents3d m_activeArea;
    std::array<std::uint32_t, kPaletteSize> m_palette{};
    double m_frontClip = kUnboundedDepth;
    double m_backClip = -kUnboundedDepth;
    double m_pixelScale = 1.0;
    OdGsView::RenderMode m_renderMode = OdGsView::k2DOptimized;
    DrawDecoration m_decoration = kNoDecoration;
    std::uint32_t m_debugMode = 0;
    int m_cadWindowId = 0;
    int m_viewRes = 100;
    int m_textFill = 1;
    int m_quickTextMode = 0;
    int m_pdfFrame = 1;
    int m_imageFrame = 1;
    bool m_isModelLayout = true;
    bool m_frontClipped = false;
    bool m_backClipped = false;
    bool m_scalingLineweights = false;
    bool m_plotGeneration = false;
    bool m_extentsCalculation = false;
    bool m_insideSelect = false;
    bool m_drawSkipped = false;
    bool m_dragging = false;
    bool m_rapidMode = false;
    bool m_fadeMode = false;
    bool m_useGsModel = true;
    bool m_useLineWeights = false;
    bool m_useLinetyper = true;
    bool m_useTransparency = false;
    bool m_drawImages = true;
    bool m_hardwareTransformations = false;
};
