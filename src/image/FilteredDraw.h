#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace lumora {

// Draws the part `source` of `image` onto the rectangle `target` (painter
// coordinates) with bilinear filtering, as a painter with smooth pixmap
// transformation does: the pixels whose centres lie in the target, each
// sampled at its centre mapped into the source, the samples clamped to the
// whole pixels the source rectangle touches. Done with SIMD row filters on
// the calling thread, several times cheaper than the painter's general
// transformed fill (which also spreads a full-frame draw over the thread
// pool, where the encoder's threads need the cores).
//
// Only the plain case is taken: a painter on an RGB32 or premultiplied ARGB
// picture, moved at most (no scaling, turning or shearing), fully opaque,
// drawing over (source over), clipped to at most one rectangle; an image
// with alpha only onto an RGB32 picture. Returns false, drawing nothing, for
// any other case: the caller then draws with the painter.
bool drawImageFiltered(QPainter &painter, const QRectF &target, const QImage &image, const QRectF &source);

// The same on a picture directly: `clip` bounds the pixels written (in the
// picture's coordinates).
bool drawImageFiltered(QImage &picture, const QRect &clip, const QRectF &target, const QImage &image,
                       const QRectF &source);

} // namespace lumora
