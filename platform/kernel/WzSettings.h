#pragma once

#include "kernel/WzColor.h"
#include "kernel/WzFlags.h"
#include "kernel/WzString.h"

#include <cstdint>

/// Switches of the drawing pass and its caches. Most turn an optimisation off, to get round a driver or find a fault.
enum class KernelOption : std::uint32_t
{
    NoEntitiesUnderCursor = 0x1,       ///< The input manager does not look for entities under the cursor.
    NoTrackerUpdates = 0x2,            ///< Trackers are neither updated nor drawn, but still act.
    CullNodesByExtents = 0x80,         ///< A node without graphics is tested against the active area first.
    NoWorkingSetRule = 0x100,          ///< Selection ignores the working set of a reference edit.
    PickBoxActiveArea = 0x200,         ///< Only what meets the pick box is drawn.
    NoLinetypeShaders = 0x400,         ///< Dashes are vectorised instead of made by shaders.
    NoColorMaterial = 0x800,           ///< Vertex colours do not drive the OpenGL material.
    NoInstancedDraw = 0x4000,          ///< A block's instances are drawn one by one.
    OffscreenFrameBuffer = 0x10000,    ///< Off-screen contexts draw into a frame-buffer object, so their hidden
                                       ///< window needs no depth and stencil buffers.
    NoSpatialIndex = 0x100000,         ///< Caches are drawn whole.
    NoPrimitiveRestart = 0x200000,     ///< Line strips are not joined by a restart index.
    NoDynamicInputTracker = 0x4000000, ///< The input manager leaves dynamic input out.
    NoUncachedEntities = 0x8000000,    ///< What a cache could not store is not drawn entity by entity.
};

/// How views regenerate, and which blocks get a cache of their own.
enum class RegenOption : std::uint32_t
{
    AllowRegenAbort = 0x4,        ///< Waiting input may interrupt a regeneration.
    KeepScaleOnResize = 0x400000, ///< A resized window shows more or less, not larger or smaller.
    InlineBlocks = 0x8000000,     ///< Blocks are recorded into their owner's cache, unless large and often inserted.
};

enum class BlockOption : std::uint32_t
{
    InlineAnonymousBlocks = 0x8000000, ///< An anonymous block inserted once is recorded into its owner's cache.
};

/// Composition of the screen.
enum class GraphicsOption : std::uint32_t
{
    TrackerCache = 0x80, ///< Tracker geometry is recorded and replayed.
    /// Replayed highlights are drawn entity by entity, so that where selected entities overlap the later one lies
    /// whole over the earlier one's highlight; otherwise they go chunk by chunk, which is much faster for many.
    HighlightOneByOne = 0x100,
    TrackersOff = 0x4000,          ///< No tracker is drawn.
    OpenGLWidgetWindow = 0x800000, ///< Window mode 2 gives a QOpenGLWidget instead of a QGLWidget.
};

enum class FrameBufferOption : std::uint32_t
{
    UseFrameBufferObjects = 0x800000, ///< Frame-buffer objects and single-tile textures in every profile.
};

/// Off-screen buffers and the ways pixels get out of them.
enum class BufferOption : std::uint32_t
{
    AllowPixelBuffers = 0x1,
    AllowFrameBufferObjects = 0x2,
    PainterPassThroughTexture = 0x10,        ///< QPainter trackers reach a GL window as a texture.
    PainterPassThroughImage = 0x1000,        ///< They are painted into a kept image first.
    ReadBackCopy = 0x10000,                  ///< Tiled textures are filled by reading pixels back.
    NegativeHighlightFromPalette = 0x100000, ///< The negative highlight takes its palette colour.
};

enum class InterfaceOption : std::uint32_t
{
    OrthoPolarToolTips = 0x10,
    TouchInput = 0x100000,
};

enum class DiagnosticsOption : std::uint64_t
{
    PrintDebugging = 0x80, ///< Printed pages show their clip areas instead of being clipped.
    ShaderLog = 0x200,     ///< Shader compile and link messages go to a file.
};

/// Feedback and reach of object snap and tracking.
enum class OsnapOption : std::uint32_t
{
    Marker = 0x1,
    ToolTip = 0x2,
    Magnet = 0x4,              ///< The cursor sticks to a snap point.
    PolarTracking = 0x8,       ///< Polar lines run through the command's base point.
    ObjectSnapTracking = 0x10, ///< Points of every snap mode can be acquired for tracking.
};

enum class PolarOption : std::uint32_t
{
    RelativeToLastAngle = 0x1,
    AdditionalAngles = 0x4,
};

/// When the object under the cursor is highlighted.
enum class SelectionPreview : std::uint16_t
{
    WhileIdle = 0x1,
    WhileSelecting = 0x2,
};

/// What the selection preview leaves out.
enum class PreviewFilter : std::uint16_t
{
    LockedLayers = 0x1,
    Xrefs = 0x2,
    Tables = 0x4,
    MText = 0x8,
    Hatches = 0x10,
    Groups = 0x20,
};

/// What is selected together with an object.
enum class PickStyle : std::uint16_t
{
    Groups = 0x1,
    HatchBoundaries = 0x2,
};

enum class HighlightStyle : std::int16_t
{
    Classic = 0,
    Glow = 1
};
enum class TrackHighlightStyle : std::int16_t
{
    Dotted = 0,
    Thickened = 1,
    DottedAndThickened = 2
};
enum class OleDisplayMode : std::int16_t
{
    Everywhere = 0,
    PaperSpaceOnly = 1,
    ModelSpaceOnly = 2,
    Hidden = 3
};
enum class SnapType : std::int16_t
{
    Grid = 0,
    Polar = 1
};
enum class TrackingDisplay : std::int16_t
{
    WholeLines = 0,
    ToTrackingPoint = 1,
    NoPolarLines = 2,
    ToTrackingPointNoPolarLines = 3
};

/// The application's settings, the same for every document. A plain value: reading one is a load, and a copy saves
/// them all. The GUI thread changes them between drawing passes; readers take no lock.
struct CWzSettings
{
    static constexpr std::int16_t kPainterEngine = 1;
    static constexpr std::int16_t kOpenGLEngine = 2;

    TWzFlags<KernelOption> kernelOptions{KernelOption::OffscreenFrameBuffer};
    TWzFlags<RegenOption> regenOptions{RegenOption::AllowRegenAbort};
    TWzFlags<BlockOption> blockOptions{BlockOption::InlineAnonymousBlocks};
    TWzFlags<GraphicsOption> graphicsOptions{GraphicsOption::TrackerCache};
    TWzFlags<FrameBufferOption> frameBufferOptions{FrameBufferOption::UseFrameBufferObjects};
    TWzFlags<BufferOption> bufferOptions{BufferOption::AllowFrameBufferObjects,
                                         BufferOption::PainterPassThroughTexture};
    TWzFlags<InterfaceOption> interfaceOptions{InterfaceOption::OrthoPolarToolTips, InterfaceOption::TouchInput};
    TWzFlags<DiagnosticsOption> diagnosticsOptions;

    // Regeneration.
    std::int16_t renderEngine = kOpenGLEngine;
    std::uint16_t regenAbortDelay = 5;     ///< Milliseconds between looks for waiting input.
    std::uint16_t panRegenAbortDelay = 50; ///< The same while panning.
    bool suppressViewWriteBack = false;    ///< The end of a view transaction leaves the viewport object alone.
    std::int16_t annotationAutoScale = 0;  ///< 1 to 4: which annotative objects receive a newly chosen scale.

    // Display.
    std::uint32_t modelBackgroundColor = wzColorWord(0, 0, 0);
    std::uint32_t paperBackgroundColor = wzColorWord(255, 255, 255);
    std::uint32_t editorBackgroundColor = wzColorWord(255, 252, 229); ///< While a block or a reference is edited.
    std::int16_t colorScheme = 1;                                     ///< 2 and above are dark.
    bool showPaper = true;
    bool showPaperMargins = true;
    bool transparencyDisplay = true;
    bool imageFramesWhileZooming = false;
    OleDisplayMode oleDisplayMode = OleDisplayMode::Everywhere;
    std::int16_t nestingFadePercent = 70; ///< This and the next two fade only when above 0.
    std::int16_t xrefFadePercent = 50;
    std::int16_t lockedLayerFadePercent = 50;

    // Highlighting.
    HighlightStyle highlightStyle = HighlightStyle::Classic; ///< Also called the negative-highlight setting.
    TrackHighlightStyle trackHighlightStyle = TrackHighlightStyle::DottedAndThickened; ///< Also: the shading option.
    std::uint32_t highlightColor = wzColorWord(0, 127, 255);
    std::uint32_t trackHighlightColor = wzColorWord(128, 191, 255);
    std::int16_t negativeHighlightColorIndex = 0; ///< A palette index; 0 or less for none.
    double blurHighlightLineweightShift = 2.0;    ///< Pixels by which a glow is wider than its line.
    double glowOpacity = 1.0;

    // Selection.
    std::int16_t pickBox = 3; ///< Pixels.
    TWzFlags<PickStyle> pickStyle{PickStyle::Groups};
    TWzFlags<SelectionPreview> selectionPreview{SelectionPreview::WhileIdle, SelectionPreview::WhileSelecting};
    TWzFlags<PreviewFilter> previewFilter{PreviewFilter::LockedLayers, PreviewFilter::Xrefs};
    bool reportDuplicates = true;
    bool annotativeSelectionDisplay = true; ///< Selected annotative objects show their other scales.
    CWzString referenceEditName;            ///< Not empty while a reference is edited in place.

    // Object snap. The option word also serves as the snap-tip and the tracking options.
    TWzFlags<OsnapOption> osnapOptions{OsnapOption::Marker, OsnapOption::ToolTip, OsnapOption::Magnet,
                                       OsnapOption::PolarTracking, OsnapOption::ObjectSnapTracking};
    std::int16_t aperture = 10;       ///< Pixels around the cursor in which snap points are sought.
    std::uint32_t osnapDistance = 10; ///< Pixels within which the cursor sticks.
    std::uint32_t osnapSize = 5;      ///< Half the width of a marker, in pixels.
    std::uint32_t osnapColor = wzColorWord(0, 255, 0);
    bool snapToHatches = false;
    bool snapToDimensions = true;
    bool snapToUnderlays = true;
    bool snapToImages = true;

    // Tracking.
    SnapType snapType = SnapType::Grid;
    TWzFlags<PolarOption> polarOptions;
    double polarIncrement = 90.0;    ///< Degrees.
    CWzString additionalPolarAngles; ///< Degrees, separated by semicolons.
    double polarDistance = 0.0;      ///< Step of polar snap, in drawing units.
    TrackingDisplay trackingDisplay = TrackingDisplay::WholeLines;
    std::uint32_t trackingLineColor = wzColorWord(0, 200, 0);

    // Other input.
    std::int16_t dynamicInput = 0; ///< Above 0 when values can be typed at the cursor.
    bool dynamicUcs = true;
    bool middleButtonPan = true;
    int continuousEventInterval = 100; ///< Milliseconds of rest before the mouse counts as resting.
    std::int16_t language = 0;         ///< 0 follows the system locale.

    CWzString plotStyleFolder; ///< With its trailing separator.
};

namespace WzDetail
{
extern CWzSettings g_settings;
}

/// The settings in force.
inline CWzSettings& WzSettings()
{
    return WzDetail::g_settings;
}
