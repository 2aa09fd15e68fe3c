#pragma once

namespace engine {

class VoiceMixer;

// Where the voices go: a sound device, or nowhere. The audio system owns one and hands it the
// voice mixer, which outlives it.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // False when the output cannot run; the system then falls back to the null output.
    virtual bool Open(VoiceMixer& voices) = 0;
    // Once a frame with the frame's real duration. A device pulls on its own thread and ignores
    // this; the null output moves the voices on by it.
    virtual void Advance(double realSeconds) = 0;
    virtual void SetPaused(bool /*paused*/) {}
    virtual const char* name() const = 0;
};

// No device: voices advance with the frame clock, so a sound "plays" for exactly its length and
// a headless run sees the same sources playing as a windowed one would.
class NullAudioOutput : public AudioOutput {
  public:
    bool Open(VoiceMixer& voices) override {
        voices_ = &voices;
        return true;
    }
    void Advance(double realSeconds) override;
    const char* name() const override { return "null"; }

  private:
    VoiceMixer* voices_ = nullptr;
    double pendingFrames_ = 0.0;
};

}  // namespace engine
