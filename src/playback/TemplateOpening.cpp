#include "playback/TemplateOpening.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "app/Error.h"
#include "playback/MovieRenderer.h"
#include "resources/PackedFile.h"
#include "templates/Catalogue.h"

namespace lumora {

namespace {

// The longer side of the drawings: small enough to be quick, large enough
// that a thin wipe edge or a slight slide covers whole pixels.
constexpr int kSide = 192;

bool isHandOver(const QString &pictureName)
{
    return QFileInfo(pictureName).completeBaseName() == QLatin1String("picture_0");
}

// Dark and light squares, about a twelfth of the height each: a fade, a
// slide, a zoom or a turn of it changes many pixels at once.
QImage chequer(QSize size, bool negative)
{
    QImage img(size, QImage::Format_RGB32);
    const int cell = std::max(4, size.height() / 12);
    for (int y = 0; y < size.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const bool light = ((x / cell) + (y / cell)) % 2 == 0;
            const int v = light != negative ? 224 : 32;
            line[x] = qRgb(v, v, v);
        }
    }
    return img;
}

// Black, for the photos and the background picture: every pixel of it
// stands apart from the light squares of one of the two chequers by nearly
// the whole range, as a photo of high contrast to the picture before it
// would, so the hand-over's going shows as early as it can be seen.
QImage plainPicture()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// Pixels of `a` that differ from `b` by more than the step in a channel, and
// whose right, lower and lower-right neighbours do too: a change one pixel
// thin (the row a clip's edge rounds out to at any size, so a hundredth of
// this small drawing but a thousandth of the video) does not count.
long long changedPixels(const QImage &a, const QImage &b)
{
    const int w = a.width(), h = a.height();
    std::vector<char> above(static_cast<size_t>(w)), row(static_cast<size_t>(w));
    long long n = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x]))});
            row[size_t(x)] = d > kOpeningPixelStep;
        }
        if (y > 0)
            for (int x = 0; x + 1 < w; ++x)
                n += above[size_t(x)] && above[size_t(x) + 1] && row[size_t(x)] && row[size_t(x) + 1];
        std::swap(above, row);
    }
    return n;
}

} // namespace

double templateOpeningFrames(const MovieDocument &doc)
{
    if (doc.frames < 2 || doc.stage.isEmpty())
        return 0;
    const double scale = double(kSide) / std::max(doc.stage.width(), doc.stage.height());
    const QSize size(std::max(8, int(std::lround(doc.stage.width() * scale))),
                     std::max(8, int(std::lround(doc.stage.height() * scale))));
    QHash<QString, QString> variables;
    for (const auto &[name, value] : doc.variables)
        variables.insert(name, value);

    struct Drawing {
        QImage handOver;
        QImage first; // its first frame
        std::unique_ptr<MovieRenderer> renderer;
    };
    Drawing drawings[2];
    const QImage plain = plainPicture();
    for (int k = 0; k < 2; ++k) {
        drawings[k].handOver = chequer(size, k == 1);
        QHash<QString, QImage> pictures;
        for (const QString &name : doc.pictureNames())
            pictures.insert(name, isHandOver(name) ? drawings[k].handOver : plain);
        drawings[k].renderer = std::make_unique<MovieRenderer>(doc, pictures);
    }
    const long long enough = std::max(1LL, std::llround(kOpeningChangedShare * size.width() * size.height()));
    // The first frame must show the hand-over over most of the picture (the
    // two drawings differ where it shows); else the template's own picture
    // shows from the start. Later frames are compared with it, so what the
    // template lays over the hand-over from its first frame on (a shadow, a
    // vignette) is part of the picture that it then takes away.
    for (Drawing &d : drawings) {
        d.first = QImage(size, QImage::Format_RGB32);
        d.renderer->render(0, variables, d.first);
    }
    if (changedPixels(drawings[0].first, drawings[1].first) < size.width() * size.height() / 2)
        return 0;
    QImage frame(size, QImage::Format_RGB32);
    auto differs = [&](double time) {
        for (Drawing &d : drawings) {
            d.renderer->render(time, variables, frame);
            if (changedPixels(frame, d.first) >= enough)
                return true;
        }
        return false;
    };
    for (int f = 1; f < doc.frames; ++f) {
        if (!differs(double(f)))
            continue;
        double same = f - 1, changed = f;
        for (int step = 0; step < 6; ++step) {
            const double mid = (same + changed) / 2;
            (differs(mid) ? changed : same) = mid;
        }
        return changed;
    }
    return 0;
}

void installOpeningSource()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct Cache {
            std::mutex lock;
            std::map<QString, double> openings;
        };
        auto cache = std::make_shared<Cache>();
        setOpeningSource([cache](const QString &packedMovie) -> double {
            if (packedMovie.isEmpty())
                return 0;
            {
                std::lock_guard lock(cache->lock);
                if (auto it = cache->openings.find(packedMovie); it != cache->openings.end())
                    return it->second;
            }
            // Measured outside the lock: two threads asking for the same
            // movie at once both measure it and find the same frame.
            double opening = 0;
            try {
                opening = templateOpeningFrames(
                    parseMovieDocument(packed::unpackFile(packedMovie, packed::kTemplateMovieDepth), packedMovie));
            } catch (const Error &) {
                opening = 0;
            }
            std::lock_guard lock(cache->lock);
            cache->openings.emplace(packedMovie, opening);
            return opening;
        });
    });
}

} // namespace lumora
