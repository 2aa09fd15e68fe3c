#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: mono samples in -1..1 at `sampleRate`. Immutable once made, shared by every source
// that plays it.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;
    // Written so that the end runs straight into the start: meant to be played looping.
    bool seamlessLoop = false;

    double length() const { return static_cast<double>(samples.size()) / sampleRate; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
