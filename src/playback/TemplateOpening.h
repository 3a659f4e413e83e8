#pragma once
// How long a template's movie keeps showing the picture before it. Every
// template starts on the hand-over picture (the last picture of the template
// before it) and takes it away with its own transition: a fade, a wipe, a
// page turning. Until that transition has visibly begun the viewer still sees
// the previous template, so the change of picture the viewer sees comes this
// many frames after the template's first frame.
#include <QString>

#include "playback/MovieDocument.h"

namespace lumora {

// The first movie time that visibly differs from the movie's first frame, in
// frames, when that frame shows the hand-over picture (pic/picture_0) over at
// least half of the picture; else 0 (the template's own picture shows from
// the start). The movie is drawn small with a chequered picture in place of
// the hand-over, once more with its negative (whatever lies beneath, it
// stands out from one of the two: the drawings' first frames differ where
// the hand-over shows), and a black picture in every other place; a
// frame differs when at least kOpeningChangedShare of its pixels differ from
// the first frame by more than kOpeningPixelStep in a channel, in either
// drawing, counting only changes at least two pixels thick. The first whole frame that differs is found, then the time
// between it and the frame before, to a 64th of a frame (a movie played at a
// fitted rate is drawn between its frames). 0 when no frame differs.
double templateOpeningFrames(const MovieDocument &doc);

constexpr int kOpeningPixelStep = 24; // of 255: a tenth of the full range
constexpr double kOpeningChangedShare = 0.005; // a patch of 100 × 100 pixels of a 1920 × 1080 picture

// Makes beat sync use templateOpeningFrames on the templates' packed movies
// (measured once per movie and kept; a movie that cannot be read counts as
// having no opening). The first call installs it; later calls keep it.
void installOpeningSource();

} // namespace lumora
