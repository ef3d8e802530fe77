#pragma once

#include "common/WzExport.h"

#include <cstdint>

class CWzDocument;
class CWzGLPlatformContext;
class CWzGLPlatformContextImpl;
class CWzView;
class OdCmEntityColor;
class OdDbObjectId;
class QPainter;
struct OdGsDCRect;

/// Draws what lies behind the views: the sheet of a paper layout with its printable area, and the background of a
/// shaded model-space view. It keeps nothing, and is made for one call. Colours have red in the lowest byte.
class WZRENDER_EXPORT CWzLayoutPaper
{
public:
    /// The platform context is for the OpenGL operations, and is not owned.
    explicit CWzLayoutPaper(CWzGLPlatformContextImpl* platformContext = nullptr) : m_platformContext(platformContext) {}
    virtual ~CWzLayoutPaper() = default;

    // The sheet of the document's current layout, as the sheet's view shows it, over all that surrounds it; the
    // settings may leave out the sheet or its printable area. Nothing in model space.
    static void Draw(QPainter* painter, CWzDocument* document, CWzView* view, std::uint32_t foreground,
                     std::uint32_t background);
    void DrawGL(CWzDocument* document, CWzView* view, std::uint32_t foreground, std::uint32_t background);

    /// Fills a rectangle of GL pixels with the background of a view record, if that has one.
    void DrawBackground(const OdDbObjectId& viewportId, const OdGsDCRect& rect, CWzGLPlatformContext* = nullptr);

    /// Opaque; white for a colour that depends on a layer or a block.
    static std::uint32_t ColorToRgb(const OdCmEntityColor& color);

private:
    CWzGLPlatformContextImpl* m_platformContext;
};
