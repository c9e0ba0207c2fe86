/*
 * Synthesises a sound effect sample by sample. Render builds a Voice from the recipe and calls
 * Step until the voice stops or the time cap is reached, then fades the tail. Each Step first
 * moves the slow controls (repeat, pitch, duty, envelope, phaser offset) and then runs eight
 * oscillator and filter passes, whose mean becomes one output sample. Reset derives the running
 * state from the recipe, in full at the start and in part on each repeat.
 */
#include "engine/audio/SfxrSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// xorshift32: tiny and the same on every standard library, unlike <random>'s distributions.
class NoiseSource {
public:
    // xorshift never leaves a state of zero, so seed 0 is swapped for a nonzero constant.
    explicit NoiseSource(unsigned seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits give 0 to 16777215; dividing by 8388608 and taking 1 away leaves -1 to
        // just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1 << 23) - 1.f;
    }

private:
    uint32_t state_;
};

// The state of one sound while it is rendered. It keeps a reference to the recipe, which must
// outlive it. Periods are counted in eighths of an output sample, so a larger period is a lower
// pitch.
class Voice {
public:
    explicit Voice(const SoundRecipe& r) : p_(r), noise_(r.seed) { Reset(false); }

    bool playing() const { return playing_; }

    float Step() {
        ++repTime_;
        if (repLimit_ != 0 && repTime_ >= repLimit_) {
            repTime_ = 0;
            // Brings back the starting pitch, slide, duty and arpeggio, while the envelope,
            // filters and phaser run on.
            Reset(true);
        }
        ++arpTime_;
        if (arpLimit_ != 0 && arpTime_ >= arpLimit_) {
            // Zero disarms the jump, so it happens once per Reset.
            arpLimit_ = 0;
            fperiod_ *= arpMod_;
        }
        fslide_ += fdslide_;
        // The slide multiplies the period, so pitch changes by a ratio each sample; fdslide_ in
        // turn bends the slide.
        fperiod_ *= fslide_;
        if (fperiod_ > fmaxPeriod_) {
            fperiod_ = fmaxPeriod_;
            if (p_.freq_limit > 0.f) playing_ = false;
        }
        double rfperiod = fperiod_;
        if (vibAmp_ > 0.f) {
            vibPhase_ += vibSpeed_;
            rfperiod = fperiod_ * (1.0 + std::sin(vibPhase_) * vibAmp_);
        }
        // Vibrato alters only this rounded copy, so it does not build up in fperiod_. The floor of
        // 8 keeps the period usable as a divisor below.
        period_ = std::max(8, static_cast<int>(rfperiod));
        squareDuty_ = std::clamp(squareDuty_ + squareSlide_, 0.f, 0.5f);

        ++envTime_;
        // A stage of length 0 reached from the one before still lasts one step, since 0 > 0 is
        // false; the division below guards against that case. With no attack, the first Step moves
        // straight on to the sustain.
        while (envStage_ < 3 && envTime_ > envLength_[envStage_]) {
            envTime_ = 0;
            ++envStage_;
        }
        if (envStage_ >= 3) {
            playing_ = false;
            return 0.f;
        }
        const float t =
            envLength_[envStage_] > 0 ? static_cast<float>(envTime_) / envLength_[envStage_] : 1.f;
        if (envStage_ == 0) envVol_ = t;
        // With env_punch 0.5 the sustain opens at volume 2 and falls evenly to 1.
        if (envStage_ == 1) envVol_ = 1.f + (1.f - t) * 2.f * p_.env_punch;
        if (envStage_ == 2) envVol_ = 1.f - t;

        fphase_ += fdphase_;
        // The delay may not exceed 1023, the furthest the 1024-slot ring can look back.
        iphase_ = std::min(1023, std::abs(static_cast<int>(fphase_)));
        if (flthpD_ != 0.f) flthp_ = std::clamp(flthp_ * flthpD_, 0.00001f, 0.1f);

        float acc = 0.f;
        for (int si = 0; si < 8; ++si) {
            ++phase_;
            if (phase_ >= period_) {
                // A modulo, not a reset to 0, keeps the leftover phase, and it copes with a period
                // that has just shrunk below the phase. It also keeps the noise index under 32.
                phase_ %= period_;
                if (p_.wave == Waveform::Noise)
                    for (float& n : noiseBuffer_) n = noise_.Next();
            }
            const float fp = static_cast<float>(phase_) / static_cast<float>(period_);
            float sample = 0.f;
            switch (p_.wave) {
                case Waveform::Square:
                    sample = fp < squareDuty_ ? 0.5f : -0.5f;
                    break;
                case Waveform::Sawtooth:
                    sample = 1.f - fp * 2.f;
                    break;
                case Waveform::Sine:
                    sample = std::sin(fp * 2.f * kPi);
                    break;
                case Waveform::Noise:
                    sample = noiseBuffer_[static_cast<size_t>(phase_ * 32 / period_)];
                    break;
                case Waveform::Triangle:
                    sample = 1.f - 4.f * std::fabs(fp - 0.5f);
                    break;
            }
            const float pp = fltp_;
            fltw_ = std::clamp(fltw_ * fltwD_, 0.f, 0.1f);
            // Low-pass: fltdp_ acts as a speed that pulls fltp_ towards the sample and is damped.
            // An lpf_freq of exactly 1 bypasses it, whatever lpf_ramp says.
            if (p_.lpf_freq != 1.f) {
                fltdp_ += (sample - fltp_) * fltw_;
                fltdp_ -= fltdp_ * fltdmp_;
            } else {
                fltp_ = sample;
                fltdp_ = 0.f;
            }
            fltp_ += fltdp_;
            // High-pass: only changes of the low-pass output are added, and a share leaks away
            // each pass, so a constant level dies out.
            fltphp_ += fltp_ - pp;
            fltphp_ -= fltphp_ * flthp_;
            sample = fltphp_;
            phaser_[ipp_ & 1023] = sample;
            // Adding 1024 keeps the index positive: slot 5 with delay 10 reads slot 1019. With
            // delay 0 it reads the sample just written, so the signal doubles.
            sample += phaser_[(ipp_ - iphase_ + 1024) & 1023];
            ipp_ = (ipp_ + 1) & 1023;
            acc += sample * envVol_;
        }
        constexpr float kMaster = 0.05f;
        // The constants come to 0.4 times the volume. The clamp keeps Render's conversion to 16
        // bits in range.
        return std::clamp(acc / 8.f * kMaster * 2.f * p_.volume * 4.f, -1.f, 1.f);
    }

private:
    // A restart returns halfway, before the filters, envelope, phaser and the repeat timer are set
    // up.
    void Reset(bool restart) {
        if (!restart) phase_ = 0;
        // base_freq 0.3 gives 100 / 0.091, a period of about 1098 passes; at 352800 passes a
        // second that is roughly 321 Hz. The 0.001 avoids dividing by zero.
        fperiod_ = 100.0 / (p_.base_freq * p_.base_freq + 0.001);
        period_ = static_cast<int>(fperiod_);
        fmaxPeriod_ = 100.0 / (p_.freq_limit * p_.freq_limit + 0.001);
        fslide_ = 1.0 - std::pow(static_cast<double>(p_.freq_ramp), 3.0) * 0.01;
        fdslide_ = -std::pow(static_cast<double>(p_.freq_dramp), 3.0) * 0.000001;
        squareDuty_ = 0.5f - p_.duty * 0.5f;
        squareSlide_ = -p_.duty_ramp * 0.00005f;
        // A positive arp_mod shortens the period and raises the pitch: 0.5 gives 0.775, while -0.5
        // gives 3.5.
        arpMod_ = p_.arp_mod >= 0.f ? 1.0 - std::pow(p_.arp_mod, 2.0) * 0.9
                                    : 1.0 + std::pow(p_.arp_mod, 2.0) * 10.0;
        arpTime_ = 0;
        // A speed of 1 means no jump. At 0.5 it comes after 5032 samples, about 0.11 seconds.
        arpLimit_ =
            p_.arp_speed == 1.f ? 0 : static_cast<int>(std::pow(1.f - p_.arp_speed, 2.f) * 20000 + 32);
        if (restart) return;

        fltp_ = fltdp_ = fltphp_ = 0.f;
        fltw_ = std::pow(p_.lpf_freq, 3.f) * 0.1f;
        fltwD_ = 1.f + p_.lpf_ramp * 0.0001f;
        // Uses fltw_, so it has to follow the cut-off above.
        fltdmp_ = std::min(0.8f, 5.f / (1.f + std::pow(p_.lpf_resonance, 2.f) * 20.f) * (0.01f + fltw_));
        flthp_ = std::pow(p_.hpf_freq, 2.f) * 0.1f;
        flthpD_ = 1.f + p_.hpf_ramp * 0.0003f;
        vibPhase_ = 0.f;
        vibSpeed_ = std::pow(p_.vib_speed, 2.f) * 0.01f;
        vibAmp_ = p_.vib_strength * 0.5f;
        envVol_ = 0.f;
        envStage_ = 0;
        envTime_ = 0;
        // Lengths grow with the square of the setting: 0.3 gives about 9000 samples, 0.2 seconds.
        envLength_ = {static_cast<int>(p_.env_attack * p_.env_attack * 100000.f),
                      static_cast<int>(p_.env_sustain * p_.env_sustain * 100000.f),
                      static_cast<int>(p_.env_decay * p_.env_decay * 100000.f)};
        fphase_ = std::pow(p_.pha_offset, 2.f) * 1020.f * (p_.pha_offset < 0 ? -1.f : 1.f);
        fdphase_ = std::pow(p_.pha_ramp, 2.f) * (p_.pha_ramp < 0 ? -1.f : 1.f);
        iphase_ = std::abs(static_cast<int>(fphase_));
        ipp_ = 0;
        phaser_.fill(0.f);
        for (float& n : noiseBuffer_) n = noise_.Next();
        repTime_ = 0;
        repLimit_ =
            p_.repeat_speed == 0.f ? 0 : static_cast<int>(std::pow(1.f - p_.repeat_speed, 2.f) * 20000 + 32);
    }

    const SoundRecipe& p_;
    NoiseSource noise_;
    bool playing_ = true;
    int phase_ = 0, period_ = 8;
    double fperiod_ = 0, fmaxPeriod_ = 0, fslide_ = 0, fdslide_ = 0, arpMod_ = 1;
    float squareDuty_ = 0, squareSlide_ = 0;
    int arpTime_ = 0, arpLimit_ = 0;
    float fltp_ = 0, fltdp_ = 0, fltw_ = 0, fltwD_ = 0, fltdmp_ = 0, fltphp_ = 0, flthp_ = 0, flthpD_ = 0;
    float vibPhase_ = 0, vibSpeed_ = 0, vibAmp_ = 0;
    float envVol_ = 0;
    int envStage_ = 0, envTime_ = 0;
    std::array<int, 3> envLength_{};
    float fphase_ = 0, fdphase_ = 0;
    int iphase_ = 0, ipp_ = 0;
    std::array<float, 1024> phaser_{};
    std::array<float, 32> noiseBuffer_{};
    int repTime_ = 0, repLimit_ = 0;
};

}  // namespace

std::vector<int16_t> SfxrSynth::Render(const SoundRecipe& recipe) {
    Voice voice(recipe);
    const size_t maxSamples = static_cast<size_t>(kMaxSeconds * AudioClip::kSampleRate);
    std::vector<int16_t> out;
    out.reserve(AudioClip::kSampleRate / 2);
    while (voice.playing() && out.size() < maxSamples) {
        const float s = voice.Step();
        // The step that ends the sound still returns a value, which is dropped here.
        if (!voice.playing()) break;
        out.push_back(static_cast<int16_t>(std::lround(s * 32767.f)));
    }
    // A short fade keeps a sound cut by the length cap or the pitch limit from ending in a click.
    const size_t fade = std::min<size_t>(out.size(), 64);
    // Runs backwards from the last sample, which becomes 0, up to 63/64 of the level for a full
    // fade. Empty output skips the loop and its division.
    for (size_t i = 0; i < fade; ++i) {
        auto& s = out[out.size() - 1 - i];
        s = static_cast<int16_t>(s * static_cast<float>(i) / static_cast<float>(fade));
    }
    return out;
}

}  // namespace engine
