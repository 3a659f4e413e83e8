// Real sound: previews a short album with a song through the audio device
// (a PulseAudio null sink started by real_sound.sh) while parec records the
// sink's monitor, with a seek back in the middle and a pause of a second
// after it. The recording must hold the song for as long as the preview played
// it, and the music position must stay with the frame clock, also after the
// seek and after the resume.
#include "TestProcess.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

#include "album/AlbumTables.h"
#include "media/AudioPlayer.h"
#include "media/MediaFixtures.h"
#include "media/MusicList.h"
#include "playback/PreviewPlayback.h"
#include "production/ProductionFixture.h"

using namespace lumora;
using namespace lumora::test;

namespace {

constexpr int kRate = 44100;

// Milliseconds between the first and the last 10 ms window louder than
// `threshold` (RMS of 16-bit samples), and the loudest window's RMS.
std::pair<qint64, double> soundSpan(const QByteArray &pcm, double threshold)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qint64 frames = pcm.size() / 4;
    const qint64 window = kRate / 100;
    qint64 first = -1, last = -1;
    double loudest = 0;
    for (qint64 w = 0; (w + 1) * window <= frames; ++w) {
        double sum = 0;
        for (qint64 i = w * window; i < (w + 1) * window; ++i)
            sum += double(s[2 * i]) * s[2 * i];
        const double rms = std::sqrt(sum / window);
        loudest = std::max(loudest, rms);
        if (rms > threshold) {
            if (first < 0)
                first = w;
            last = w;
        }
    }
    return {first < 0 ? 0 : (last - first + 1) * 10, loudest};
}

} // namespace

TEST(PreviewRealSound, RecordingHoldsTheSongAndMusicFollowsTheFrameClock)
{
    const QByteArray sink = qgetenv("LUMORA_SOUND_SINK");
    if (sink.isEmpty())
        GTEST_SKIP() << "run through real_sound.sh, which starts the PulseAudio null sink";

    ProductionFixture fx(60, 40);
    Album album = fx.album(2);
    album.cells.setText(cell::kKuozhanming1, QStringLiteral(".rar"));
    for (int i = 0; i < album.ListView_moban_shiyong.size(); ++i)
        album.ListView_moban_shiyong[i].setCaption(QString::number(i));
    const QString song = fx.dir() + QStringLiteral("song.mp3");
    makeSineMp3(song, 6.0);
    music::addSong(album, song);

    AudioPlayer audio;
    PreviewPlayback preview(album, audio);
    QStringList notices, status;
    PreviewPlayback::Callbacks cb;
    cb.notice = [&](const QString &n) { notices << n; };
    cb.status = [&](const QString &n) { status << n; };
    preview.setCallbacks(cb);

    const QString wav = fx.dir() + QStringLiteral("recording.raw");
    TestProcess parec;
    parec.setStandardOutputFile(wav);
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("-d"), QString::fromUtf8(sink + ".monitor"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"), QStringLiteral("--raw")});
    ASSERT_TRUE(parec.waitForStarted(5000));
    QThread::msleep(300);

    // Music sync: the album lasts exactly the song's whole seconds (6 s). At
    // 3 s it goes back to 1 s (the first template, no longer loaded: it
    // loads on a worker while the device restarts), so 8 s of album play.
    // Two seconds later it pauses for one second, then plays on.
    constexpr long long kSeekFrom = 75, kSeekTo = 25, kPauseAt = kSeekTo + 50;
    constexpr qint64 kPauseMs = 1000;
    QElapsedTimer wall;
    wall.start();
    preview.start(SyncMode::Music);
    qint64 playingSince = -1, maxDistance = 0, maxDistanceAfterSeek = -1, seekGap = 0;
    long long lastFrame = -1, seekedAt = -1, framesAfterSeek = 0;
    long long pausedAt = -1, framesAfterResume = 0;
    qint64 pausedSince = -1, pausedFor = 0, resumedAt = -1, resumeGap = -1, maxDistanceAfterResume = -1;
    while (wall.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (preview.state() == PreviewState::Playing || preview.state() == PreviewState::Ending) {
            if (playingSince < 0)
                playingSince = wall.elapsed();
            if (seekedAt < 0 && preview.shownFrame() >= kSeekFrom) {
                seekedAt = preview.shownFrame();
                seekGap = -wall.elapsed();
                preview.seek(kSeekTo);
                lastFrame = -1;
            }
            if (seekedAt >= 0 && seekGap < 0 && !preview.seeking())
                seekGap += wall.elapsed();
            if (seekedAt >= 0 && seekGap >= 0 && pausedAt < 0 && preview.shownFrame() >= kPauseAt) {
                preview.pause();
                pausedAt = preview.shownFrame();
                pausedSince = wall.elapsed();
            }
            if (preview.paused() && wall.elapsed() - pausedSince >= kPauseMs) {
                pausedFor = wall.elapsed() - pausedSince;
                preview.resume();
                resumedAt = wall.elapsed();
            }
            if (resumedAt >= 0 && resumeGap < 0 && preview.shownFrame() > pausedAt)
                resumeGap = wall.elapsed() - resumedAt;
            // The music position against the frame clock, whenever a new
            // frame has just been shown (after the seek: once it has shown
            // its frame).
            if (preview.songIndex() >= 0 && audio.isPlaying() && !preview.seeking()
                && preview.shownFrame() > lastFrame) {
                lastFrame = preview.shownFrame();
                const qint64 music = audio.devicePositionMs();
                const qint64 frame = PreviewTimeline::frameMs(preview.shownFrame());
                maxDistance = std::max(maxDistance, std::abs(music - frame));
                if (seekedAt >= 0 && lastFrame > kSeekTo) {
                    maxDistanceAfterSeek = std::max(maxDistanceAfterSeek, std::abs(music - frame));
                    ++framesAfterSeek;
                }
                if (resumedAt >= 0 && lastFrame > pausedAt) {
                    maxDistanceAfterResume = std::max(maxDistanceAfterResume, std::abs(music - frame));
                    ++framesAfterResume;
                }
            }
        } else if (playingSince >= 0 && preview.state() == PreviewState::Idle) {
            break;
        }
        QThread::msleep(2);
    }
    const qint64 played = wall.elapsed() - playingSince;
    QThread::msleep(400);
    parec.terminate();
    parec.waitForFinished(3000);

    ASSERT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    EXPECT_FALSE(audio.silent()) << status.join('\n').toStdString();
    EXPECT_EQ(preview.state(), PreviewState::Idle);
    // The album's 6 s, plus the moment the device takes to start playing
    // (the picture waits for the sound on its first frame) and whatever a
    // busy machine adds around it. The upper bound only catches a preview
    // that plays on (a second pass, an ending that never comes); the exact
    // length is measured by the recording below, not by the wall clock.
    // Album time played: up to the seek, then from its target to the end.
    const qint64 albumPlayed = PreviewTimeline::frameMs(seekedAt) + 6000 - PreviewTimeline::frameMs(kSeekTo);
    ASSERT_GE(seekedAt, kSeekFrom) << "the seek was made";
    ASSERT_GE(pausedAt, kPauseAt) << "the pause was made";
    EXPECT_GE(played, albumPlayed + pausedFor - 200) << "the preview ran for the album's length and the pause";
    EXPECT_LE(played, albumPlayed + pausedFor + 3500) << "the preview ended after the album";
    EXPECT_LE(maxDistance, 40) << "music position vs frame clock";
    EXPECT_GT(framesAfterSeek, 100) << "frames shown with the music after the seek";
    EXPECT_LE(maxDistanceAfterSeek, 40) << "music position vs frame clock after the seek";
    EXPECT_GT(framesAfterResume, 50) << "frames shown with the music after the resume";
    EXPECT_LE(maxDistanceAfterResume, 40) << "music position vs frame clock after the resume";
    EXPECT_LE(preview.stats().maxAudioDriftMs, 40);

    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto [span, loudest] = soundSpan(f.readAll(), 300.0);
    EXPECT_GT(loudest, 1000.0) << "the recording holds the song";
    // The recording spans the album time played plus the silences while the
    // seek's template loaded and the device restarted, and of the pause.
    EXPECT_GE(double(span), double(albumPlayed) * 0.95) << "sound as long as the preview played it";
    EXPECT_LE(double(span), double(albumPlayed + seekGap + pausedFor + resumeGap) * 1.05 + 100.0)
        << "sound as long as the preview played it";
    std::printf("preview played %lld ms (album %lld ms); sound recorded for %lld ms (loudest RMS %.0f); "
                "seek from frame %lld to %lld shown after %lld ms; largest music-frame distance %lld ms, "
                "after the seek %lld ms; paused at frame %lld for %lld ms, next frame %lld ms after the resume, "
                "largest distance after it %lld ms; frames late %lld of %lld\n",
                (long long)played, (long long)albumPlayed, (long long)span, loudest, seekedAt, kSeekTo,
                (long long)seekGap, (long long)maxDistance, (long long)maxDistanceAfterSeek, pausedAt,
                (long long)pausedFor, (long long)resumeGap, (long long)maxDistanceAfterResume,
                (long long)preview.stats().framesLate, (long long)preview.stats().framesShown);
}
