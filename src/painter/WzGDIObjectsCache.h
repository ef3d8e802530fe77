#pragma once

#include "common/WzExport.h"
#include "os/WzGdi.h"

#include <QBrush>
#include <QPen>
#include <QVector>

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

class CWzGDIContext;
class CWzViewDrawContext;

/// Remembers the pen and the brush that a context's painter was given last, so that a run of primitives with the same
/// traits sets them once. For contexts that draw on a device context it also keeps, and owns, one Windows pen or brush
/// for each look. Colours are 0xAABBGGRR.
class WZRENDER_EXPORT CWzGDIObjectsCache
{
public:
    CWzGDIObjectsCache() = default;
    virtual ~CWzGDIObjectsCache();
    Q_DISABLE_COPY_MOVE(CWzGDIObjectsCache)

    /// The owner must be a `CWzGDIContext`.
    virtual void Create(CWzViewDrawContext* owner);
    virtual void Destroy() {}

    // QPainter. Without a painter these do nothing, and remember nothing.
    virtual void Reset();
    /// A width below 2 gives a hairline. A brush that is not solid is the highlight's pattern of pixels, which the
    /// OpenGL renderer stipples with; a solid pen wider than a hairline then paints its stroke with that pattern too,
    /// as OpenGL paints what it thickens to highlight.
    virtual void SetColor(const std::uint32_t& color, Qt::PenStyle style, int width, bool solidBrush,
                          Qt::PenCapStyle cap, Qt::PenJoinStyle join, const QVector<double>* dashes, bool useDashes,
                          bool useTransparency);
    virtual std::uint32_t GetPenColor() const { return m_penColor; }

    // Device contexts.
    virtual void DestroyWinGDI();
    virtual void ResetWinGDI(WzGdi::HDC context);
    virtual void SetColorWinGDI(WzGdi::HDC context, const std::uint32_t& color, int style, int width, bool solidBrush);
    /// The getters answer null for what has not been created.
    virtual WzGdi::HPEN GetPenWinGDI(const std::uint32_t& color, int style, int width) const;
    virtual WzGdi::HPEN CreatePenWinGDI(const std::uint32_t& color, int style, int width);
    virtual WzGdi::HBRUSH GetBrushWinGDI(const std::uint32_t& color, const std::uint32_t& background, bool solid) const;
    virtual WzGdi::HBRUSH CreateBrushWinGDI(const std::uint32_t& color, const std::uint32_t& background, bool solid);

private:
    static constexpr std::uint32_t kNoColor = 0xFFFFFFFF;

    std::uint32_t Background() const;
    /// False when this is the brush that was remembered already.
    bool RememberBrush(std::uint32_t color, std::uint32_t background, bool solid);
    /// Built once for each look, since a drawing whose colours alternate would otherwise allocate a pen and a brush
    /// for each entity.
    const QPen& PenOf(std::uint32_t color, Qt::PenStyle style, int width, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
                      bool patterned, bool useTransparency);
    const QBrush& BrushOf(std::uint32_t color, bool solid, bool useTransparency);

    std::map<std::tuple<std::uint32_t, int, int>, WzGdi::HPEN> m_pens;
    std::map<std::uint32_t, WzGdi::HBRUSH> m_solidBrushes;
    std::map<std::uint32_t, WzGdi::HBRUSH> m_hatchBrushes;
    std::unordered_map<std::uint64_t, QPen> m_qtPens;
    std::unordered_map<std::uint64_t, QBrush> m_qtBrushes;
    CWzGDIContext* m_owner = nullptr;
    WzGdi::HBRUSH m_selectedBrush = nullptr;
    std::uint32_t m_penColor = kNoColor;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    std::optional<Qt::PenCapStyle> m_cap;
    std::optional<Qt::PenJoinStyle> m_join;
    bool m_patternedPen = false;
    int m_gdiPenStyle = 0;
    int m_penWidth = 0;
    std::uint32_t m_brushColor = kNoColor;
    std::uint32_t m_brushBackground = kNoColor;
    std::optional<bool> m_solidBrush;
    /// Whether the pen and brush set last show the colour's alpha: the same colour may be wanted both ways.
    std::optional<bool> m_transparency;
};
