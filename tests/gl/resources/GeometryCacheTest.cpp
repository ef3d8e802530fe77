// The VBO cache and the recordings.
#include "gl/api/GLLayerFixture.h"
#include "gl/resources/caches/WzGLCacheCoreImpl.h"
#include "gl/resources/caches/WzGLImplCoreProfileCallSaver.h"
#include "gl/resources/caches/WzGLVBOCache.h"
#include "groupedgeometry/WzGsGroupedData.h"
#include "groupedgeometry/WzGsGroupedDataManager.h"
#include "groupedgeometry/chunks/WzGsPrimitiveBuffer.h"

#include <QScopedValueRollback>

#include <list>
#include <numeric>

using namespace testing;

namespace
{
class GeometryCaches : public GLLayerFixture
{
protected:
    CWzGLVBOCache& Cache() const { return *m_platform->GetVBOCache(); }
    void Update() { Cache().Update(*m_manager); }
    const VBOInfo& InfoOf(const CWzGsGroupedData& record) const
    {
        EXPECT_TRUE(Cache().HasVBO(record));
        return *Cache().GetVBOInfo(record);
    }

    // Packs the points and indices as one batch of line strips and adds it to the record. The
    // indices count from the first of these points, not from the start of the record.
    static void Append(CWzGsGroupedData& record, const Points& points, const std::vector<std::uint32_t>& indices)
    {
        CWzGsPrimitiveBuffer buffer;
        buffer.SetPrimitiveKind(kWzLineStrip);
        buffer.AddVertices(points.size(), points.data(), nullptr, 0.0f, nullptr);
        buffer.AddIndices(indices.size(), indices.data(), 0, false);
        record.Assemble(CWzGsGroupedData::PendingMap{{{}, &buffer}}, nullptr, false, false, false);
    }

    /// With the vertex that every record reserves.
    CWzGsGroupedData& AddRecord(std::size_t vertexCount)
    {
        Append(m_records.emplace_back(m_manager.get()), Points(vertexCount - 1), {0, 1});
        return m_records.back();
    }

    /// Two upright bars, far apart, behind another record of the same block.
    CWzGsGroupedData& AddTwoStrips()
    {
        CWzGsGroupedData* strips = nullptr;
        for (int copy = 0; copy < 2; ++copy)
            Append(m_records.emplace_back(m_manager.get()),
                   {{10.5, 0, 0}, {10.5, 100, 0}, {50.5, 0, 0}, {50.5, 100, 0}},
                   {0, 1, CWzGsPrimitiveBuffer::kRestartIndex, 2, 3});
        Update();
        // Picks the record that does not start its block, whichever of the two that is, so that
        // drawing it goes wrong if the base vertex is ignored.
        for (CWzGsGroupedData& record : m_records)
            strips = record.GetVBORecord().baseVertex > 0 ? &record : strips;
        return *strips;
    }

    void DrawStrips(const CWzGsGroupedData& record, bool externalIndices = false)
    {
        const CWzGsVBORecord& place = record.GetVBORecord();
        CWzGLPrimitiveRestart restart{true, 0};
        m_gl->SetColor(kWhite);
        m_gl->BindVBO(InfoOf(record), place.baseVertex, 0.0, externalIndices);
        // The indices come either from the record's own memory, starting at 0, or from the index
        // buffer of the block, starting at the record's place in it.
        if (externalIndices)
            m_gl->SetIndexArray(record.GetIndices().data(), record.GetIndexCount());
        m_gl->ApplyPrimitiveRestart(restart);
        m_gl->DrawElements(GL_LINE_STRIP, record.GetIndexCount(), nullptr, externalIndices ? 0 : place.firstIndex);
        // The restart is meant for this one draw, hence the second call with the same object.
        m_gl->ApplyPrimitiveRestart(restart);
        m_gl->ResetArrays();
    }

    void DrawRectangle(double left, double right)
    {
        const Points points = Rectangle(left, 0, right, 100);
        const std::vector<std::uint32_t> indices{0, 1, 2, 3};
        m_gl->SetColor(kWhite);
        m_gl->SetVertexArray(points.data(), points.size());
        m_gl->SetIndexArray(indices.data(), indices.size());
        m_gl->DrawElements(GL_TRIANGLE_STRIP, indices.size(), indices.data(), 0);
        // The arrays above are locals, so the layer has to let go of them before they are
        // destroyed.
        m_gl->ResetArrays();
    }

    /// Runs a pass on the recording layer.
    std::unique_ptr<CWzGLCacheCoreImpl> Record(const std::function<void()>& draw)
    {
        auto cache = std::make_unique<CWzGLCacheCoreImpl>(m_platform.get());
        CWzGLImplCoreProfileCallSaver saver(m_platform.get(), cache.get());
        // Puts the recording layer in the place of m_gl until this function returns. It is
        // declared after the saver, so the old layer is back before the saver is destroyed.
        const QScopedValueRollback<CWzGLImplCommon*> layer(m_gl, &saver);
        cache->BeginRecording();
        BeginPass();
        draw();
        EndPass();
        cache->EndRecording();
        // Recording must not draw: the whole surface is still black.
        EXPECT_EQ(CountPixels(kBlack), kSize * kSize);
        return cache;
    }

    static void Replay(CWzGLCache& cache, double shift)
    {
        // Maps pixels to clip space: 0 goes to -1 and kSize to 1. The shift is therefore in
        // pixels.
        const auto projection = OdGeMatrix3d::translation({-1, -1, 0}) * OdGeMatrix3d::scaling(2.0 / kSize);
        cache.Replay(kSize, kSize, projection, OdGeMatrix3d::translation({shift, 0, 0}));
    }

    std::unique_ptr<CWzGsGroupedDataManager> m_manager = std::make_unique<CWzGsGroupedDataManager>();
    // A list, because tests keep references to records while others are added or removed.
    std::list<CWzGsGroupedData> m_records;
};

class FixedFunctionCaches : public GeometryCaches
{
};

INSTANTIATE_TEST_SUITE_P(, GeometryCaches, Values(GLDriver::Core410), PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, FixedFunctionCaches, Values(GLDriver::Glsl), PrintToStringParamName());
} // namespace

TEST_P(GeometryCaches, LargeRecordsGetBlocksAndIndicesOfTheirOwn)
{
    // The counts include the reserved vertex. 65534 vertices are the most that still get short
    // indices here, and together with the small record they would exceed 16 bits, so the two do
    // not share a block. The info of the largest record has an index type but no buffer names.
    const auto &small = AddRecord(3), &full = AddRecord(65534), &large = AddRecord(65535);
    Update();
    EXPECT_EQ(InfoOf(full).indexType, GLenum(GL_UNSIGNED_SHORT));
    EXPECT_EQ(InfoOf(large).indexType, GLenum(GL_UNSIGNED_INT));
    EXPECT_NE(&InfoOf(small), &InfoOf(full));
    EXPECT_THAT(Cache().GetVBOInfo(large)->names, Each(0u));
}

TEST_P(GeometryCaches, EditIsWrittenInPlaceAndStripsStayUnjoined)
{
    CWzGsGroupedData& strips = AddTwoStrips();
    const auto id = strips.GetVBORecord().id;
    const auto names = InfoOf(strips).names;
    BeginPass();
    DrawStrips(strips);
    // Runs gives the lengths of the black and white stretches in turn: 10 black, the bar at 10, 39
    // black, the bar at 50. Were the strips joined, a slanted line would cross this row near 30.
    EXPECT_THAT(Runs(50), ElementsAre(10, 1, 39, 1, _));

    strips.RemoveElements(0, 2);
    Update();
    BeginPass();
    DrawStrips(strips);
    EXPECT_THAT(Runs(50), ElementsAre(50, 1, _));
    EXPECT_EQ(strips.GetVBORecord().id, id);
    EXPECT_EQ(InfoOf(strips).names, names);
}

TEST_P(GeometryCaches, EnoughDeadRecordsRenewTheRest)
{
    const CWzGsGroupedData& survivor = AddRecord(3);
    // AddRecord also gives each record two indices, so size counts vertices and indices together.
    // 2049 dead ones make the survivor move and get a new id, while 2048 leave it where it is.
    for (const std::size_t size : {2049, 2048})
    {
        AddRecord(size - 2);
        Update();
        const auto id = survivor.GetVBORecord().id;
        m_records.pop_back();
        Update();
        EXPECT_EQ(survivor.GetVBORecord().id != id, size == 2049);
    }
}

TEST_P(GeometryCaches, GrownRecordMovesAloneUntilTheWasteIsLarge)
{
    const CWzGsGroupedData& bystander = AddRecord(5000);
    CWzGsGroupedData& growing = AddRecord(1000);
    Update();
    const auto id = bystander.GetVBORecord().id;
    int edits = 0;
    // Each move of the growing record leaves about 1000 dead vertices behind, beside some 6000
    // live ones. The bystander is to stay put until that waste has built up over 6 to 11 edits;
    // the limit of 100 merely ends the loop if it never moves.
    for (; edits < 100 && bystander.GetVBORecord().id == id; ++edits)
    {
        // The leading restart index separates the new bar from the strip before it. The bars all
        // lie on the same column, so the picture stays the same after every edit.
        Append(growing, {{20.5, 0, 0}, {20.5, 100, 0}}, {CWzGsPrimitiveBuffer::kRestartIndex, 0, 1});
        Update();
        BeginPass();
        DrawStrips(growing);
        ASSERT_THAT(Runs(50), ElementsAre(20, 1, _));
    }
    EXPECT_THAT(edits, AllOf(Gt(5), Lt(12)));
}

TEST_P(GeometryCaches, ManagerAndCacheMayDieInEitherOrder)
{
    const CWzGsGroupedData& record = AddRecord(3);
    Update();
    auto other = std::make_unique<CWzGLPlatformContextImpl>(m_context.get());
    other->GetGLAPI();
    // Updating through another context takes the manager over, and the first cache loses its
    // records.
    other->GetVBOCache()->Update(*m_manager);
    EXPECT_FALSE(Cache().HasVBO(record));
    EXPECT_TRUE(other->GetVBOCache()->HasVBO(record));

    other.reset();
    // The manager must forget a context that dies, or the next Update would follow a dangling
    // pointer.
    EXPECT_EQ(m_manager->GetAssociatedPlatformContext(), nullptr);
    Update();
    EXPECT_TRUE(Cache().HasVBO(record));
    m_platform->ShrinkGLData();
    EXPECT_EQ(record.GetVBORecord().id, 0u);

    // Now the manager goes first, while the record itself still lives in the list. The cache has
    // to answer for it without the manager.
    m_manager.reset();
    m_platform->ShrinkGLData();
    EXPECT_FALSE(Cache().HasVBO(record));
}

TEST_P(GeometryCaches, ReplayPutsItsMatrixBeforeTheRecordedOnes)
{
    const auto cache = Record([&] {
        DrawRectangle(0, 5);
        m_gl->PushModelViewMatrix();
        m_gl->LoadModelViewMatrix(wzToGLOrder(OdGeMatrix3d::scaling(2.0)).data());
        DrawRectangle(10, 20);
        m_gl->PopModelViewMatrix();
        DrawRectangle(50, 53);
    });
    Replay(*cache, 100);
    // The recorded scale acts first and the shift of 100 after it: 10 to 20 becomes 20 to 40 and
    // then 120 to 140. In the other order it would start at 220. The last rectangle, at 150 to
    // 153, shows that the pop was replayed too.
    EXPECT_THAT(Runs(50), ElementsAre(100, 5, 15, 20, 10, 3, _));
}

TEST_P(GeometryCaches, RestartIsReplayedForItsOwnDrawOnly)
{
    const CWzGsGroupedData& strips = AddTwoStrips();
    for (const bool externalIndices : {false, true})
    {
        const auto cache = Record([&] {
            DrawStrips(strips, externalIndices);
            DrawRectangle(60, 80);
        });
        Replay(*cache, 0);
        // The rectangle from 60 to 80 comes after the strips and has to be whole, 20 pixels wide
        // after a gap of 9.
        EXPECT_THAT(Runs(50), ElementsAre(10, 1, 39, 1, 9, 20, _)) << externalIndices;
    }
}

TEST_P(GeometryCaches, RecordedIndicesAreShortOnlyWhenFewAndSmall)
{
    CWzGLCacheCoreImpl cache(m_platform.get());
    const auto typeOf = [&](const std::vector<std::uint32_t>& indices) {
        return cache.CreateIndexBuffer(indices).value_or(VBOInfoWeak()).indexType;
    };
    // Outside a recording no index buffer is made, and the default value has the type 0.
    EXPECT_EQ(typeOf({1}), 0u);
    cache.BeginRecording();
    // In parentheses this means 65534 indices with the value 65535, both the largest that stay
    // short. One index more, or a value of 65536, needs the wide type.
    EXPECT_EQ(typeOf(std::vector<std::uint32_t>(65534, 65535)), GLenum(GL_UNSIGNED_SHORT));
    EXPECT_EQ(typeOf(std::vector<std::uint32_t>(65535)), GLenum(GL_UNSIGNED_INT));
    EXPECT_EQ(typeOf({65536}), GLenum(GL_UNSIGNED_INT));
}

TEST_P(FixedFunctionCaches, RecordIntoADisplayListAndPackNothing)
{
    const CWzGsGroupedData& record = AddRecord(3);
    Update();
    EXPECT_FALSE(Cache().HasVBO(record));

    const std::unique_ptr<CWzGLCache> cache(m_platform->CreateGLCache());
    BeginPass();
    cache->BeginRecording();
    DrawRectangle(10, 20);
    cache->EndRecording();
    // While the list is being recorded, nothing may reach the surface.
    EXPECT_EQ(CountPixels(kWhite), 0);
    Replay(*cache, 100);
    EXPECT_THAT(Runs(50), ElementsAre(110, 10, _));
    cache->Clear();
    EXPECT_TRUE(cache->IsEmpty());
}
