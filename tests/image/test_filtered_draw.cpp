#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "image/FilteredDraw.h"

using namespace lumora;

namespace {

// Smooth colour ramps with a fine ripple: bilinear samples differ visibly
// when a position is off by a fraction of a pixel, yet two filters that agree
// on positions agree within rounding.
QImage ramp(int w, int h, QImage::Format format)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int r = (x * 255) / std::max(1, w - 1);
            const int g = (y * 255) / std::max(1, h - 1);
            const int b = int(127 + 120 * std::sin(x * 0.35 + y * 0.2));
            const int a = format == QImage::Format_RGB32 ? 255 : std::clamp(60 + (x * 7 + y * 5) % 196, 0, 255);
            line[x] = qRgba(r, g, b, a);
        }
    }
    return img.convertToFormat(format);
}

QImage background(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 50));
    return img;
}

struct Difference {
    int max = 0;
    int changed = 0; // pixels that differ by more than the rounding allowance
};

Difference compare(const QImage &a, const QImage &b, int allowance)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int m = std::max(
                {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            d.max = std::max(d.max, m);
            d.changed += m > allowance;
        }
    return d;
}

struct Case {
    const char *name;
    QSize image;
    QImage::Format format;
    QRectF target;
    QRectF source;
    QPointF translate;
    QRect clip; // painter coordinates; null for none
};

} // namespace

// The filtered draw matches the painter's own smooth draw across the cases the
// movie renderer meets: zooms both ways, sub-pixel slides, a pan window with
// fractional edges, a moved and clipped painter, a target off the picture,
// plain copies on the pixel grid, and a translucent source blended over.
TEST(FilteredDraw, MatchesThePaintersSmoothDraw)
{
    const QSize canvas(160, 120);
    const Case cases[] = {
        {"zoom in", {40, 30}, QImage::Format_RGB32, {10.3, 7.6, 92.4, 69.3}, {0, 0, 40, 30}, {}, {}},
        {"zoom out", {300, 220}, QImage::Format_RGB32, {5.5, 4.25, 111.1, 81.4}, {0, 0, 300, 220}, {}, {}},
        {"sub-pixel slide", {100, 80}, QImage::Format_RGB32, {20.3, 10.7, 100, 80}, {0, 0, 100, 80}, {}, {}},
        {"pan window", {200, 150}, QImage::Format_RGB32, {0, 0, 160, 120}, {17.37, 9.81, 140.5, 105.4}, {}, {}},
        {"moved and clipped",
         {90, 70},
         QImage::Format_RGB32,
         {3.2, 2.9, 130, 101},
         {0, 0, 90, 70},
         {12, 8},
         QRect(10, 5, 80, 60)},
        {"off the picture", {80, 60}, QImage::Format_RGB32, {-30.6, -12.4, 120.2, 90.1}, {0, 0, 80, 60}, {}, {}},
        {"on the grid", {50, 40}, QImage::Format_RGB32, {7, 3, 30, 20}, {10, 5, 30, 20}, {}, {}},
        {"translucent on the grid",
         {50, 40},
         QImage::Format_ARGB32_Premultiplied,
         {-5, 90, 50, 40},
         {0, 0, 50, 40},
         {},
         {}},
        {"translucent",
         {64, 48},
         QImage::Format_ARGB32_Premultiplied,
         {12.5, 9.5, 131.3, 97.2},
         {0, 0, 64, 48},
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = ramp(c.image.width(), c.image.height(), c.format);
        QImage expected = background(canvas), actual = background(canvas);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(c.translate);
            if (!c.clip.isNull())
                p.setClipRect(c.clip);
            // The painter snaps a same-size draw to whole pixels; a source a
            // thousandth of a pixel smaller makes it filter at the offset.
            const bool slide = c.target.size() == c.source.size()
                && (c.target.x() != std::round(c.target.x()) || c.target.y() != std::round(c.target.y()));
            p.drawImage(c.target, image,
                        slide ? QRectF(c.source.topLeft(), c.source.size() - QSizeF(1e-3, 1e-3)) : c.source);
        }
        {
            QPainter p(&actual);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(c.translate);
            if (!c.clip.isNull())
                p.setClipRect(c.clip);
            ASSERT_TRUE(drawImageFiltered(p, c.target, image, c.source));
        }
        // Both filters round weights to 7 or 8 bits: a few levels apart at most.
        const Difference d = compare(expected, actual, 4);
        EXPECT_EQ(d.changed, 0) << "largest difference " << d.max;
    }
}

// Whatever the filter cannot draw exactly as the painter would is left to the
// painter, untouched.
TEST(FilteredDraw, LeavesOtherCasesToThePainter)
{
    const QImage opaque = ramp(40, 30, QImage::Format_RGB32);
    const QImage translucent = ramp(40, 30, QImage::Format_ARGB32_Premultiplied);
    const QRectF target(5.5, 5.5, 60, 45), source(0, 0, 40, 30);
    struct Refusal {
        const char *name;
        std::function<void(QPainter &)> setUp;
        QImage::Format canvas;
        const QImage *image;
    };
    const Refusal refusals[] = {
        {"turned", [](QPainter &p) { p.rotate(10); }, QImage::Format_RGB32, &opaque},
        {"scaled painter", [](QPainter &p) { p.scale(1.5, 1.5); }, QImage::Format_RGB32, &opaque},
        {"half opacity", [](QPainter &p) { p.setOpacity(0.5); }, QImage::Format_RGB32, &opaque},
        {"not smooth", [](QPainter &p) { p.setRenderHint(QPainter::SmoothPixmapTransform, false); },
         QImage::Format_RGB32, &opaque},
        {"other mode", [](QPainter &p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); },
         QImage::Format_RGB32, &opaque},
        {"round clip",
         [](QPainter &p) {
             QPainterPath path;
             path.addEllipse(10, 10, 50, 40);
             p.setClipPath(path);
         },
         QImage::Format_RGB32, &opaque},
        {"alpha onto alpha", [](QPainter &) {}, QImage::Format_ARGB32_Premultiplied, &translucent},
        {"other picture format", [](QPainter &) {}, QImage::Format_RGB888, &opaque},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        QImage picture(100, 80, r.canvas);
        picture.fill(Qt::black);
        const QImage before = picture;
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        r.setUp(p);
        EXPECT_FALSE(drawImageFiltered(p, target, *r.image, source));
        p.end();
        EXPECT_EQ(picture, before);
    }
    // A source wider than the column filter's positions reach.
    const QImage wide = ramp(33000, 2, QImage::Format_RGB32);
    QImage picture(100, 80, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    EXPECT_FALSE(drawImageFiltered(p, target, wide, QRectF(0, 0, 33000, 2)));
}
