#pragma once

#include "common/WzExport.h"
#include "common/WzTrackerBehaviour.h"
#include "kernel/WzTrackerContext.h"

#include <memory>
#include <vector>

class CWzDisplayDevice;
class CWzGiSimplifier;
class CWzGL;
class CWzGsMetafileContext;
class CWzInputPointManagerImpl;
class CWzTrackerGsCache;

/// The tracker context of one view, for one dispatch or one drawing pass; made on the stack. With a draw context it
/// keeps a pass open for as long as it lives, and what trackers draw is either drawn at once or, while the tracker
/// cache is in use, collected in the layout's `CWzTrackerGsCache`.
class WZRENDER_EXPORT CWzTrackerContextImpl : public CWzTrackerContext
{
public:
    using DrawDecoration = CWzViewDrawInfo::DrawDecoration;

    /// With a painter, the draw context draws through that painter.
    CWzTrackerContextImpl(bool allowRegenAbort, CWzView* view, CWzDocument* document, bool createDrawContext,
                          QPainter* painter);
    ~CWzTrackerContextImpl() override;

    double GetWidth() const override;
    double GetHeight() const override;
    const QPainter* GetPainter() const override { return m_painter; }
    QPainter* GetPainter() override { return m_painter; }
    CWzView* GetWzView() override { return m_view; }
    const CWzView* GetWzView() const override { return m_view; }
    bool IsForActiveView() const override { return m_isForActiveView; }
    CWzInputPointManager* GetWzInputPointManager() override;
    CWzDocument* GetWzDocument() override { return m_document; }
    std::uint32_t GetBackground() const override;
    std::uint32_t GetForeground() const override;

    void DrawDrawable(const OdDbFullSubentPath& path, bool dragging, DrawDecoration decoration) override;
    void DrawDrawable(const OdGiDrawable* drawable, bool dragging, DrawDecoration decoration) override;
    OdGiWorldGeometry* GetGiGeometry() override;
    void CacheMe(const CWzTracker* tracker, bool cacheMe, int callOrder) override;

    void AllowRegenAbort(bool allow) override;
    /// Whether the pass has been cut short.
    bool CheckRegenAbort() const;

    /// Brackets the drawing of several entities of one block with one decoration. Brackets nest.
    void StartMultiObjectDraw(const OdDbObjectId& ownerId, DrawDecoration decoration);
    void EndMultiObjectDraw();

private:
    /// What was in force before a bracket.
    struct CWzMultiObjectDrawState
    {
        OdGsView::RenderMode renderMode;
        DrawDecoration decoration;
        bool drawOrderCorrections;
        bool ownerGeometryPushed;
    };

    void BeginPass(bool allowRegenAbort);
    CWzViewDrawInfo& DrawInfo() const;
    /// Null in a window that is painted with QPainter.
    CWzGL* GLLayer() const;
    CWzTrackerGsCache& Cache() const;
    TrackerBehaviour CacheHalf() const;
    bool CacheAsNode(const OdGiDrawable& drawable, const OdGsMarkerArray& markers, bool dragging,
                     DrawDecoration decoration);
    void Record(const OdGiDrawable& drawable, DrawDecoration decoration);

    QPainter* const m_painter;
    CWzView* const m_view;
    const bool m_isForActiveView;
    CWzDocument* const m_document;
    /// The device of the view, which need not be the one that the document holds when it has several windows.
    CWzDisplayDevice* const m_device;
    CWzInputPointManagerImpl* const m_manager;
    std::unique_ptr<CWzGsMetafileContext> m_drawContext;
    std::unique_ptr<CWzGiSimplifier> m_recorder; ///< Only while the tracker cache is in use.
    std::vector<CWzMultiObjectDrawState> m_brackets;
    /// The tracker cache that the drawables between the outermost brackets go to, found once for all of them.
    mutable CWzTrackerGsCache* m_bracketCache = nullptr;
};
