/*
 * Drives the rendering library through the interfaces a host uses: the gate for extents and
 * selection, the extension that invalidates graphics nodes, and the start and stop of the whole
 * library. Entities have to be rendered before the cache can answer for them or a node exists to
 * be invalidated. The library is global to the process, so a test that stops it or clears the
 * active document has to restore it before the fixture closes.
 */
#include "commands/WzRenderBaseGate.h"
#include "entry/WzRenderBase.h"
#include "gsmodel/WzGsNodeImpl.h"
#include "gsmodel/underlay/WzPDFCache.h"
#include "kernel/WzDocumentManager.h"
#include "kernel/WzSelectionSetImpl.h"
#include "kernel/WzSystemServices.h"
#include "kernel/WzUserIO.h"
#include "sdk/db/entities/underlays/OdDbPdfReference.h"
#include "sdk/gi/CWzGiExtension.h"
#include "sdk/gs/WzGsExtension.h"
#include "support/Fixture.h"
#include "support/Pictures.h"

#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace
{
/// A document shown in a window, so that it has an active view, as a host's document would.
class Gate : public RenderFixture
{
protected:
    Gate() : RenderFixture(WindowRenderer(WzRenderer::GLCore)) {}

    /// A result code and the box that came with it.
    using Answer = std::pair<int, OdGeExtents3d>;

    /// What the gate answers from the cache, and then by drawing.
    std::vector<Answer> ExtentsOf(const OdDbObjectIdArray& ids) const
    {
        std::vector<Answer> answers;
        for (const bool fromCache : {true, false})
        {
            // Starts with a box that is not empty, so that an expected empty box proves the gate
            // resets its output even when it fails.
            OdGeExtents3d extents({-1, -1, -1}, {1, 1, 1});
            const int result = GetWzRenderBaseGate()->GetExtents(ids, extents, fromCache);
            answers.emplace_back(result, extents);
        }
        return answers;
    }

    const OdGeExtents3d kEmptyBox;
};

TEST_F(Gate, ExtentsOfDrawnEntitiesAreTheSameFromTheCacheAndByDrawing)
{
    const OdDbObjectId first = Add(Line({0, 0, 0}, {3, 4, 0}));
    const OdDbObjectId second = Add(Line({10, 0, 0}, {10, 1, 0}));
    Render();

    // The union of both lines: x runs from 0 to 10, and y reaches 4 because of the first line.
    const Answer both{kWzNormal, OdGeExtents3d({0, 0, 0}, {10, 4, 0})};
    EXPECT_THAT(ExtentsOf({first, second}), ElementsAre(both, both));
    // An empty list is no error: the answer is normal, with an empty box.
    EXPECT_THAT(ExtentsOf({}), ElementsAre(Answer{kWzNormal, kEmptyBox}, Answer{kWzNormal, kEmptyBox}));

    // The id remains after the erase but has nothing to draw, so asking for it is an error. In the
    // mixed list below the order matters: the first line is added to the box before the erased one
    // stops the cache pass.
    Erase(second);
    Render();
    EXPECT_THAT(ExtentsOf({second}), Each(Answer{kWzError, kEmptyBox}));
    // From the cache, what was added before the erased one stays; a drawing pass that fails gives nothing.
    EXPECT_THAT(ExtentsOf({first, second}),
                ElementsAre(Answer{kWzError, OdGeExtents3d({0, 0, 0}, {3, 4, 0})}, Answer{kWzError, kEmptyBox}));
}

TEST_F(Gate, WithoutAnActiveDocumentExtentsFailAndReferencesAreLeftAlone)
{
    const OdDbObjectId line = Add(Line({0, 0, 0}, {3, 4, 0}));
    Render();
    CWzDocumentManager& documents = GetWzSystemServices()->GetDocumentManager();
    documents.SetActiveDocument(nullptr);
    // Puts the document back on any way out of the test, before the fixture takes its window and
    // document down.
    const auto reactivate = qScopeGuard([&] { documents.SetActiveDocument(&m_document); });

    EXPECT_THAT(ExtentsOf({line}), Each(Answer{kWzError, kEmptyBox}));
    // Returns nothing to compare, so what is tested is that the call comes back with no active
    // document.
    GetWzRenderBaseGate()->InvalidateNestedXref(&Database(), line);
}

using GateWithoutWindow = HostFixture;

// This fixture opens no window, so there is no view to draw through, although the line itself is
// in the database.
TEST_F(GateWithoutWindow, ExtentsByDrawingNeedAnActiveView)
{
    const OdDbObjectId line = AddLine({0, 0, 0}, {3, 4, 0});
    ASSERT_EQ(m_document.GetActiveWzView(), nullptr);
    OdGeExtents3d extents;
    EXPECT_EQ(GetWzRenderBaseGate()->GetExtents({line}, extents, false), kWzError);
    EXPECT_EQ(extents, OdGeExtents3d());
}

/// A page that takes the renderer a while: many thousand small shapes.
void WriteBusyPage(const QString& path)
{
    constexpr int kShapes = 40000;
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(4, 2), QPageSize::Inch, {}, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.fillRect(0, 0, writer.width(), writer.height(), Qt::red);
    // A fixed seed scatters the shapes the same way in each run, so the page costs the renderer
    // the same work.
    QRandomGenerator random(7);
    for (int i = 0; i < kShapes; ++i)
        painter.drawEllipse(random.bounded(writer.width()), random.bounded(writer.height()), 40, 40);
}

TEST_F(Gate, HostShowsAndPicksAndShutDownWaitsForThePageBeingRendered)
{
    const QTemporaryDir folder;
    WriteBusyPage(folder.filePath("busy.pdf"));
    const OdDbPdfDefinitionPtr definition = OdDbPdfDefinition::createObject();
    definition->load(folder.filePath("busy.pdf"));
    // The translation applies first, then the scaling: the page's (4, 2) lands on the origin and
    // its (0, 0) on (-100, -50). That keeps the page clear of the line at y = 100, which is looked
    // at and picked below.
    Add(Entity<OdDbPdfReference>()
            .With(&OdDbPdfReference::setDefinitionId, Database().addOdDbObject(definition))
            .With(&OdDbPdfReference::setTransform, OdGeMatrix3d::scaling(25) * OdGeMatrix3d::translation({-4, -2, 0})));
    const OdDbObjectId line = Add(Line({-150, 100}, {150, 100}).Color(kBlue));

    EXPECT_THAT(Render(), HasColorAt(World(0, 100), kBlue));
    // The gate returns a bare pointer that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<CWzSelectionSetImpl> set(
        GetWzRenderBaseGate()->CreateSelectionSetImpl(&m_document, false, false));
    set->SelectByPoint({0, 100, 0}, 2, &View(), nullptr, true);
    EXPECT_THAT(set->GetIdArray(), ElementsAre(line));

    // The page was asked for by the drawing pass; its worker thread tells when it has left its loop.
    CWzPDFCache* cache = GetPDFCache();
    // Atomic because the worker thread writes it. The direct connection runs the lambda in that
    // thread as it ends. A queued one would wait for this thread's event loop, which does not run
    // before the check.
    std::atomic<bool> workerEnded = false;
    QObject::connect(
        cache, &QThread::finished, cache, [&] { workerEnded = true; }, Qt::DirectConnection);
    // If the worker had stopped already, the check after the shutdown would prove nothing about
    // waiting.
    ASSERT_TRUE(cache->isRunning());

    // Must not return before the worker has ended. Afterwards the cache pointer is not to be used
    // any more, as the accessors below give null until the library is initialized again.
    UninitializeWzRenderBase();
    EXPECT_TRUE(workerEnded);
    EXPECT_FALSE(GetWzGiExtension() || GetWzGsExtension() || GetWzSiExtension() || GetPDFCache() || GetPDFHandler());
    // The document closes after the test, with the library running again.
    InitializeWzRenderBase();
}
using GsHook = RenderFixture;

// The two kinds of node are treated differently. A block's node keeps its place and just loses its
// graphics, while an entity's node is detached and its stub cleared, so that the next drawing pass
// builds another.
TEST_F(GsHook, InvalidatedNodeOfAnEntityIsReplacedAndOneOfABlockIsEmptied)
{
    const OdDbObjectId line = Add(Line({-50, 0}, {50, 0}).Color(kRed));
    ASSERT_THAT(Render(), HasColorAt(World(0, 0), kRed));
    CWzGsNodeImpl* const entityNode = wzGsNodeFromStub(line);
    CWzGsNodeImpl* const spaceNode = wzGsNodeFromStub(Database().getModelSpaceId());
    // Both nodes come from the Render() above. The block's node also has to hold valid graphics
    // first, or finding them invalid later would show nothing.
    ASSERT_TRUE(entityNode && spaceNode && spaceNode->IsGraphicsValid(nullptr));

    GetWzGsExtension()->InvalidateNode(spaceNode);
    EXPECT_FALSE(spaceNode->IsGraphicsValid(nullptr));
    EXPECT_EQ(wzGsNodeFromStub(Database().getModelSpaceId()), spaceNode);

    GetWzGsExtension()->InvalidateNode(entityNode);
    // The old node is still read after the call: it is marked as detached, not deleted on the
    // spot.
    EXPECT_TRUE(entityNode->HasFlag(kGsNodeDetached));
    EXPECT_EQ(wzGsNodeFromStub(line), nullptr);
    // The line must look the same again, and its stub points to a node once more.
    EXPECT_THAT(Render(), HasColorAt(World(0, 0), kRed));
    EXPECT_NE(wzGsNodeFromStub(line), nullptr);
}
} // namespace
