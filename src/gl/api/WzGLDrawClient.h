#pragma once

#include <array>
#include <cstdint>

class CWzViewDrawInfo;
class OdGeMatrix3d;
class OdGePoint3d;

/// How draw order reaches the vertices. A 2D view makes the order depth its depth; other views lift each vertex
/// towards the eye by its order depth times `lift`, so that within one plane what is drawn later lies over what was
/// drawn before, while depth still decides between planes.
struct CWzGLDrawOrder
{
    double Depth() const { return value / scale + offset; }
    /// Whether the order only lifts vertices, rather than being their depth.
    bool Lifts() const { return lift != std::array<double, 4>{}; }

    bool enabled = false; ///< Whether draw order reaches the vertices at all.
    double value = 0.0;   ///< Of what is being drawn, for vertices that carry none of their own.
    double offset = 0.0;
    double scale = 1.0;
    /// In homogeneous eye coordinates, the move of a vertex for one unit of order depth: it changes the clip depth
    /// alone, so that nothing moves across the screen. Zero where the order is the depth.
    std::array<double, 4> lift{};
};

/// All that the GL layers and their programs need of the draw context that drives a pass.
/// Implemented by the OpenGL draw context, which attaches itself to a layer for each pass.
class IWzGLDrawClient
{
public:
    /// The record of the running pass. Its decoration bits follow the drawable being drawn.
    virtual const CWzViewDrawInfo* CurrentDrawInfo() const = 0;
    /// Draws what is batched, before the layer changes state that the batches must not see.
    virtual void FlushAggregators() = 0;
    /// Draws what is held back, before the layer binds arrays for anything else or draws it.
    virtual void DrawHeldBack() = 0;

    // Transformations.
    virtual const OdGeMatrix3d& CurrentModelToOutput() = 0;
    virtual const OdGeMatrix3d& CurrentModelToWorld() = 0;
    /// Scales clip space to pixels.
    virtual OdGeMatrix3d GetGlViewportMatrix(const CWzViewDrawInfo* drawInfo) const = 0;
    /// The part of the projection that is applied on the CPU while the depth split is active, else null.
    virtual const OdGeMatrix3d* GetProjectionCorrection() const = 0;
    virtual bool UsesHardwareTransformations() const = 0;

    // Draw order.
    virtual CWzGLDrawOrder CurrentDrawOrder() const = 0;
    /// Points the caller at copies whose z is their draw-order depth, and clears the order values.
    virtual void CorrectDrawOrder(std::uint32_t count, const OdGePoint3d*& points, const float*& orderValues) = 0;

    // The look of highlights.
    virtual std::uint32_t CurrentHighlightColor() const = 0;
    virtual std::uint32_t CurrentTrackHighlightColor() const = 0;
    virtual std::uint32_t GetNegativeHighlightColor() const = 0;
    /// The 128 bytes of a polygon stipple.
    virtual const std::uint8_t* GetSelectionPattern() const = 0;
    virtual float GetBlurHighlightLWShift() const = 0;

    // What is being drawn, and on what.
    virtual bool IsProcessingTTF() const = 0;
    virtual bool IsImageProcessing() const = 0;
    virtual bool IsRealCoreprofile() const = 0;

protected:
    ~IWzGLDrawClient() = default;
};
