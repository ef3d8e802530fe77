/*
 * Checks the primitive iterator and the face normal on small hand-made inputs. Walk prints a
 * primitive as its vertex digits, "@" and its strip's offset in the index array, so one string
 * shows grouping, restarts and dropped remainders.
 */
#include "common/WzFaceNormal.h"
#include "common/WzIndexedPrimitiveIterator.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

// Walk joins the digits without separators, so the vertices stay below ten and 9 is free to be the
// restart index.
constexpr std::uint32_t R = 9;

/// The primitives as words of vertex digits, each followed by its strip's start.
std::string Walk(WZ_PRIMITIVE_DATA_TYPE kind, const std::vector<std::uint32_t>& indices)
{
    const CWzIndexedVertexData data{.restartIndex = R,
                                    .primitiveKind = kind,
                                    .indexCount = std::uint32_t(indices.size()),
                                    .indices = indices.data(),
                                    .namedValues = {}};
    std::string text;
    for (CWzIndexedPrimitiveIterator it(data); !it.IsDone(); ++it)
    {
        for (int corner = 0; corner < it.GetVertexCount(); ++corner)
            text += std::to_string(it.GetIndex(corner));
        text += '@' + std::to_string(it.GetStripStart() - data.indices) + ' ';
    }
    return text;
}

} // namespace

TEST(IndexedPrimitiveIterator, YieldsOnlyWholePrimitivesWithoutTheRestartIndex)
{
    EXPECT_EQ(Walk(kWzPoints, {3, R, 4}), "3@0 4@2 ");
    EXPECT_EQ(Walk(kWzLines, {0, 1, 2, 3, 4}), "01@0 23@0 ");
    EXPECT_EQ(Walk(kWzLineStrip, {0, 1, 2, R, 3, 4, R}), "01@0 12@0 34@4 ");
    // The lone 0 before the restart makes no line; the next strip starts at offset 2.
    EXPECT_EQ(Walk(kWzLineStrip, {0, R, 1, 2}), "12@2 ");
    EXPECT_EQ(Walk(kWzLineStrip, {0, R}), "");
    EXPECT_EQ(Walk(kWzTriangles, {0, 1}), "");
    EXPECT_EQ(Walk(kWzTriangleStrip, {0, 1, 2, 3, R, 4, 5, 6}), "012@0 123@0 456@5 ");
    EXPECT_EQ(Walk(kWzLines, {}), "");
}

TEST(FaceNormal, PointsToTheClockwiseSideAlsoOfConcaveAndCrossedPolygons)
{
    const OdGePoint3d ell[] = {{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};
    const std::int32_t reversed[] = {5, 4, 3, 2, 1, 0};
    const OdGePoint3d bowTie[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    EXPECT_EQ(wzFaceNormal(6, ell), OdGeVector3d(0, 0, -1));
    EXPECT_EQ(wzFaceNormal(6, ell, reversed), OdGeVector3d(0, 0, 1));
    // The bow tie's shoelace terms are 0, 1, -1 and 0: its signed area is zero, yet a unit normal
    // is expected.
    EXPECT_EQ(wzFaceNormal(4, bowTie), OdGeVector3d(0, 0, 1));
    EXPECT_EQ(wzFaceNormal(2, ell), OdGeVector3d());
    // A half goes up, where std::round would give -3.
    EXPECT_EQ(wzRound(-2.5), -2.0);
}
