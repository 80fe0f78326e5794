#include "platform/AudioClip.h"

#include <sndfile.h>

namespace platform {

AudioClip AudioClip::decode(const std::string& path, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = sf_strerror(nullptr);
    return {};
  }
  auto data = std::make_shared<AudioClipData>();
  data->path = path;
  data->channels = info.channels;
  data->sampleRate = info.samplerate;
  // Vorbis decodes to floats near full scale; reading as floats and scaling ourselves keeps
  // the peaks from wrapping.
  sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  data->samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
  const sf_count_t read = sf_readf_short(file, data->samples.data(), info.frames);
  sf_close(file);
  if (read <= 0 || info.channels <= 0) {
    error = "no samples";
    return {};
  }
  data->samples.resize(std::size_t(read) * std::size_t(info.channels));
  return AudioClip(std::move(data));
}

AudioClip AudioClip::silence(double seconds, int sampleRate) {
  auto data = std::make_shared<AudioClipData>();
  data->path = "(silence)";
  data->sampleRate = sampleRate;
  data->samples.assign(std::size_t(seconds * sampleRate + 0.5), 0);
  return AudioClip(std::move(data));
}

double AudioClip::length() const {
  if (empty()) return 0.0;
  return double(data_->frames()) / double(data_->sampleRate);
}

const std::string& AudioClip::path() const {
  static const std::string none;
  return data_ ? data_->path : none;
}

}  // namespace platform
