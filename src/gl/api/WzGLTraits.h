#pragma once

#include "gl/api/WzGLMath.h"
#include "sdk/rx/OdArray.h"
#include "sdk/rx/OdRxObject.h"

#include <QtGui/qopengl.h>

#include <array>
#include <cstdint>

/// A stipple of 32 by 32 bits, row after row, the most significant bit first.
using CWzGLStippleMask = std::array<std::uint8_t, 128>;

/// How far fills go back from what shares their plane, nearest first. Where draw order lifts what is drawn later
/// (CWzGLDrawOrder), fills go just behind the lines and glyphs of the same order, which a lift alone would not keep
/// over them where the plane is seen aslant, and the lift orders the fills among themselves. Where no draw order
/// decides at all, masks go further back than faces go behind their edges, so that lines and glyphs show over them,
/// and other flat fills further still, so that a mask covers them.
enum class WzGLFillDepth : std::uint8_t
{
    InPlace,
    BehindLines,
    BehindEdges,
    BehindMasks
};

/// The drawing state that every GL layer keeps current, so that neither the shader programs nor the draw context
/// has to ask the driver for it.
struct CWzGLTraits
{
    // Written by the draw context.
    bool colourChangesAllowed = true; ///< Off while hidden-line faces are filled with the background.
    bool imageDrawing = false;
    bool fillAlways = false;
    bool transparencyOn = false; ///< The pass blends.
    std::uint32_t lightCount = 0;
    OdArray<OdRxObjectPtr> lights; ///< Keeps the view's OdGsLight objects alive for the pass.

    // Written by the layer.
    float lineWidth = 1.0f;
    float pointSize = 1.0f;
    bool lineStippleOn = false;
    std::int32_t lineStippleFactor = 1;
    std::uint16_t lineStipplePattern = 0xFFFF;
    bool polygonStippleOn = false;
    CWzGLStippleMask polygonStippleMask{};
    bool polygonOffsetOn = false;
    float polygonOffsetFactor = 0.0f;
    float polygonOffsetUnits = 0.0f;
    GLenum depthFunction = GL_ALWAYS;
    bool lightingOn = false;
    bool smoothShading = false;
    float shininess = 50.0f;
    CWzGLVector4 globalAmbient{};
    CWzGLVector4 materialAmbient{};
    CWzGLVector4 materialDiffuse{};
    CWzGLVector4 materialSpecular{};
    CWzGLVector4 materialEmission{};

    // Written by the raster-image drawing and read by the image programs. The first three are percentages.
    float imageBrightness = 0.0f;
    float imageContrast = 0.0f; ///< For a one-bit image, the scale ratio of the level drawn.
    float imageFade = 0.0f;
    bool imageTransparency = false;
    float imageOpacity = 0.0f;
    float imageAlphaReference = 0.0f;
};

/// The part of the drawing state that a highlight pass or a stencil write replaces, and that drawing held back for a
/// while must be drawn with again.
struct CWzGLLook
{
    std::uint32_t colour = 0;
    float lineWidth = 1.0f;
    bool lineStippleOn = false;
    std::int32_t lineStippleFactor = 1;
    std::uint16_t lineStipplePattern = 0;
    bool polygonStippleOn = false;
    CWzGLStippleMask polygonStippleMask{};

    static CWzGLLook Of(std::uint32_t colour, const CWzGLTraits& traits)
    {
        return {colour,
                traits.lineWidth,
                traits.lineStippleOn,
                traits.lineStippleFactor,
                traits.lineStipplePattern,
                traits.polygonStippleOn,
                traits.polygonStippleMask};
    }
    bool operator==(const CWzGLLook&) const = default;
};
