#include "painter/WzGDIObjectsCache.h"

#include "painter/WzGDIContext.h"
#include "painter/WzPainterHelpers.h"

#include <QPainter>

#include <array>

namespace
{
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kThinnestWidePen = 2;
/// The looks kept for the painter. A drawing of true colours has more; they are then built again from the start.
constexpr std::size_t kMostKeptLooks = 1024;
/// Pens wider than this are built each time: their width does not fit the key.
constexpr int kWidestKeptPen = 0xFFFF;

/// The pixels that a highlight lights in each tile of 8 by 8, a row to a byte with the leftmost pixel in the highest
/// bit: the OpenGL renderer's selection stipple, so that a highlight looks alike on both.
constexpr std::array<std::uint8_t, 8> kHighlightPattern{0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55};

/// A pen's look in 64 bits: the colour, the width, the style, the cap, the join, whether the colour is translucent
/// and whether the stroke has the highlight's pattern.
std::uint64_t PenKey(std::uint32_t color, Qt::PenStyle style, int width, Qt::PenCapStyle cap, Qt::PenJoinStyle join,
                     bool patterned, bool useTransparency)
{
    constexpr int kWidthShift = 32;
    constexpr int kStyleShift = 48;    // Qt::PenStyle is 0 to 0x0f: 4 bits
    constexpr int kCapShift = 52;      // Qt::PenCapStyle is 0x00 to 0x30: 6 bits
    constexpr int kJoinShift = 58;     // Qt::PenJoinStyle is 0x00 to 0x100 in steps of 0x40: 3 bits once shifted
    constexpr int kJoinUnusedBits = 6; // the low bits of a join, always zero
    constexpr int kPatternShift = 61;
    constexpr int kTransparencyShift = 62;
    return std::uint64_t(color) | std::uint64_t(width) << kWidthShift | std::uint64_t(style) << kStyleShift |
           std::uint64_t(cap) << kCapShift | std::uint64_t(join >> kJoinUnusedBits) << kJoinShift |
           std::uint64_t(patterned) << kPatternShift | std::uint64_t(useTransparency) << kTransparencyShift;
}

/// The highlight's pattern in one colour, on nothing.
QBrush HighlightBrush(const QColor& color)
{
    constexpr unsigned kLeftmostPixel = 0x80;
    const int side = int(kHighlightPattern.size());
    QImage tile(side, side, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (kHighlightPattern[std::size_t(y)] & (kLeftmostPixel >> x))
                tile.setPixelColor(x, y, color);
    QBrush brush(tile);
    // Not painted with, but told to whoever asks the brush.
    brush.setColor(color);
    return brush;
}

std::uint64_t BrushKey(std::uint32_t color, bool solid, bool useTransparency)
{
    constexpr int kSolidShift = 32;
    constexpr int kTransparencyShift = 33;
    return std::uint64_t(color) | std::uint64_t(solid) << kSolidShift |
           std::uint64_t(useTransparency) << kTransparencyShift;
}

template <class Map, class Make>
const typename Map::mapped_type& Kept(Map& looks, std::uint64_t key, Make make)
{
    if (const auto found = looks.find(key); found != looks.end())
        return found->second;
    if (looks.size() >= kMostKeptLooks)
        looks.clear();
    return looks.emplace(key, make()).first->second;
}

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
    m_transparency.reset();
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
    const bool isTransparencyChanged = std::exchange(m_transparency, useTransparency) != useTransparency;
    const bool patterned = !solidBrush && !useDashes && style == Qt::SolidLine && width != 0;
    const auto wanted = std::tie(color, style, width, cap, join, patterned);
    if (auto current = std::tie(m_penColor, m_penStyle, m_penWidth, m_cap, m_join, m_patternedPen);
        useDashes || isTransparencyChanged || current != wanted)
    {
        current = wanted;
        if (useDashes || width > kWidestKeptPen)
        {
            QPen pen(wzToQColor(color, useTransparency), width, useDashes ? Qt::SolidLine : style, cap, join);
            if (useDashes && dashes)
                pen.setDashPattern(*dashes);
            if (patterned)
                pen.setBrush(BrushOf(color, false, useTransparency));
            pen.setCosmetic(width == 0);
            painter->setPen(pen);
        }
        else
            painter->setPen(PenOf(color, style, width, cap, join, patterned, useTransparency));
    }
    if (RememberBrush(color, Background(), solidBrush) || isTransparencyChanged)
        painter->setBrush(BrushOf(color, solidBrush, useTransparency));
}

const QPen& CWzGDIObjectsCache::PenOf(std::uint32_t color, Qt::PenStyle style, int width, Qt::PenCapStyle cap,
                                      Qt::PenJoinStyle join, bool patterned, bool useTransparency)
{
    return Kept(m_qtPens, PenKey(color, style, width, cap, join, patterned, useTransparency), [&] {
        QPen pen(wzToQColor(color, useTransparency), width, style, cap, join);
        if (patterned)
            pen.setBrush(BrushOf(color, false, useTransparency));
        pen.setCosmetic(width == 0);
        return pen;
    });
}

const QBrush& CWzGDIObjectsCache::BrushOf(std::uint32_t color, bool solid, bool useTransparency)
{
    return Kept(m_qtBrushes, BrushKey(color, solid, useTransparency), [&] {
        const QColor qtColor = wzToQColor(color, useTransparency);
        return solid ? QBrush(qtColor) : HighlightBrush(qtColor);
    });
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
