/*
 * Triangulates a shell once and keeps the result for repeated drawing with one graphics model.
 * ValidateModel comes first; when it answers false, the caller sets the draw context and calls
 * Build, in which FaceCutter walks the face list and feeds vertex indices to an element cache.
 * Draw then lends its context and the extents to that cache for the pass. Faces with colour
 * indices go to a cache sorted by colour, others to a plain one.
 */
#include "gl/resources/caches/WzGLNodeCache.h"

#include "common/WzFaceNormal.h"
#include "sdk/ge/OdGeMatrix3d.h"
#include "sdk/ge/OdGeTess.h"
#include "sdk/gi/OdGiShellData.h"

#include <algorithm>

ODRX_DEFINE_HOSTED_MEMBERS(CWzGLNodeCache, OdRxObject, CWzGLNodeCache)

namespace
{
using Loop = std::span<const OdInt32>;

/// Cuts the faces of a shell into triangles and adds them to an element cache.
class FaceCutter
{
public:
    FaceCutter(CWzGLElementsCache& elements, std::span<const OdGePoint3d> points, const OdUInt16* faceColours,
               const OdUInt8* faceVisibility)
        : m_elements(elements), m_points(points), m_colours(faceColours), m_visibility(faceVisibility)
    {
    }

    void AddFaces(std::span<const OdInt32> faceList)
    {
        // A skipped face takes a number too, so that m_face stays in step with the colour and
        // visibility arrays.
        for (m_face = 0; !faceList.empty(); ++m_face)
        {
            const Loop outer = TakeLoop(faceList);
            std::vector<Loop> holes;
            // A negative count marks a hole of the face before it: {4, 0, 1, 2, 3, -3, 4, 5, 6} is
            // one quad with a triangular hole.
            while (!faceList.empty() && faceList.front() < 0)
                holes.push_back(TakeLoop(faceList));

            if (outer.size() < 3 || (m_visibility && m_visibility[m_face] == kOdGiInvisible))
                continue;
            if (!holes.empty() || outer.size() > 4)
                AddPolygonFace(outer, holes);
            else if (outer.size() == 4)
                AddQuad(outer);
            else
                AddTriangle(outer[0], outer[1], outer[2]);
        }
    }

private:
    Loop TakeLoop(std::span<const OdInt32>& faceList) const
    {
        const auto count = std::size_t(std::abs(std::int64_t(faceList.front())));
        // The front entry is the count itself, so a count of 3 needs four entries.
        if (count >= faceList.size())
            throw OdError_InvalidIndex();
        const Loop loop = faceList.subspan(1, count);
        // A negative index becomes a huge size_t and fails the same test.
        if (std::ranges::any_of(loop, [this](OdInt32 index) { return std::size_t(index) >= m_points.size(); }))
            throw OdError_InvalidIndex();
        faceList = faceList.subspan(count + 1);
        return loop;
    }

    /// Cuts along the diagonal that gives less area, which in a concave quad is the inner one.
    void AddQuad(Loop quad)
    {
        constexpr double kAreaTolerance = 1e-10;
        const auto cornerArea = [&](std::size_t corner) {
            const OdGePoint3d& apex = m_points[quad[corner]];
            return (m_points[quad[(corner + 1) % 4]] - apex)
                .crossProduct(m_points[quad[(corner + 3) % 4]] - apex)
                .length();
        };
        // Corners 1 and 3 span the triangles beside diagonal 0-2, corners 0 and 2 those beside
        // 1-3. For (0, 0), (4, 0), (1, 1), (0, 4) the sums are 8 and 24, so the cut runs from 0 to
        // 2. In a flat convex quad both sums are equal, and the tolerance keeps rounding from
        // choosing the diagonal.
        const std::size_t from =
            cornerArea(1) + cornerArea(3) <= cornerArea(0) + cornerArea(2) + kAreaTolerance ? 0 : 1;
        AddTriangle(quad[from], quad[from + 1], quad[from + 2]);
        AddTriangle(quad[from + 2], quad[(from + 3) % 4], quad[from]);
    }

    void AddPolygonFace(Loop outer, const std::vector<Loop>& holes)
    {
        const OdGeVector3d normal = wzFaceNormal(int(outer.size()), m_points.data(), outer.data());
        // A face whose points give no normal has no plane to be flattened to and is left out.
        if (normal.isZeroLength())
            return;
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
        // Sized like the shell's points, so that the contours can use the shell's own indices and
        // the triangles need no mapping back.
        m_flatPoints.resize(m_points.size());
        const auto contourOf = [&](Loop loop) {
            auto contour = OdGeTess2::Contour::create(m_flatPoints);
            for (const OdInt32 index : loop)
            {
                m_flatPoints[index] = (toPlane * m_points[index]).convert2d();
                contour.addVertex(index);
            }
            return contour;
        };

        OdGeTess2::Contour face = contourOf(outer);
        for (const Loop hole : holes)
            face.addHole(contourOf(hole));
        for (const OdGeTess2::Contour& piece : face.breakToConvex())
        {
            const std::vector<OdInt32>& fan = piece.vertices();
            // A convex piece of 5 corners gives the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
            for (std::size_t corner = 1; corner + 1 < fan.size(); ++corner)
                AddTriangle(fan.front(), fan[corner], fan[corner + 1]);
        }
    }

    void AddTriangle(OdInt32 first, OdInt32 second, OdInt32 third)
    {
        for (const OdInt32 index : {first, second, third})
        {
            if (m_colours)
                m_elements.AddColoredElement(std::uint32_t(index), m_colours[m_face]);
            else
                m_elements.AddElement(std::uint32_t(index));
        }
    }

    CWzGLElementsCache& m_elements;
    const std::span<const OdGePoint3d> m_points;
    const OdUInt16* const m_colours;
    const OdUInt8* const m_visibility;
    std::vector<OdGePoint2d> m_flatPoints;
    std::size_t m_face = 0;
};
} // namespace

bool CWzGLNodeCache::ValidateModel(const CWzGsModelImpl* model)
{
    if (std::exchange(m_model, model) == model && m_elements)
        return true;
    // The context goes with the elements, so SetDrawContext has to be called between a false
    // answer and Build, which reads the model from it.
    m_context = nullptr;
    m_extents = nullptr;
    m_elements.reset();
    return false;
}

void CWzGLNodeCache::Build(OdInt32 vertexCount, const OdGePoint3d* points, OdInt32 faceListSize,
                           const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData* faceData,
                           const OdGiVertexData* vertexData)
{
    // The colours of vertices win over those of faces, and true colours over indices.
    const OdGiFaceData* colouring = vertexData && vertexData->trueColors() ? nullptr : faceData;
    const bool hasTrueFaceColours = colouring && colouring->trueColors();
    const OdUInt16* faceColours = colouring && !hasTrueFaceColours ? colouring->colors() : nullptr;

    std::unique_ptr<CWzGLElementsCache> elements;
    if (faceColours)
        elements = std::make_unique<CWzGLElementsCacheIndexed>();
    else
        elements = std::make_unique<CWzGLElementsCacheSimple>();
    elements->FillVertexData(points, vertexCount, vertexData, -OdGeVector3d::kZAxis);
    elements->SetPrimitiveKind(CWzGLElementsCache::kTriangles);
    elements->SetDrawContext(m_context);

    if (!hasTrueFaceColours)
        FaceCutter(*elements, {points, std::size_t(vertexCount)}, faceColours,
                   faceData ? faceData->visibility() : nullptr)
            .AddFaces({faceList, std::size_t(faceListSize)});
    elements->Build();
    // Stored only when complete: if the cutter throws, m_elements stays as it was.
    m_elements = std::move(elements);
}

void CWzGLNodeCache::Draw(CWzGsMetafileContext* context, bool draw, bool useKeyColours)
{
    m_context = context;
    if (!m_elements || !draw)
        return;
    m_elements->SetDrawContext(context);
    m_elements->SetExtents(m_extents);
    m_elements->Draw(useKeyColours);
}
