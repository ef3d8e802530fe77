#pragma once

// A scene of every kind of entity, the pixels that each draws alone, and what a selection contour drawn over those
// pixels must and must not take. The selection tests hold every operation against this.

#include "host/WzEntityBuilders.h"

#include <QImage>
#include <QPointF>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Seen
{
/// How far from a contour's edge a pixel's verdict is left open, in logical pixels. A renderer puts a thin line on
/// either of the two pixels that it runs between and softens its edge into a third; the hit test reads the exact
/// geometry. Anything nearer than this to the edge may go either way.
constexpr double kEdge = 2.0;

/// One entity of the scene.
struct Member
{
    std::string name;
    OdDbObjectId id;
    /// The hit test sees only its outline, though it draws its inside: an image outside the product.
    bool outlineOnly = false;
    /// Has detail finer than a pixel, such as letters or a pattern seen from afar, whose strokes the picture may join
    /// where they do not meet.
    bool fine = false;
    /// The hit test follows a curve, not its dashes, so that a pick in a gap takes the line: a dashed entity is judged
    /// by the pixels of its curve drawn whole, with this linetype put back afterwards.
    OdDbObjectId dashes;
    /// Drawn alone over a grey ground, since it paints the background's colour: a wipeout.
    OdDbObjectId ground;
};

/// How far a ground lies behind the entity drawn over it, in drawing units.
constexpr double kGroundSetBack = 0.05;

/// The layer of an entity that the sheet's viewport freezes.
constexpr const wchar_t* kFrozenInViewport = L"Frozen in the viewport";

/// Adds an entity to model space, or to the block given.
using AddFunction = std::function<OdDbObjectId(OdDbEntity*, const OdDbObjectId& block)>;

/// About thirty entities of every kind, each in a cell of its own, in a field from (-9, -9) to (29, 19).
std::vector<Member> BuildScene(OdDbDatabase& database, const AddFunction& add);

/// The pixels that an entity inks, at the centres of the picture's own pixels but in logical pixels of the window.
class Ink
{
public:
    Ink() = default;
    /// What differs from the picture without the entity.
    Ink(const QImage& picture, const QImage& without);

    bool IsEmpty() const { return m_all.empty(); }
    const std::vector<QPointF>& All() const { return m_all; }
    /// Those with a side that borders no ink: all of a thin curve, the rim of a filled area.
    const std::vector<QPointF>& Rim() const { return m_rim; }
    /// Whether there is ink at the logical point, or within `reach` of it.
    bool Covers(const QPointF& point, double reach = 0.0) const;
    /// Ink in black, its rim in red.
    QImage Picture() const;
    /// The picture's pixels to a logical pixel.
    double Ratio() const { return m_ratio; }

private:
    std::vector<bool> m_inked;
    int m_width = 0, m_height = 0;
    double m_ratio = 1.0;
    std::vector<QPointF> m_all, m_rim;
};

/// A window, a polygon, or an open fence, in logical pixels.
struct Contour
{
    std::vector<QPointF> points;
    bool closed = true;

    bool Contains(const QPointF& point) const;
    double DistanceTo(const QPointF& point) const;
    std::string Describe() const;
};

enum class Verdict
{
    Must,
    MustNot,
    Either
};
const char* NameOf(Verdict verdict);

/// Letters are drawn by the painter's own text, whose glyphs stand up to a further pixel off the outlines that the hit
/// test reads.
constexpr double kFineEdge = kEdge + 1.0;

/// Takes what lies wholly within the contour. Ink nearer than `edge` to the contour's edge may go either way.
Verdict ForWindow(const Ink& ink, const Contour& contour, bool outlineOnly, double edge = kEdge);
/// Takes what lies within the contour or crosses it.
Verdict ForCrossing(const Ink& ink, const Contour& contour, bool outlineOnly, double edge = kEdge);
/// Takes what the line crosses or touches. The inside of a filled area lies off it. Ink with fine detail shows no
/// certain crossing, only a certain miss, and that only beyond the wider edge of fine detail.
Verdict ForFence(const Ink& ink, const Contour& fence, bool fine);

/// Random contours within a picture, keeping clear of its border.
class Contours
{
public:
    Contours(unsigned seed, QSizeF picture) : m_random(seed), m_picture(picture) {}

    Contour Rectangle();
    Contour Polygon();
    Contour Fence();
    QPointF Point();
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

private:
    static constexpr double kMargin = 6.0;

    std::mt19937 m_random;
    QSizeF m_picture;
};

/// The seeds that the differential checks run on: WZ_SELECTION_SEED alone when it is set.
std::vector<unsigned> Seeds(std::initializer_list<unsigned> fallback);
} // namespace Seen
