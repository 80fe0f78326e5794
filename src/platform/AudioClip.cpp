#include "platform/AudioClip.h"

#include <sndfile.h>

namespace platform {
namespace {

int64_t decodedTotal = 0;

SNDFILE* openFile(const std::string& path, SF_INFO& info, std::string& error) {
  info = {};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  if (info.frames <= 0 || info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    error = "no samples";
    return nullptr;
  }
  return file;
}

// Reads what is left of `file` into `out`; returns the frames read.
int64_t readAll(SNDFILE* file, const SF_INFO& info, std::vector<int16_t>& out) {
  // Vorbis decodes to floats near full scale; reading as floats and scaling ourselves keeps
  // the peaks from wrapping.
  sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  out.resize(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t read = sf_readf_short(file, out.data(), info.frames);
  const int64_t frames = read > 0 ? int64_t(read) : 0;
  out.resize(std::size_t(frames) * std::size_t(info.channels));
  out.shrink_to_fit();
  AudioClip::countDecoded(frames);
  return frames;
}

}  // namespace

const std::vector<int16_t>& AudioClipData::pcm() const {
  if (!samples.empty() || frameCount <= 0) return samples;
  SF_INFO info;
  std::string error;
  if (SNDFILE* file = openFile(path, info, error)) {
    readAll(file, info, samples);
    sf_close(file);
  }
  return samples;
}

void AudioClipData::releaseSamples() const {
  if (!onFile) return;
  samples.clear();
  samples.shrink_to_fit();
}

AudioClip AudioClip::open(const std::string& path, std::string& error) {
  SF_INFO info;
  SNDFILE* file = openFile(path, info, error);
  if (!file) return {};
  sf_close(file);
  auto data = std::make_shared<AudioClipData>();
  data->path = path;
  data->onFile = true;
  data->channels = info.channels;
  data->sampleRate = info.samplerate;
  data->frameCount = info.frames;
  return AudioClip(std::move(data));
}

AudioClip AudioClip::decode(const std::string& path, std::string& error) {
  SF_INFO info;
  SNDFILE* file = openFile(path, info, error);
  if (!file) return {};
  auto data = std::make_shared<AudioClipData>();
  data->path = path;
  data->onFile = true;
  data->channels = info.channels;
  data->sampleRate = info.samplerate;
  data->frameCount = readAll(file, info, data->samples);
  sf_close(file);
  if (data->frameCount <= 0) {
    error = "no samples";
    return {};
  }
  return AudioClip(std::move(data));
}

AudioClip AudioClip::silence(double seconds, int sampleRate) {
  auto data = std::make_shared<AudioClipData>();
  data->path = "(silence)";
  data->sampleRate = sampleRate;
  data->samples.assign(std::size_t(seconds * sampleRate + 0.5), 0);
  data->frameCount = int64_t(data->samples.size());
  return AudioClip(std::move(data));
}

int64_t AudioClip::decodedFrames() { return decodedTotal; }
void AudioClip::countDecoded(int64_t frames) { decodedTotal += frames; }

double AudioClip::length() const { return empty() ? 0.0 : data_->seconds(); }

const std::string& AudioClip::path() const {
  static const std::string none;
  return data_ ? data_->path : none;
}

}  // namespace platform
