#pragma once
// What kind of video comes out of a production: output type, the sizes each
// type offers for the album mode, quality level, television system, sync
// mode, the output path, and the checks made before a production starts.
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "album/SyncMode.h"
#include "app/AlbumMode.h"

namespace lumora {

struct Album;

enum class OutputType { VCD, SVCD, DVD, AVI, WMV, MP4, MOV };
enum class TvSystem { PAL, NTSC };
enum class QualityLevel { Biaoqing, Gaoqing, Chaoqing };
// "template", "music", "beat".
QString syncModeKey(SyncMode sync);
std::optional<SyncMode> syncModeFromKey(const QString &key);

QString outputTypeName(OutputType type); // "VCD" … "MOV"
std::optional<OutputType> outputTypeFromName(const QString &name); // letter case ignored
// ".mpg" for VCD/SVCD/DVD, ".avi", ".wmv", ".mp4", ".mov".
QString outputExtension(OutputType type);
// Entry of the size list selected when a production starts (and by "默认"):
// 4, and 7 for MOV.
int defaultSizeEntry(OutputType type);
// The sizes offered for a type in an album mode, in entry order. The MP4, WMV
// and MOV lists are landscape sizes; in the portrait mode they are offered
// turned (height × width), so that a portrait album fills a portrait file.
std::vector<QSize> outputSizes(OutputType type, ModeKind mode);
// "1280 × 720".
QString sizeText(QSize size);

// The standard frames of the discs, offered after the album sizes of VCD,
// SVCD and DVD so that the file can be authored to a disc as it is: PAL
// first, then NTSC (VCD 352 × 288, 352 × 240; SVCD 480 × 576, 480 × 480; DVD
// 720 × 576, 720 × 480). Empty for the other types. Such a frame has
// non-square pixels: it is coded at its size and shown at the disc's display
// aspect, and it belongs to one television system whatever the choice says
// (576 and 288 lines PAL at 25 frames per second, 480 and 240 lines NTSC at
// 30000/1001).
std::vector<QSize> discFrameSizes(OutputType type);
TvSystem discFrameTv(QSize size);
// The display aspect of a disc frame, as a ratio width:height: 16:9 for a DVD
// of the 16:9 album mode (anamorphic widescreen), 4:3 otherwise (VCD and
// SVCD are 4:3 discs; a portrait album keeps more of its width in a 4:3
// frame).
QSize discDisplayAspect(OutputType type, ModeKind mode);

// One entry of a type's size list: an album size, or a disc's standard frame.
struct SizeEntry {
    QSize size;
    bool discFrame = false;
    bool operator==(const SizeEntry &) const = default;
};
// outputSizes, then discFrameSizes: the Part's entries keep their numbers.
std::vector<SizeEntry> sizeEntries(OutputType type, ModeKind mode);
// "1280 × 720"; a disc frame also names its standard: "720 × 576（DVD 光盘标准 PAL 16:9）".
QString sizeEntryText(const SizeEntry &entry, OutputType type, ModeKind mode);

QString qualityKey(QualityLevel level); // "biaoqing", "gaoqing", "chaoqing"
std::optional<QualityLevel> qualityFromKey(const QString &key);
QString tvSystemName(TvSystem tv); // "PAL", "NTSC"

// The choices that fix one production.
struct OutputChoice {
    OutputType type = OutputType::MP4;
    QSize size; // one of outputSizes(type, mode), or of discFrameSizes(type) when discFrame
    bool discFrame = false; // the size is the disc's standard frame
    QualityLevel quality = QualityLevel::Biaoqing;
    TvSystem tv = TvSystem::PAL;
    SyncMode sync = SyncMode::Template;
    QString albumName;
    QString folder; // ends in '/'

    // folder + album name + the type's extension.
    QString outputPath() const;
};

// The choices after an album reset: MP4 at its default size, biaoqing, PAL,
// template sync.
OutputChoice defaultOutputChoice(ModeKind mode, OutputType type = OutputType::MP4);

// The checks of a production start, in order: preview playing, no photos,
// music sync without songs, no used templates. Returns the refusal notice, or
// an empty text when the production may start.
QString productionStartRefusal(const Album &album, SyncMode sync);
// "相册名称不能为空,请输入相册名称！" for an empty name, else empty.
QString albumNameRefusal(const QString &name);

// Frame geometry of a production. Pictures of 4:2:0 video need even sides,
// so an odd side is coded one pixel shorter (640 × 513 → 640 × 512). The
// album keeps its own proportions: when the output's proportions differ from
// the mode's, the album is drawn centred at its own proportions with black
// bars (letterbox or pillarbox), never stretched.
//
// A disc's standard frame has non-square pixels. Frames are then composed on
// a canvas of square pixels at the display aspect, at least as wide and as
// tall as the coded frame (720 × 576 at 16:9 → 1024 × 576; 720 × 480 at 4:3
// → 720 × 540), and the encoder scales each one to the coded size; the
// player stretches it back by the display aspect.
struct FrameGeometry {
    QSize output; // the size chosen
    QSize encoded; // the size coded: output with odd sides made even
    QSize canvas; // the size frames are composed at (square pixels); encoded unless a disc frame
    QSize displayAspect; // the disc frame's display aspect (16:9, 4:3); empty: square pixels
    QRect album; // where the album is drawn inside the canvas; its size is the render size
};
FrameGeometry frameGeometry(QSize output, ModeKind mode);
// The geometry of a choice: a disc frame's when the choice is one.
FrameGeometry frameGeometry(const OutputChoice &choice, ModeKind mode);

} // namespace lumora
