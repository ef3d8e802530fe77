#pragma once

#include <cstdint>

class QPainter;

/// The pens, brushes and device contexts of the Windows graphics device interface, as portable records.
/// Colours have red in the lowest byte.
namespace WzGdi
{
constexpr int kHatchDiagonalCross = 5;

struct Pen
{
    int style = 0;
    int width = 0;
    std::uint32_t color = 0;
};

struct Brush
{
    bool solid = true;
    int hatch = 0;
    std::uint32_t color = 0;
};

using HPEN = const Pen*;
using HBRUSH = const Brush*;

/// Remembers what was selected into it; owns none of it.
struct DeviceContext
{
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    std::uint32_t textColor = 0;
    std::uint32_t backgroundColor = 0xFFFFFF;
};

using HDC = DeviceContext*;

// Whoever creates a pen or brush deletes it.
HPEN CreatePen(int style, int width, std::uint32_t color);
HBRUSH CreateSolidBrush(std::uint32_t color);
HBRUSH CreateHatchBrush(int hatch, std::uint32_t color);
void DeleteObject(HPEN pen);
void DeleteObject(HBRUSH brush);

// Each answers what it replaced.
HPEN SelectObject(HDC context, HPEN pen);
HBRUSH SelectObject(HDC context, HBRUSH brush);
std::uint32_t SetTextColor(HDC context, std::uint32_t color);
std::uint32_t SetBkColor(HDC context, std::uint32_t color);

/// The device context behind a painter on the Windows print engine. Qt's portable interface does not expose one, so
/// the answer is null and callers paint through an image.
HDC GetPrintEngineDC(const QPainter& painter);
} // namespace WzGdi
