/*
 * Clip records and metafile records are written to memory and read back, to show that nothing is
 * lost on the way. The metafile tests read through a cursor that the reads move on, so records
 * must be read in the order they were written, and the cursor must finish at the end of the
 * stream. Other tests check how a boundary splits into contours and convex pieces, and how the
 * stream's buffer grows.
 */
#include "sdk/db/OdCmColor.h"
#include "sdk/ge/OdGeTess.h"
#include "sdk/gi/OdGiShellData.h"
#include "sdk/gi/OdGiTextStyle.h"
#include "views/clip/WzClipInfo.h"
#include "views/metafile/WzClipBoundary.h"

#include <QBuffer>
#include <QDataStream>
#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::SizeIs;

namespace
{
// Two points stand for opposite corners of a rectangle, more for the polygon itself. The
// transforms are not the identity and the front plane is set, so a field that reading drops shows
// in the copy.
OdGiClipBoundary Boundary(OdGePoint2dArray points)
{
    OdGiClipBoundary boundary;
    boundary.m_Points = std::move(points);
    boundary.m_xToClipSpace = OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis);
    boundary.m_xInverseBlockRefXForm = OdGeMatrix3d::translation({1, 2, 3});
    boundary.m_dFrontClipZ = 7;
    boundary.m_bClippingFront = true;
    return boundary;
}

QByteArray Bytes(const CLIP_INFO& clip)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    EXPECT_TRUE(clip.Serialize(stream));
    return bytes;
}
} // namespace

TEST(ClipInfo, RectangleSurvivesTheStream)
{
    const CLIP_INFO clip(Boundary({{0, 0}, {4, 3}}), OdGeMatrix3d::scaling(2));
    const QByteArray bytes = Bytes(clip);
    // The exact size pins the layout, which a round trip alone would not: writer and reader could
    // change together and still agree.
    EXPECT_EQ(bytes.size(), 572);

    CLIP_INFO copy;
    QDataStream stream(bytes);
    ASSERT_TRUE(copy.Deserialize(stream));
    // Writing the copy again compares whatever the record holds, with no comparison of single
    // fields.
    EXPECT_EQ(Bytes(copy), bytes);
    EXPECT_EQ(copy.GetBoundaryToOutput(), clip.GetBoundaryToOutput());
    EXPECT_THAT(copy.GetOriginBoundaries(), ElementsAre(OdGePoint2dArray{{0, 0}, {0, 3}, {4, 3}, {4, 0}}));
}

TEST(ClipInfo, ReportsAStreamThatFails)
{
    const CLIP_INFO clip(Boundary({{0, 0}, {4, 3}}), {});
    const QByteArray bytes = Bytes(clip);
    for (int size = 0; size < bytes.size(); ++size)
    {
        QDataStream stream(bytes.left(size));
        EXPECT_FALSE(CLIP_INFO().Deserialize(stream)) << size;
    }

    // As long as a whole record, so the failure comes from the counts, which read as -1 or as the
    // largest unsigned value, and not from a lack of bytes.
    QDataStream hugeCounts(QByteArray(bytes.size(), '\xFF'));
    EXPECT_FALSE(CLIP_INFO().Deserialize(hugeCounts));
    QDataStream readOnly(bytes);
    EXPECT_FALSE(clip.Serialize(readOnly));
    // Without a device QDataStream drops what is written and its status stays Ok, so the status
    // alone would not reveal this failure.
    QDataStream noDevice;
    EXPECT_FALSE(clip.Serialize(noDevice));
}

TEST(ClipInfo, ConvexPiecesCoverAnLShape)
{
    const CLIP_INFO clip(Boundary({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}), {});
    double area = 0;
    for (const OdGePoint2dArray& piece : clip.GetConvexPolygons())
    {
        EXPECT_TRUE(OdGeTess::isConvex(piece));
        // Pieces may wind either way, hence the absolute value. The L measures 4 x 1 + 1 x 3 = 7;
        // an overlap would add to that and a gap take from it.
        area += std::abs(OdGeTess::signedArea(piece));
    }
    EXPECT_DOUBLE_EQ(area, 7);
}

TEST(ClipInfo, EachContourIsAFrame)
{
    OdGiExtendedClipBoundary contours;
    // The counts split the seven points into the first four and the last three; the sign of -3
    // does not change how many points its contour takes.
    contours.setContours({4, -3}, {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {1, 1}, {2, 1}, {1, 2}});
    EXPECT_THAT(CLIP_INFO(Boundary({{0, 0}, {9, 9}}), {}, &contours).GetOriginBoundaries(),
                ElementsAre(SizeIs(4), SizeIs(3)));
}

TEST(MetafileStream, ClipBoundaryKeepsItsPolygon)
{
    // The polygon lies in the tilted plane z = x - 1, so its heights must survive too.
    const OdGePoint3dArray polygon{{1, 0, 0}, {3, 0, 2}, {3, 5, 2}, {1, 5, 0}};
    CWzClipBoundary boundary(polygon);
    boundary.m_dBackClipZ = -2;
    boundary.m_bClippingBack = true;
    CWzMetafileStream stream;
    CWzClipBoundary::Write(&boundary, &stream);
    EXPECT_EQ(stream.Size(), 391U);

    auto cursor = stream.Begin();
    EXPECT_EQ(CWzClipBoundary::GetSize(cursor), 391U);
    EXPECT_EQ(cursor, stream.End());

    // GetSize has moved the cursor past the record, so reading starts over.
    cursor = stream.Begin();
    const CWzClipBoundary copy(cursor);
    OdGePoint3dArray read;
    copy.GetClipBoundary(read);
    EXPECT_EQ(read, polygon);
    EXPECT_EQ(copy.m_dBackClipZ, -2);
    EXPECT_TRUE(copy.m_bClippingBack && !copy.m_bClippingFront);
    // Three points on one line span no plane, and the boundary keeps none of them.
    EXPECT_TRUE(CWzClipBoundary(OdGePoint3dArray{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}).m_Points.empty());
}

TEST(MetafileStream, GrowsToTwiceWhatItNeeds)
{
    CWzMetafileStream stream;
    stream.WriteBytes(std::array<char, 99>().data(), 99);
    EXPECT_EQ(stream.AllocatedSize(), 100U);
    stream.WriteDouble(1);
    // The double needs 107 bytes, more than the 100 allocated; 216 is 2 x (100 + 8), not 2 x 107.
    EXPECT_EQ(stream.AllocatedSize(), 216U);
}

TEST(MetafileStream, ReadsRecordsAtOddOffsets)
{
    const OdGeVector3d normals[] = {{0, 0, 1}, {1, 0, 0}};
    const OdGsMarker markers[] = {5, 7};
    OdGiFaceData faces;
    faces.setNormals(normals);
    faces.setSelectionMarkers(markers);
    OdGiTextStyle style;
    style.setTextSize(2.5);
    style.setUnderlined(true);
    style.setStyleName("Größe");

    CWzMetafileStream stream;
    stream.WriteFaceData(&faces, 2);
    // Two normals of three doubles take the 48 bytes. The sum, 71, is odd, so the text style after
    // it starts unaligned.
    EXPECT_EQ(stream.Size(), 1U + 6 + 16 + 48);
    stream.WriteTextStyle(&style);
    stream.WriteEdgeData(nullptr, 2);

    auto cursor = stream.Begin();
    OdGiFaceData readFaces;
    OdGiTextStyle readStyle;
    OdGiEdgeData readEdges;
    // The readers may change these pointers: without edge data, toEdges ends up null instead of
    // pointing at readEdges.
    auto [toFaces, toStyle, toEdges] = std::tuple(&readFaces, &readStyle, &readEdges);
    stream.ReadFaceData(cursor, toFaces, 2);
    stream.ReadTextStyle(cursor, toStyle);
    stream.ReadEdgeData(cursor, toEdges, 2);

    EXPECT_EQ(cursor, stream.End());
    EXPECT_EQ(readFaces.normals()[1], normals[1]);
    EXPECT_EQ(readFaces.selectionMarkers()[1], 7);
    EXPECT_EQ(readFaces.colors(), nullptr);
    EXPECT_EQ(std::tuple(readStyle.textSize(), readStyle.flags(), readStyle.styleName(), readStyle.getFont()),
              std::tuple(2.5, style.flags(), style.styleName(), style.getFont()));
    EXPECT_EQ(toEdges, nullptr);
}
