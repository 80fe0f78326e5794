#include <gtest/gtest.h>

#include <vector>

#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/AudioStream.h"
#include "support/Harness.h"

using namespace platform;
using testing_support::Harness;

namespace {

// A shipped intro: 6.4 s at 32 kHz, not a whole number of chunks, so the seam falls inside one.
AudioClip wholeClip(Harness& h, const char* file = "audio/gameMusic2Intro.ogg") {
  std::string error;
  AudioClip clip = AudioClip::decode((h.engine->assets().root() / file).string(), error);
  EXPECT_FALSE(clip.empty()) << error;
  return clip;
}

AudioClip headerOnly(const AudioClip& whole) {
  std::string error;
  return AudioClip::open(whole.path(), error);
}

}  // namespace

TEST(AudioStream, ALoopStreamedInChunksIsTheFileOverAndOverWithNothingBetween) {
  Harness h;
  const AudioClip whole = wholeClip(h);
  const std::vector<int16_t>& file = whole.data()->samples;
  const AudioClip opened = headerOnly(whole);
  ASSERT_TRUE(opened.data()->samples.empty());
  AudioStream stream(*opened.data(), true);
  ASSERT_TRUE(stream.ok());
  ASSERT_NE(whole.data()->frames() % int64_t(AudioStream::chunkSeconds * stream.sampleRate()), 0);

  std::vector<int16_t> played, chunk;
  while (played.size() < file.size() * 5 / 2) {
    ASSERT_TRUE(stream.next(chunk));
    played.insert(played.end(), chunk.begin(), chunk.end());
    stream.played(1);
  }
  for (std::size_t i = 0; i < played.size(); ++i)
    ASSERT_EQ(played[i], file[i % file.size()]) << "sample " << i << ", pass " << i / file.size();
  EXPECT_FALSE(stream.ended());
}

TEST(AudioStream, AStreamThatDoesNotLoopEndsWithTheFile) {
  Harness h;
  const AudioClip whole = wholeClip(h);
  const AudioClip opened = headerOnly(whole);
  AudioStream stream(*opened.data(), false);
  std::vector<int16_t> played, chunk;
  while (stream.next(chunk)) played.insert(played.end(), chunk.begin(), chunk.end());
  EXPECT_TRUE(chunk.empty());
  EXPECT_TRUE(stream.ended());
  EXPECT_EQ(played, whole.data()->samples);

  // Stopping the loop once the decoder has wrapped plays the pass it is in to its end.
  AudioStream looping(*opened.data(), true);
  std::size_t frames = 0;
  while (frames < std::size_t(whole.data()->frames()) + 1) {
    ASSERT_TRUE(looping.next(chunk));
    frames += chunk.size();
  }
  looping.setLoop(false);
  while (looping.next(chunk)) frames += chunk.size();
  EXPECT_EQ(frames, 2 * std::size_t(whole.data()->frames()));
}

// A device reports how far it is into its queue; the clip position follows the chunks it has
// given back, and runs on from 0 after the seam.
TEST(AudioStream, APlaceInTheQueueIsAPlaceInTheClip) {
  Harness h;
  const AudioClip opened = headerOnly(wholeClip(h));
  AudioStream stream(*opened.data(), true);
  const int rate = stream.sampleRate();
  const int64_t chunkFrames = int64_t(AudioStream::chunkSeconds * rate);
  const int64_t length = opened.data()->frames();
  std::vector<int16_t> chunk;
  EXPECT_EQ(stream.position(0), 0.0) << "nothing queued yet";
  for (int i = 0; i < AudioStream::queueChunks; ++i) ASSERT_TRUE(stream.next(chunk));
  EXPECT_EQ(stream.queued(), AudioStream::queueChunks);
  EXPECT_DOUBLE_EQ(stream.position(rate / 2), 0.5);

  // Play on until the oldest queued chunk is the one the seam falls in.
  int64_t start = 0;
  while (start + chunkFrames <= length) {
    stream.played(1);
    ASSERT_TRUE(stream.next(chunk));
    start += chunkFrames;
  }
  EXPECT_DOUBLE_EQ(stream.position(0), double(start) / rate);
  EXPECT_DOUBLE_EQ(stream.position(length - start - 1), double(length - 1) / rate);
  EXPECT_DOUBLE_EQ(stream.position(length - start + rate), 1.0);
  // Offsets past the oldest chunk (played, not yet given back) count on into the next ones.
  stream.played(2);
  EXPECT_DOUBLE_EQ(stream.position(0), double(start + 2 * chunkFrames - length) / rate);
}

TEST(AudioStream, AFileThatIsGoneGivesNothing) {
  Harness h;
  AudioClipData gone;
  gone.path = (h.engine->assets().root() / "audio/none.ogg").string();
  gone.frameCount = 1000;
  AudioStream stream(gone, true);
  std::vector<int16_t> chunk;
  EXPECT_FALSE(stream.ok());
  EXPECT_FALSE(stream.next(chunk));
  EXPECT_TRUE(stream.ended());
}
