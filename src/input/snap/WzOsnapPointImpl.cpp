#include "input/snap/WzOsnapPointImpl.h"

#include "kernel/WzPixelStrokes.h"
#include "kernel/WzTrackerContext.h"
#include "kernel/WzView.h"

#include <QCoreApplication>

#include <array>
#include <numbers>

namespace
{
/// By mode.
constexpr std::array<const char*, CWzOsnapPoint::kParallel + 1> kModeNames{
    nullptr,
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "End point"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Midpoint"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Center point"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Node"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Quadrant point"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Intersection"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Insertion"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Perpendicular"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Tangent"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Nearest"),
    nullptr,
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Visual intersection"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Extension"),
    QT_TRANSLATE_NOOP("CWzOsnapPointImpl", "Parallel")};

/// The glyphs of the snap markers, around one pixel.
class Marker
{
public:
    Marker(QPainter& painter, const QPoint& center, int halfWidth)
        : m_painter(painter), m_center(center), m_half(halfWidth), m_quarter(Rounded(halfWidth / 4.0))
    {
    }

    void Draw(CWzOsnapPoint::OsnapMode mode) const
    {
        const int s = m_half;
        const int q = m_quarter;
        switch (mode)
        {
        case CWzOsnapPoint::kEnd:
            return Box();
        case CWzOsnapPoint::kMid:
            return Triangle();
        case CWzOsnapPoint::kCenter:
            return Circle();
        case CWzOsnapPoint::kNode:
            Cross();
            return Circle();
        case CWzOsnapPoint::kQuadrant:
            return Strokes({{-s, 0}, {0, s}, {s, 0}, {0, -s}, {-s, 0}});
        case CWzOsnapPoint::kIntersection:
            return Cross();
        case CWzOsnapPoint::kInsertion:
            return Strokes({{-q, q}, {-s, q}, {-s, -s}, {q, -s}, {q, -q}, {s, -q}, {s, s}, {-q, s}, {-q, q}});
        case CWzOsnapPoint::kPerpendicular:
            Strokes({{-s, -s}, {-s, s}, {s, s}});
            return Strokes({{-s, 0}, {0, 0}, {0, s}});
        case CWzOsnapPoint::kTangent:
            Circle();
            return Strokes({{-s, -s}, {s, -s}});
        case CWzOsnapPoint::kNearest:
            Cross();
            Strokes({{-s, -s}, {s, -s}});
            return Strokes({{-s, s}, {s, s}});
        case CWzOsnapPoint::kVisualIntersection:
            Box();
            return Cross();
        case CWzOsnapPoint::kParallel:
            Strokes({{-s, -q}, {s, -2 * q}});
            return Strokes({{-s, 2 * q}, {s, q}});
        default:
            return;
        }
    }

private:
    static int Rounded(double value) { return int(value + 0.5); }

    void Strokes(std::initializer_list<QPoint> offsets) const
    {
        for (auto end = offsets.begin() + 1; end != offsets.end(); ++end)
            wzDrawStroke(m_painter, m_center + end[-1], m_center + *end);
    }

    void Box() const
    {
        const int s = m_half;
        Strokes({{-s, -s}, {-s, s}, {s, s}, {s, -s}, {-s, -s}});
    }

    void Cross() const
    {
        const int s = m_half;
        Strokes({{-s, -s}, {s, s}});
        Strokes({{s, -s}, {-s, s}});
    }

    void Circle() const
    {
        constexpr int kFullTurn = 360 * 16;
        const QPoint corner = m_center - QPoint(m_half, m_half);
        m_painter.drawArc(QRectF(wzPixelPoint(m_painter, corner), QSizeF(2 * m_half, 2 * m_half)), 0, kFullTurn);
    }

    /// Equilateral, with its centroid on the point.
    void Triangle() const
    {
        const double height = std::numbers::sqrt3 * m_half;
        const int apex = Rounded(m_center.y() - height * 2.0 / 3.0) - m_center.y();
        const int base = Rounded(m_center.y() + height / 3.0) - m_center.y();
        Strokes({{0, apex}, {m_half, base}, {-m_half, base}, {0, apex}});
    }

    QPainter& m_painter;
    QPoint m_center;
    int m_half;
    int m_quarter;
};
} // namespace

CWzOsnapPointImpl::CWzOsnapPointImpl(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                                     const OdDbFullSubentPath& second)
{
    CWzOsnapPointImpl::Set(mode, point, first, second);
}

CWzOsnapPointImpl::CWzOsnapPointImpl(const CWzOsnapPoint& other)
    : CWzOsnapPointImpl(other.GetMode(), other.GetPoint(), other.GetSubentPath(true), other.GetSubentPath(false))
{
}

CWzOsnapPointImpl& CWzOsnapPointImpl::operator=(const CWzOsnapPointImpl& other)
{
    m_node = other.m_node;
    return *this;
}

void CWzOsnapPointImpl::Set(OsnapMode mode, const OdGePoint3d& point, const OdDbFullSubentPath& first,
                            const OdDbFullSubentPath& second)
{
    CWzDetailedSubentPathPair paths{CWzDetailedSubentPath(first), CWzDetailedSubentPath(second)};
    if (!paths.first.subentPath)
        std::swap(paths.first, paths.second);
    m_node.set(mode, point, std::move(paths));
}

void CWzOsnapPointImpl::Set(const CWzOsnapPoint& other)
{
    Set(other.GetMode(), other.GetPoint(), other.GetSubentPath(true), other.GetSubentPath(false));
}

CWzString CWzOsnapPointImpl::GetModeName() const
{
    const auto index = std::size_t(m_node.mode);
    if (index >= kModeNames.size() || !kModeNames[index])
        return {};
    return QCoreApplication::translate("CWzOsnapPointImpl", kModeNames[index]);
}

const OdDbFullSubentPath& CWzOsnapPointImpl::GetSubentPath(bool first) const
{
    return (first ? m_node.paths.first : m_node.paths.second).fullPath();
}

bool CWzOsnapPointImpl::IsEqualTo(const CWzOsnapPoint& other, double tolerance) const
{
    return IsEqual(m_node, other, tolerance);
}

bool CWzOsnapPointImpl::IsEqual(const CWzOsnapPointNode& node, const CWzOsnapPoint& point, double tolerance)
{
    return node.isEqualTo(CWzOsnapPointImpl(point).m_node, tolerance);
}

void CWzOsnapPointImpl::Draw(CWzTrackerContext* context, std::uint32_t color) const
{
    QPainter* painter = context->GetPainter();
    if (!painter)
        return;
    const QColor markerColor(toQRgb(color));
    painter->setPen(QPen(markerColor));
    painter->setBrush(QBrush(markerColor));

    // A point that a deep zoom has taken this far off the screen would overflow the glyph's coordinates.
    constexpr int kFarAway = 1 << 30;
    QPoint center;
    context->GetWzView()->PointToSCS(m_node.point, center);
    if (std::abs(qint64(center.x())) < kFarAway && std::abs(qint64(center.y())) < kFarAway)
        Marker(*painter, center, int(GetOsnapSize())).Draw(m_node.mode);
}
