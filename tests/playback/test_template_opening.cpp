// A template's opening: the first movie frame whose picture visibly differs
// from the hand-over picture it starts on.
#include <gtest/gtest.h>

#include "playback/TemplateOpening.h"

using namespace lumora;

namespace {

// A 1600×900 movie of 100 frames: a photo over a dark backdrop, then `layers`
// (the hand-over picture and whatever takes it away).
MovieDocument movieWith(const char *layers)
{
    return parseMovieDocument(QByteArray(R"({"lumoraMovie":1,"stage":[1600,900],"frames":100,"layers":[
            {"type":"rect","rect":[0,0,1600,900],"fill":"#202020"},
            {"type":"picture","rect":[200,100,1200,700],"picture":"picture_1.jpg"})")
                                  + (*layers ? QByteArray(",") + layers : QByteArray()) + "]}",
                              QStringLiteral("m"));
}

} // namespace

TEST(TemplateOpening, FirstFrameThatDiffersFromTheHandOver)
{
    struct Case {
        const char *what;
        const char *layers;
        double opening; // movie frames
        double tolerance = 1.0 / 64;
    };
    const Case cases[] = {
        // The hand-over shows alone until frame 11, then is gone at once.
        {"held, then cut", R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg","to":11})",
         12},
        // Faded from frame 20 to frame 40. The photo (drawn black) beneath the
        // light squares differs most (224 of 255) and moves by more than a
        // tenth of the range (24) once 10.7 % of the fade has gone: frame 22.14.
        {"linear fade",
         R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg",
             "anim":{"opacity":[[20,1,"linear"],[40,0]]}})",
         22.14, 0.1},
        // A wipe over 20 frames from frame 8: half the pixels of the opened
        // strip (the backdrop beneath the light squares) are 0.5 % of the
        // picture once the strip is about three pixels of the 192-pixel
        // drawing wide (one more than the two a change needs): frame 8.33.
        {"wipe",
         R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg",
             "clip":{"shape":"wipe","invert":true,"progress":[[8,0,"linear"],[28,1]]}})",
         8.33, 0.1},
        // Sliding out to the right from frame 5, 40 stage pixels a frame (4.8
        // pixels of the drawing): the squares' edges have moved by the two
        // pixels a change needs a little after a fifth of a frame.
        {"slide",
         R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg",
             "anim":{"x":[[5,0,"linear"],[45,1600]]}})",
         5.23, 0.05},
        // A white flash laid over a still hand-over from frame 15.
        {"flash over it",
         R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg","to":30},
            {"type":"rect","rect":[0,0,1600,900],"fill":"#ffffff","anim":{"opacity":[[14,0,"hold"],[15,1],[30,0]]}})",
         15},
        // Without a hand-over the template's own picture shows from the start.
        {"no hand-over", "", 0},
        // A quarter covered from the first frame: its own picture shows at once.
        {"quarter covered", R"({"type":"picture","rect":[0,0,800,450],"picture":"../../pic/picture_0.jpg","to":40})",
         0},
        // A shadow laid over the hand-over from the first frame is part of
        // the picture the template then takes away (at frame 18).
        {"shadowed, then cut",
         R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg","to":17},
            {"type":"rect","rect":[0,0,200,900],"fill":"#a0000000","to":17})",
         18},
        // A hand-over that never goes gives nothing to wait for.
        {"never goes", R"({"type":"picture","rect":[0,0,1600,900],"picture":"../../pic/picture_0.jpg"})", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(templateOpeningFrames(movieWith(c.layers)), c.opening, c.tolerance);
    }
}
