#pragma once

#include <cstdint>

/// Identifies a kind of program. The two profiles share a few ids, and all linetype programs share one.
enum class WzGLShaderId : std::int64_t
{
    NoShader = 1,
    StandardDrawOrder = 2,
    MonochromeImage = 3,
    Image = 4,
    MultipleDrawOrder = 5,
    MultipleThickness = 6,
    AutoNormal = 7,
    AutoNormalWithMaterial = 8,
    GaussianBlur = 9,
    AlphaBlit = 10,
    Optimized2DCore = 11,
    Simple3DCore = 12,
    SizedPointsCore = 13,
    LineWeightLinesCore = 14,
    LineWeightSegmentsCore = 15,
    BorderedTriangles = 16,
    TriangleHighlighterCore = 17,
    DashedLineHighlighterCore = 18,
    GaussianBlurCore = 19,
    AlphaBlitCore = 20,
    ImageCore = 21,
    MonochromeImageCore = 22,
    GouraudCore = 23,
    FlatModeCore = 24,
    BufferCopyCore = 25,
    PhongCore = 26,
    LineTypeCore = 27
};
