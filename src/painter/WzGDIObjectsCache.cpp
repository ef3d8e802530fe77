#include "painter/WzGDIObjectsCache.h"

#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"

#include <QPainter>

namespace
{
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kThinnestWidePen = 2;

template <class Map>
typename Map::mapped_type Find(const Map& handles, const typename Map::key_type& key)
{
    const auto found = handles.find(key);
    return found == handles.end() ? nullptr : found->second;
}

template <class Map>
void DeleteAll(Map& handles)
{
    for (const auto& [key, handle] : handles)
        if (handle)
            WzGdi::DeleteObject(handle);
    handles.clear();
}
} // namespace

CWzGDIObjectsCache::~CWzGDIObjectsCache()
{
    CWzGDIObjectsCache::DestroyWinGDI();
}

void CWzGDIObjectsCache::Create(CWzViewDrawContext* owner)
{
    m_owner = static_cast<CWzGDIContext*>(owner);
}

std::uint32_t CWzGDIObjectsCache::Background() const
{
    return m_owner->GetViewDrawInfo()->GetBackground();
}

bool CWzGDIObjectsCache::RememberBrush(std::uint32_t color, std::uint32_t background, bool solid)
{
    if (color == m_brushColor && background == m_brushBackground && solid == m_solidBrush)
        return false;
    m_brushColor = color;
    m_brushBackground = background;
    m_solidBrush = solid;
    return true;
}

void CWzGDIObjectsCache::Reset()
{
    // Between two passes the painter may have been restored or replaced, so nothing remembered can be trusted.
    m_cap.reset();
    m_solidBrush.reset();
    SetColor(kWhite, Qt::SolidLine, 0, true, Qt::FlatCap, Qt::MiterJoin, nullptr, false, false);
}

void CWzGDIObjectsCache::SetColor(const std::uint32_t& color, Qt::PenStyle style, int width, bool solidBrush,
                                  Qt::PenCapStyle cap, Qt::PenJoinStyle join, const QVector<double>* dashes,
                                  bool useDashes, bool useTransparency)
{
    QPainter* painter = m_owner ? m_owner->GetPainter() : nullptr;
    if (!painter)
        return;

    if (width < kThinnestWidePen)
        width = 0;
    const auto wanted = std::tie(color, style, width, cap, join);
    if (auto current = std::tie(m_penColor, m_penStyle, m_penWidth, m_cap, m_join); useDashes || current != wanted)
    {
        current = wanted;
        QPen pen(wzToQColor(color, useTransparency), width, useDashes ? Qt::SolidLine : style, cap, join);
        if (useDashes && dashes)
            pen.setDashPattern(*dashes);
        pen.setCosmetic(width == 0);
        painter->setPen(pen);
    }
    if (RememberBrush(color, Background(), solidBrush))
        painter->setBrush({wzToQColor(color, useTransparency), solidBrush ? Qt::SolidPattern : Qt::DiagCrossPattern});
}

void CWzGDIObjectsCache::DestroyWinGDI()
{
    DeleteAll(m_pens);
    DeleteAll(m_solidBrushes);
    DeleteAll(m_hatchBrushes);
    m_selectedBrush = nullptr;
}

void CWzGDIObjectsCache::ResetWinGDI(WzGdi::HDC context)
{
    m_penColor = kWhite;
    m_gdiPenStyle = m_penWidth = 0;
    m_solidBrush = true;
    SetColorWinGDI(context, kWhite, 0, 0, true);
}

void CWzGDIObjectsCache::SetColorWinGDI(WzGdi::HDC context, const std::uint32_t& color, int style, int width,
                                        bool solidBrush)
{
    if (color != m_penColor)
        WzGdi::SetTextColor(context, color);
    const auto wanted = std::tie(color, style, width);
    if (auto current = std::tie(m_penColor, m_gdiPenStyle, m_penWidth); current != wanted)
    {
        current = wanted;
        const WzGdi::HPEN pen = GetPenWinGDI(color, style, width);
        WzGdi::SelectObject(context, pen ? pen : CreatePenWinGDI(color, style, width));
    }

    const std::uint32_t background = Background();
    if (background != m_brushBackground)
        WzGdi::SetBkColor(context, background);
    if (!RememberBrush(color, background, solidBrush))
        return;
    WzGdi::HBRUSH brush = GetBrushWinGDI(color, background, solidBrush);
    if (!brush)
        brush = CreateBrushWinGDI(color, background, solidBrush);
    if (brush != m_selectedBrush)
        WzGdi::SelectObject(context, m_selectedBrush = brush);
}

WzGdi::HPEN CWzGDIObjectsCache::GetPenWinGDI(const std::uint32_t& color, int style, int width) const
{
    return Find(m_pens, {color, style, width});
}

WzGdi::HPEN CWzGDIObjectsCache::CreatePenWinGDI(const std::uint32_t& color, int style, int width)
{
    return m_pens[{color, style, width}] = WzGdi::CreatePen(style, width, color);
}

WzGdi::HBRUSH CWzGDIObjectsCache::GetBrushWinGDI(const std::uint32_t& color, const std::uint32_t& background,
                                                 bool solid) const
{
    return solid ? Find(m_solidBrushes, color) : Find(m_hatchBrushes, background);
}

WzGdi::HBRUSH CWzGDIObjectsCache::CreateBrushWinGDI(const std::uint32_t& color, const std::uint32_t& background,
                                                    bool solid)
{
    if (solid)
        return m_solidBrushes[color] = WzGdi::CreateSolidBrush(color);
    return m_hatchBrushes[background] = WzGdi::CreateHatchBrush(WzGdi::kHatchDiagonalCross, background);
}
