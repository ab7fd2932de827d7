/*
 * Draws the two button images in code instead of loading them. Both functions paint black pixels
 * on a light grey Canvas and return its bitmap by value. The rectangle is plotted pixel by pixel
 * through a dash pattern, the free-hand shape as a chain of straight lines.
 */
#include "molstruct/resources/selection_bitmaps.h"

#include <cstdlib>
#include <iterator>

namespace molstruct {
namespace {

struct Canvas {
    IndexedBitmap bitmap;

    Canvas(int width, int height) {
        bitmap.width = width;
        bitmap.height = height;
        bitmap.pixels.assign(static_cast<std::size_t>(width * height), Color16::LightGray);
    }

    void Plot(int x, int y) {
        // Points outside the image are dropped. Without the x test, a point past the right edge
        // would land at the start of the next row.
        if (x >= 0 && y >= 0 && x < bitmap.width && y < bitmap.height) {
            bitmap.pixels[static_cast<std::size_t>(y * bitmap.width + x)] = Color16::Black;
        }
    }

    // A one-pixel line from (x0, y0) to (x1, y1), both ends included.
    void Line(int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Plot(x0, y0);
            if (x0 == x1 && y0 == y1) {
                return;
            }
            // Bresenham's method: both tests use the value taken before either update, so one pass
            // can step in x and y together. From (6,4) to (10,3), dx is 4, dy is -1 and error
            // starts at 3; the second pass has doubled = 4, passes both tests and moves from (7,4)
            // to (8,3).
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x0 += sx;
            }
            if (doubled <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
};

// Dashes of two pixels with gaps of two, running round the frame.
bool OnDash(int step) {
    return step % 4 < 2;
}

}  // namespace

IndexedBitmap DrawRectangleSelectionBitmap() {
    Canvas canvas(24, 25);
    const int left = 3;
    const int top = 4;
    const int right = 20;
    const int bottom = 20;
    // One counter runs through the four edges, so dashes bend round the corners. The top edge uses
    // steps 0 to 16 and the right edge starts at 17; both 16 and 17 are on a dash. Each loop
    // leaves its end corner to the next one.
    int step = 0;
    for (int x = left; x < right; ++x, ++step) {
        if (OnDash(step))
            canvas.Plot(x, top);
    }
    for (int y = top; y < bottom; ++y, ++step) {
        if (OnDash(step))
            canvas.Plot(right, y);
    }
    for (int x = right; x > left; --x, ++step) {
        if (OnDash(step))
            canvas.Plot(x, bottom);
    }
    for (int y = bottom; y > top; --y, ++step) {
        if (OnDash(step))
            canvas.Plot(left, y);
    }
    return canvas.bitmap;
}

IndexedBitmap DrawFreeHandSelectionBitmap() {
    // An irregular loop, as a hand drags it round a few atoms, closed back to its start.
    static constexpr int kOutline[][2] = {
        {6, 4},   {10, 3},  {14, 4},  {17, 3}, {20, 5}, {21, 9}, {19, 12}, {20, 16},
        {18, 20}, {14, 21}, {11, 19}, {7, 20}, {4, 18}, {3, 14}, {5, 11},  {3, 8},
    };
    Canvas canvas(24, 24);
    constexpr int count = static_cast<int>(std::size(kOutline));
    for (int i = 0; i < count; ++i) {
        const int* from = kOutline[i];
        // The modulo joins the last point, (3,8), back to the first, (6,4), which closes the loop.
        const int* to = kOutline[(i + 1) % count];
        canvas.Line(from[0], from[1], to[0], to[1]);
    }
    return canvas.bitmap;
}

}  // namespace molstruct
