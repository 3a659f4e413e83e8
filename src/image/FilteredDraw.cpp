#include "image/FilteredDraw.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <vector>

#include <libyuv/planar_functions.h>

namespace lumora {

namespace {

// Where each output column samples a row: the byte offset of its left
// neighbour and the two weights (6 bits, rounded: a sixty-fourth of a pixel
// is below what any picture shows, and the weights then fit the multiply-add
// of SSSE3), packed as the low byte for the left pixel and the high byte for
// the right. The same for every row of a draw.
struct Columns {
    std::vector<int> offset;
    std::vector<short> weight;

    // Columns sampling x, x + dx, ... (16.16) of a row.
    void fill(int width, int x, int dx)
    {
        offset.resize(size_t(width) + 1);
        weight.resize(size_t(width) + 1);
        for (size_t j = 0; j < size_t(width); ++j, x += dx) {
            const int f = (x >> 10) & 63;
            offset[j] = (x >> 16) * 4;
            weight[j] = short((f << 8) | (64 - f));
        }
    }
};

// One output pixel: the pixel at `a` and its right neighbour, weighted.
inline void filterPixel(uint8_t *dst, const uint8_t *a, short weight)
{
    const int left = weight & 0xff, right = weight >> 8;
    for (int c = 0; c < 4; ++c)
        dst[c] = uint8_t((a[c] * left + a[c + 4] * right + 32) >> 6);
}

void filterColumnsC(uint8_t *dst, const uint8_t *src, const Columns &columns, int width)
{
    for (size_t j = 0; j < size_t(width); ++j, dst += 4)
        filterPixel(dst, src + columns.offset[j], columns.weight[j]);
}

__attribute__((target("ssse3"))) void filterColumnsSsse3(uint8_t *dst, const uint8_t *src, const Columns &columns,
                                                         int width)
{
    // Each pixel's two neighbours are interleaved channel by channel, then
    // weighted and summed pairwise in one multiply-add; two pixels a step.
    const __m128i pairs = _mm_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
    const __m128i half = _mm_set1_epi16(32);
    const int *offset = columns.offset.data();
    const short *weight = columns.weight.data();
    int j = 0;
    for (; j + 2 <= width; j += 2, dst += 8) {
        const __m128i p0 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + offset[j]));
        const __m128i p1 = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + offset[j + 1]));
        const __m128i both = _mm_shuffle_epi8(_mm_unpacklo_epi64(p0, p1), pairs);
        int two;
        std::memcpy(&two, weight + j, sizeof two);
        const __m128i w = _mm_cvtsi32_si128(two); // lanes w0 w1
        const __m128i w2 = _mm_unpacklo_epi16(w, w); // w0 w0 w1 w1
        const __m128i weights = _mm_unpacklo_epi32(w2, w2); // w0 × 4, w1 × 4
        const __m128i sums = _mm_srli_epi16(_mm_add_epi16(_mm_maddubs_epi16(both, weights), half), 6);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst), _mm_packus_epi16(sums, sums));
    }
    if (j < width)
        filterPixel(dst, src + offset[j], weight[j]);
}

using FilterColumns = void (*)(uint8_t *dst, const uint8_t *src, const Columns &columns, int width);

FilterColumns filterColumns()
{
    return __builtin_cpu_supports("ssse3") ? filterColumnsSsse3 : filterColumnsC;
}

bool plainFormat(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// Qt rounds a fill rectangle's edges to whole pixels: pixel i is covered
// when its centre is inside.
int edge(double v)
{
    return int(std::floor(v + 0.5));
}

// The picture's pixels as bits, a line stride, a size and a format: the draw
// writes the very memory a painter on the picture writes.
struct Surface {
    uchar *bits;
    qsizetype stride;
    QRect rect;
    QImage::Format format;
    uchar *line(int y) const { return bits + y * stride; }
};

bool draw(const Surface &picture, const QRect &clip, const QRectF &target, const QImage &image, const QRectF &source)
{
    if (!picture.bits || image.isNull() || !plainFormat(picture.format) || !plainFormat(image.format()))
        return false;
    const bool opaque = image.format() == QImage::Format_RGB32;
    // Blending writes an opaque result: only an RGB32 picture may take it.
    if (!opaque && picture.format != QImage::Format_RGB32)
        return false;
    if (!(target.width() > 0 && target.height() > 0 && source.width() > 0 && source.height() > 0))
        return false;
    // The whole pixels of the image the source touches (samples clamp to them).
    const int lo = std::clamp(int(std::floor(source.left())), 0, image.width());
    const int hi = std::clamp(int(std::ceil(source.right())), 0, image.width());
    const int top = std::clamp(int(std::floor(source.top())), 0, image.height());
    const int bottom = std::clamp(int(std::ceil(source.bottom())), 0, image.height());
    if (hi - lo >= 32768) // beyond the 16.16 positions of the column filter
        return false;
    if (hi <= lo || bottom <= top)
        return true;
    const QRect cover = QRect(QPoint(edge(target.left()), edge(target.top())),
                              QPoint(edge(target.right()) - 1, edge(target.bottom()) - 1))
                            .intersected(clip)
                            .intersected(picture.rect);
    if (cover.isEmpty())
        return true;

    static const libyuv::ARGBBlendRow blend = libyuv::GetARGBBlend();
    const double kx = source.width() / target.width(), ky = source.height() / target.height();
    // The same size on the pixel grid: every pixel is a source pixel, copied
    // or blended as it stands.
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (kx == 1 && ky == 1 && whole(target.left()) && whole(target.top()) && whole(source.left())
        && whole(source.top())) {
        const int sx = int(std::round(source.left())) + cover.left() - int(std::round(target.left()));
        const int sy = int(std::round(source.top())) + cover.top() - int(std::round(target.top()));
        const int w = std::min(cover.width(), hi - sx);
        if (sx < lo || sy < top || w <= 0)
            return true;
        for (int y = cover.top(); y <= cover.bottom() && sy + (y - cover.top()) < bottom; ++y) {
            const uchar *in = image.constScanLine(sy + (y - cover.top())) + qsizetype(sx) * 4;
            uchar *out = picture.line(y) + qsizetype(cover.left()) * 4;
            if (opaque)
                std::memcpy(out, in, size_t(w) * 4);
            else
                blend(in, out, out, w);
        }
        return true;
    }
    const int n = hi - lo;
    // One source row, vertically filtered, with its edge pixels repeated on
    // both sides: the column filter reads each sample's right neighbour.
    thread_local std::vector<quint32> row;
    thread_local std::vector<quint32> filtered;
    row.resize(size_t(n) + 3);
    if (!opaque)
        filtered.resize(size_t(cover.width()));
    static const FilterColumns filter = filterColumns();
    // Position of the first covered column in the padded row (16.16): the
    // pixel centre mapped into the source, less half a pixel (samples sit at
    // pixel centres), plus the one pixel of padding.
    const double u0 = source.left() + (cover.left() + 0.5 - target.left()) * kx - 0.5 - lo + 1;
    const int x0 = int(std::lround(std::clamp(u0, 0.0, double(n)) * 65536.0));
    const int dx = int(std::lround(kx * 65536.0));
    thread_local Columns columns;
    columns.fill(cover.width(), x0, dx);
    const uchar *bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = cover.top(); y <= cover.bottom(); ++y) {
        const double v = source.top() + (y + 0.5 - target.top()) * ky - 0.5;
        const double vf = std::floor(v);
        int y1 = int(vf), fraction = int(std::lround((v - vf) * 256.0));
        if (fraction >= 256) {
            ++y1;
            fraction = 0;
        }
        const int y2 = std::clamp(y1 + 1, top, bottom - 1);
        y1 = std::clamp(y1, top, bottom - 1);
        if (y1 == y2)
            fraction = 0;
        const uchar *r1 = bits + y1 * stride + qsizetype(lo) * 4;
        const uchar *r2 = bits + y2 * stride + qsizetype(lo) * 4;
        auto *padded = reinterpret_cast<uint8_t *>(row.data());
        libyuv::ARGBInterpolate(r1, 0, r2, 0, padded + 4, 0, n, 1, fraction);
        row[0] = row[1];
        row[size_t(n) + 1] = row[size_t(n)];
        row[size_t(n) + 2] = row[size_t(n)];
        uchar *out = picture.line(y) + qsizetype(cover.left()) * 4;
        if (opaque) {
            filter(out, padded, columns, cover.width());
        } else {
            auto *f = reinterpret_cast<uint8_t *>(filtered.data());
            filter(f, padded, columns, cover.width());
            blend(f, out, out, cover.width());
        }
    }
    return true;
}

} // namespace

bool drawImageFiltered(QImage &picture, const QRect &clip, const QRectF &target, const QImage &image,
                       const QRectF &source)
{
    if (picture.isNull())
        return false;
    uchar *bits = picture.bits();
    return draw({bits, picture.bytesPerLine(), picture.rect(), picture.format()}, clip, target, image, source);
}

bool drawImageFiltered(QPainter &painter, const QRectF &target, const QImage &image, const QRectF &source)
{
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *picture = static_cast<QImage *>(device);
    if (painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter.testRenderHint(QPainter::SmoothPixmapTransform))
        return false;
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    QRect clip = picture->rect();
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion(); // in painter coordinates
        if (region.rectCount() != 1)
            return false;
        clip = clip.intersected(t.mapRect(region.boundingRect()));
    }
    // The painter holds the picture's memory since it began: written in place
    // (no copy on write), as the painter's own drawing is.
    auto *bits = const_cast<uchar *>(picture->constBits());
    return draw({bits, picture->bytesPerLine(), picture->rect(), picture->format()}, clip, t.mapRect(target), image,
                source);
}

} // namespace lumora
