#include "playback/BeatFit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "app/Columns.h"
#include "media/MusicList.h"

namespace lumora {

namespace {
constexpr long long kFrameMs = 40;
// Templates looked ahead when a template's length is chosen.
constexpr int kLookAhead = 4;

bool withinFit(long long own, long long shown)
{
    if (own < 2 || shown < 2)
        return false;
    const double length = double(shown) / double(own);
    const double rate = fittedRate(own, shown);
    return std::abs(length - 1) <= kMaxFit + 1e-9 && std::abs(rate - 1) <= kMaxFit + 1e-9;
}
} // namespace

double fittedRate(long long own, long long shown)
{
    if (shown < 2)
        return 1;
    return double(own - 1) / double(shown - 1);
}

QString noBeatNotice(const Album &album, int musicRow)
{
    const QString name = musicRow >= 0 && musicRow < album.ListView_daoru_yinyue.size()
        ? album.ListView_daoru_yinyue.cell(musicRow, musiccol::kName)
        : QString::number(musicRow + 1);
    return QCoreApplication::translate("lumora::BeatFit", "歌曲《%1》没有清晰的节拍，这首歌按随音乐文件同步。")
        .arg(name);
}

AlbumBeats albumBeats(const Album &album, const std::vector<std::pair<int, long long>> &songs)
{
    AlbumBeats out;
    long long startFrame = 0;
    for (const auto &[row, frames] : songs) {
        const SongBeats b = music::songBeats(album, row);
        if (!b.analysed() || !b.clear) {
            out.songsWithoutBeat.push_back(row);
        } else {
            const long long startMs = startFrame * kFrameMs;
            const long long endMs = (startFrame + frames) * kFrameMs;
            for (size_t i = 0; i < b.beatsMs.size(); ++i) {
                const long long ms = startMs + b.beatsMs[i];
                if (ms >= endMs)
                    break;
                AlbumBeat beat;
                beat.ms = ms;
                beat.frame = (ms + kFrameMs / 2) / kFrameMs;
                beat.strong = i < b.strong.size() && b.strong[i];
                if (out.beats.empty() || beat.frame > out.beats.back().frame)
                    out.beats.push_back(beat);
            }
        }
        startFrame += frames;
    }
    return out;
}

namespace {

// One length a template may be shown for, from a given start.
struct Option {
    long long frames = 0;
    bool fitted = false;
    double rate = 1;
    long long change = 0; // album frame where its own picture first shows
};

// The first album frame that shows the movie at or past movie frame
// `opening`, for a movie started at `start` and played at `rate`.
long long changeFrame(long long start, double opening, double rate)
{
    if (opening <= 0)
        return start;
    return start + (long long)std::ceil(opening / rate - 1e-9);
}

// The lengths a template of `own` frames starting at `at` may be shown for:
// the rest of the album when the album ends within its reach (fitted to it
// when in reach, else cut), otherwise every length within the fit that ends
// before the album does.
std::vector<Option> lengthOptions(long long own, double opening, long long at, long long total)
{
    std::vector<Option> out;
    const long long left = total - at;
    if (left <= 0)
        return out;
    if (left <= own || withinFit(own, left)) {
        Option o;
        o.frames = left;
        o.fitted = withinFit(own, left);
        o.rate = o.fitted ? fittedRate(own, left) : 1.0;
        o.change = changeFrame(at, opening, o.rate);
        out.push_back(o);
        return out;
    }
    const long long lo = std::max(2LL, (long long)std::floor(double(own) * (1 - kMaxFit)));
    const long long hi = (long long)std::ceil(double(own) * (1 + kMaxFit));
    for (long long n = lo; n <= hi && n < left; ++n) {
        if (!withinFit(own, n))
            continue;
        Option o;
        o.frames = n;
        o.fitted = true;
        o.rate = fittedRate(own, n);
        o.change = changeFrame(at, opening, o.rate);
        out.push_back(o);
    }
    return out;
}

const AlbumBeat *beatOn(const std::vector<AlbumBeat> &beats, long long frame)
{
    auto it = std::lower_bound(beats.begin(), beats.end(), frame,
                               [](const AlbumBeat &b, long long f) { return b.frame < f; });
    return it != beats.end() && it->frame == frame ? &*it : nullptr;
}

double deviation(long long own, long long frames)
{
    return std::abs(double(frames) / double(own) - 1);
}

} // namespace

std::vector<FittedTemplate> fitTemplatesToBeats(const std::vector<long long> &own, long long total,
                                                const std::vector<AlbumBeat> &beats,
                                                const std::vector<double> &openings)
{
    std::vector<FittedTemplate> out;
    if (own.empty() || total <= 0)
        return out;
    auto openingOf = [&](size_t i) {
        const double o = i < openings.size() ? openings[i] : 0;
        return o > 0 ? std::min(o, double(std::max(0LL, own[i] - 1))) : 0.0;
    };
    // Whether template j starting at `start`, with its change on the beat at
    // frame `target`, can be followed by `depth` templates whose changes land
    // on beats too (the album ending on the way counts as yes). A choice that
    // only looks one template ahead can leave the next template with no beat
    // its change can reach: the changes move by only a fraction of a
    // template's fitted length.
    std::set<std::tuple<size_t, long long, long long, int>> deadEnds; // looked at and found without a way on
    std::function<bool(size_t, long long, long long, int)> canContinue
        = [&](size_t j, long long start, long long target, int depth) {
              if (depth == 0)
                  return true;
              const auto key = std::make_tuple(j, start, target, depth);
              if (deadEnds.count(key))
                  return false;
              const size_t k = (j + 1) % own.size();
              for (const Option &o : lengthOptions(own[j], openingOf(j), start, total)) {
                  if (o.change != target)
                      continue;
                  const long long nextStart = start + o.frames;
                  if (nextStart >= total)
                      return true;
                  long long lastTried = -1;
                  for (const Option &n : lengthOptions(own[k], openingOf(k), nextStart, total)) {
                      if (n.change == lastTried || !beatOn(beats, n.change))
                          continue;
                      lastTried = n.change;
                      if (canContinue(k, nextStart, n.change, depth - 1))
                          return true;
                  }
              }
              deadEnds.insert(key);
              return false;
          };
    // The beat this template's change is to land on, chosen with the
    // template before it (null: none chosen).
    const AlbumBeat *target = nullptr;
    long long at = 0;
    for (size_t i = 0; at < total; i = (i + 1) % own.size()) {
        FittedTemplate t;
        t.index = i;
        t.start = at;
        t.ownFrames = own[i];
        t.opening = openingOf(i);
        if (t.ownFrames <= 0)
            return out; // a template without frames would never end
        const std::vector<Option> options = lengthOptions(t.ownFrames, t.opening, at, total);
        // The lengths that put this template's change on its beat; without a
        // beat chosen, those that put it on any beat; else all of them.
        std::vector<const Option *> onBeat;
        for (const Option &o : options)
            if (target ? o.change == target->frame : beatOn(beats, o.change) != nullptr)
                onBeat.push_back(&o);
        std::vector<const Option *> keep = onBeat;
        if (keep.empty())
            for (const Option &o : options)
                keep.push_back(&o);

        // Among those, the length after which the next template's change can
        // land on a beat: a strong beat first, then the beat nearest to where
        // the change falls at the templates' own speeds, then the lengths
        // nearest to the templates' own; the first of these after which the
        // changes of the templates that follow can go on landing on beats.
        const size_t next = (i + 1) % own.size();
        const long long nextOwn = own[next];
        const double nextOpening = openingOf(next);
        const long long natural = at + t.ownFrames + (long long)std::ceil(nextOpening);
        struct Candidate {
            const Option *option;
            const AlbumBeat *beat;
            double deviation;
        };
        std::vector<Candidate> candidates;
        for (const Option *o : keep) {
            if (at + o->frames >= total || nextOwn <= 0)
                continue; // the album ends with this template
            for (const Option &n : lengthOptions(nextOwn, nextOpening, at + o->frames, total))
                if (const AlbumBeat *b = beatOn(beats, n.change))
                    candidates.push_back({o, b, deviation(t.ownFrames, o->frames) + deviation(nextOwn, n.frames)});
        }
        std::sort(candidates.begin(), candidates.end(), [&](const Candidate &a, const Candidate &b) {
            if (a.beat->strong != b.beat->strong)
                return a.beat->strong;
            const long long da = std::llabs(a.beat->frame - natural), db = std::llabs(b.beat->frame - natural);
            if (da != db)
                return da < db;
            if (a.beat->frame != b.beat->frame)
                return a.beat->frame < b.beat->frame;
            return a.deviation < b.deviation;
        });
        const Option *best = nullptr;
        const AlbumBeat *bestBeat = nullptr;
        long long tried = -1; // the last (start, beat) looked ahead from, tried once
        for (const Candidate &c : candidates) {
            const long long nextStart = at + c.option->frames;
            if (tried == nextStart * (total + 1) + c.beat->frame)
                continue;
            tried = nextStart * (total + 1) + c.beat->frame;
            if (canContinue(next, nextStart, c.beat->frame, kLookAhead)) {
                best = c.option;
                bestBeat = c.beat;
                break;
            }
        }
        if (!best && !candidates.empty()) {
            best = candidates.front().option;
            bestBeat = candidates.front().beat;
        }

        const Option *chosen = best;
        if (!chosen && options.size() == 1 && options.front().frames == total - at) {
            chosen = &options.front(); // the last template
        } else if (!chosen && !onBeat.empty()) {
            // Its own change on the beat; the next one falls where it may.
            chosen = onBeat.front();
            for (const Option *o : onBeat)
                if (deviation(t.ownFrames, o->frames) < deviation(t.ownFrames, chosen->frames))
                    chosen = o;
        }
        if (chosen) {
            t.frames = chosen->frames;
            t.fitted = chosen->fitted;
            t.rate = chosen->rate;
            t.change = chosen->change;
        } else {
            // No beat in reach: its own length and speed, as in music sync.
            t.frames = std::min(t.ownFrames, total - at);
            t.fitted = false;
            t.rate = 1;
            t.change = changeFrame(at, t.opening, 1);
        }
        if (const AlbumBeat *b = beatOn(beats, t.change)) {
            t.changeOnBeat = true;
            t.changeOnStrongBeat = b->strong;
        }
        t.endsOnBeat = best != nullptr;
        t.endsOnStrongBeat = bestBeat && bestBeat->strong;
        target = bestBeat;
        at += t.frames;
        out.push_back(t);
    }
    return out;
}

std::vector<long long> beatSecondStarts(long long total, const std::vector<AlbumBeat> &beats)
{
    std::vector<long long> starts;
    const long long seconds = total / 25;
    starts.reserve(size_t(seconds + 1));
    auto it = beats.begin();
    for (long long s = 0; s <= seconds; ++s) {
        long long at = s * 25;
        it = std::lower_bound(it, beats.end(), at, [](const AlbumBeat &b, long long f) { return b.frame < f; });
        if (s > 0 && it != beats.end() && it->frame < at + 25)
            at = it->frame;
        if (!starts.empty())
            at = std::max(at, starts.back() + 1);
        starts.push_back(at);
    }
    return starts;
}

long long beatEffectSecond(long long n, const std::vector<long long> &secondStarts)
{
    if (secondStarts.empty())
        return n / 25;
    auto it = std::upper_bound(secondStarts.begin(), secondStarts.end(), n);
    const long long s = (long long)(it - secondStarts.begin()) - 1;
    if (it == secondStarts.end()) // past the table: the plain clock
        return std::max(s, n / 25);
    return std::max(0LL, s);
}

} // namespace lumora
