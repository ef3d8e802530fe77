/*
 * Pens and brushes live on the heap, and a context merely points at them. Selecting returns the
 * previous pointer, so a caller keeps it and selects it back before deleting its own object.
 */
#include "os/WzGdi.h"

#include <utility>

namespace WzGdi
{
HPEN CreatePen(int style, int width, std::uint32_t color)
{
    return new Pen{style, width, color};
}

HBRUSH CreateSolidBrush(std::uint32_t color)
{
    return new Brush{.color = color};
}

HBRUSH CreateHatchBrush(int hatch, std::uint32_t color)
{
    return new Brush{.solid = false, .hatch = hatch, .color = color};
}

void DeleteObject(HPEN pen)
{
    delete pen;
}

void DeleteObject(HBRUSH brush)
{
    delete brush;
}

HPEN SelectObject(HDC context, HPEN pen)
{
    // The context must not be null, while a null pen is stored like any other.
    return std::exchange(context->pen, pen);
}

HBRUSH SelectObject(HDC context, HBRUSH brush)
{
    return std::exchange(context->brush, brush);
}

std::uint32_t SetTextColor(HDC context, std::uint32_t color)
{
    return std::exchange(context->textColor, color);
}

std::uint32_t SetBkColor(HDC context, std::uint32_t color)
{
    return std::exchange(context->backgroundColor, color);
}

HDC GetPrintEngineDC(const QPainter&)
{
    return nullptr;
}
} // namespace WzGdi
