/*
 * Holds a pane's pixels in one row-major vector covering the rectangle Left, Top, Width, Height,
 * and draws into it in pane coordinates. Each write is first cut to Bounds, then Index turns the
 * pane point into an offset from the top left corner; colours pass through ToPixel on the way in
 * and FromPixel on the way out.
 */
#include "wave/display/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

void TPixelCanvas::SetBounds(const TPaneRect& bounds)
{
    // Negative extents become 0, so a reversed rectangle gives an empty picture rather than a huge
    // allocation.
    const int32_t width = std::max(bounds.Width(), 0);
    const int32_t height = std::max(bounds.Height(), 0);
    if (bounds.left == Left && bounds.top == Top && width == Width && height == Height)
        return;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
    // Only the overlap of the old and new rectangles can be carried over: with old {0,0,4,4} and
    // new {2,2,6,6} it is {2,2,4,4}, copied to column 0 of new rows 0 and 1.
    const TPaneRect kept = Bounds().Intersected({bounds.left, bounds.top, bounds.left + width, bounds.top + height});
    // With no overlap the loop runs no row. Index here still reads the old Left, Top and Width, so
    // the fields may change only after the copy.
    for (int32_t y = kept.top; !kept.IsEmpty() && y < kept.bottom; ++y)
        std::copy_n(Pixels.begin() + static_cast<std::ptrdiff_t>(Index(kept.left, y)), kept.Width(),
                    pixels.begin() + static_cast<std::ptrdiff_t>(y - bounds.top) * width +
                        (kept.left - bounds.left));
    Pixels.swap(pixels);
    Left = bounds.left;
    Top = bounds.top;
    Width = width;
    Height = height;
}

uint32_t TPixelCanvas::GetColor(int32_t x, int32_t y) const
{
    if (x < Left || y < Top || x >= Left + Width || y >= Top + Height)
        return 0;
    return FromPixel(Pixels[Index(x, y)]);
}

void TPixelCanvas::SetColor(int32_t x, int32_t y, uint32_t color)
{
    if (x < Left || y < Top || x >= Left + Width || y >= Top + Height)
        return;
    Pixels[Index(x, y)] = ToPixel(color);
}

void TPixelCanvas::FillRect(const TPaneRect& rect, uint32_t color)
{
    TPaneRect r = rect.Intersected(Bounds());
    if (r.IsEmpty())
        return;
    uint32_t pixel = ToPixel(color);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = Pixels.data() + Index(r.left, y);
        std::fill(row, row + r.Width(), pixel);
    }
}

void TPixelCanvas::VerticalLine(int32_t x, int32_t y0, int32_t y1, uint32_t color)
{
    if (y1 < y0)
        // Drawn upwards the end is still left out: the pixels y1 + 1 .. y0.
        FillRect({x, y1 + 1, x + 1, y0 + 1}, color);
    else
        FillRect({x, y0, x + 1, y1}, color);
}

void TPixelCanvas::HorizontalLine(int32_t x0, int32_t x1, int32_t y, uint32_t color)
{
    if (x1 < x0)
        FillRect({x1 + 1, y, x0 + 1, y + 1}, color);
    else
        FillRect({x0, y, x1, y + 1}, color);
}

void TPixelCanvas::Ellipse(const TPaneRect& box, uint32_t pen, uint32_t fill)
{
    if (box.IsEmpty())
        return;
    // Centre and radii are in pixel centres: box {0,0,5,3} gives cx 2, cy 1, rx 2, ry 1.
    double cx = (box.left + box.right - 1) * 0.5, cy = (box.top + box.bottom - 1) * 0.5;
    double rx = (box.Width() - 1) * 0.5, ry = (box.Height() - 1) * 0.5;
    auto inside = [&](int32_t x, int32_t y) {
        // With a zero radius every point, neighbours included, counts as inside, so a box one
        // pixel wide or high is painted wholly in fill.
        if (rx <= 0 || ry <= 0)
            return true;
        // The extra half pixel reaches the outer edge of the end pixels: with rx 2 and cx 2, x = 0
        // gives dx = -0.8, inside, while x = -1 gives -1.2, outside.
        double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
        return dx * dx + dy * dy <= 1.0;
    };
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) {
            if (!inside(x, y))
                continue;
            // A pixel is rim when any of its four neighbours falls outside the ellipse.
            bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            SetColor(x, y, rim ? pen : fill);
        }
    }
}
