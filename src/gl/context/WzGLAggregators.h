/// Batches of small primitives, which would each cost more in GL calls than in pixels.
#pragma once

#include "sdk/ge/OdGePoint3d.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CWzGLContext;
class CWzGLImplCommon;

/// Vertices in output coordinates, with their draw order already in z and a colour each. A batch draws itself when it
/// is full; its context draws it before any state changes that would show in it.
class CWzAggregator
{
public:
    static constexpr std::size_t kFlushThreshold = 1024;

    virtual ~CWzAggregator() = default;

    bool IsEmpty() const { return m_points.empty(); }
    void EnableFlush(bool enable) { m_isFlushEnabled = enable; }
    /// Draws the batch and leaves the layer as it was; nothing while flushing is disabled.
    void Flush();
    void FlushIfFull()
    {
        if (m_points.size() >= kFlushThreshold)
            Flush();
    }

protected:
    friend struct CWzGLAggregators;

    explicit CWzAggregator(CWzGLContext& context);

    /// Draws and empties a batch that is not empty, with the layer prepared for that.
    virtual void Draw() = 0;

    CWzGLImplCommon& Api() const;
    /// Answers the index of the first new vertex.
    std::uint32_t Append(std::span<const OdGePoint3d> points, std::uint32_t color);
    void BindVertices();
    void Clear();

    CWzGLContext& m_context;
    std::vector<OdGePoint3d> m_points;
    std::vector<std::uint32_t> m_colors;
    std::vector<std::uint32_t> m_indices; ///< Two for each segment, in the batches that have segments.

private:
    bool m_isFlushEnabled = true;
};

class CWzLinesAggregator : public CWzAggregator
{
public:
    explicit CWzLinesAggregator(CWzGLContext& context) : CWzAggregator(context) {}

    /// Two points for each segment.
    void AddLines(std::span<const OdGePoint3d> ends, std::uint32_t color);
    void AddPolyline(std::span<const OdGePoint3d> points, std::uint32_t color);

private:
    void Draw() override;
};

class CWzPointsAggregator : public CWzAggregator
{
public:
    explicit CWzPointsAggregator(CWzGLContext& context) : CWzAggregator(context) {}

    void AddPoint(const OdGePoint3d& point, std::uint32_t color);

private:
    void Draw() override;
};

/// Outlines of quadrilaterals.
class CWzBoxesAggregator : public CWzAggregator
{
public:
    CWzBoxesAggregator(CWzGLContext& context, bool withCornerPoints)
        : CWzAggregator(context), m_withCornerPoints(withCornerPoints)
    {
    }

    void AddBox(const std::array<OdGePoint3d, 4>& corners, std::uint32_t color);

private:
    void Draw() override;

    const bool m_withCornerPoints;
};

/// Filled dots that face the viewer.
class CWzCirclesAggregator : public CWzAggregator
{
public:
    explicit CWzCirclesAggregator(CWzGLContext& context) : CWzAggregator(context) {}

    void AddCircle(const OdGePoint3d& center, std::uint32_t color, float pixels);

private:
    void Draw() override;

    std::vector<float> m_diameters;
};

/// The five batches of a draw context.
struct CWzGLAggregators
{
    explicit CWzGLAggregators(CWzGLContext& context);

    /// In the order in which they are drawn.
    std::array<CWzAggregator*, 5> All() { return {&lines, &points, &circles, &boxes, &frames}; }
    /// Draws them all, whether or not their flushing is enabled.
    void DrawAll();

    CWzLinesAggregator lines;
    CWzPointsAggregator points;
    CWzCirclesAggregator circles;
    CWzBoxesAggregator boxes;
    CWzBoxesAggregator frames;
};
