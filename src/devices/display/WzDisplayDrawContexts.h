/// The two renderers as a document window uses them. Each draws either a view, into the view's stored picture, or
/// trackers, over what is being composed.
#pragma once

#include "gl/context/WzGLContext.h"
#include "painter/WzGDIContext.h"

#include <memory>

class CWzDisplayContext;

/// A view's pass paints with a painter of its own; a tracker pass borrows the one that `SetPainter` was given.
class WZRENDER_EXPORT CWzGDIDisplayContext : public CWzGDIContext
{
public:
    explicit CWzGDIDisplayContext(bool forTrackers);
    ~CWzGDIDisplayContext() override;

    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;
    /// A view's picture stays transparent: the composition supplies the background.
    void ClearBackground(std::uint32_t) override {}
    void SetClipPath(const OdGePoint2dArray& points) override;

private:
    void PlaceOnScreen(CWzViewDrawInfo& info);
    void StartPicture(CWzViewDrawInfo& info);

    std::unique_ptr<QPainter> m_picturePainter;
};

/// A view's pass draws into the window's paint buffer; a tracker pass into whatever is current.
class WZRENDER_EXPORT CWzGLDisplayContext : public CWzGLContext
{
public:
    /// The window must have a platform context, and outlive this.
    CWzGLDisplayContext(bool forTrackers, CWzDisplayContext* displayContext);

    void BeginUpdate(const CWzViewDrawInfo& info) override;
    void EndUpdate() override;

private:
    void ConfineToViewport(const CWzViewImpl& view);
    void StorePictures(CWzViewImpl& view);

    CWzDisplayContext* const m_displayContext;
};
