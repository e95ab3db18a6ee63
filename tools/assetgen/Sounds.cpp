/*
 * Builds the game's sounds out of arithmetic and packs them as WAV files. Each sound starts as a
 * silent buffer of fixed length, has notes, a sweep or noise added into it, and is scaled last by
 * normalise, so the gains used on the way only set the balance between its layers. soundEffects
 * and themeMusic hand out the finished buffers, and saveWav writes the bytes wavBytes makes of
 * one. Sounds share no state: each noisy one starts its own generator from the same seed.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace assetgen {

namespace {

constexpr double pi = 3.14159265358979323846;

// Equal temperament: note 69 is 440 Hz and every 12 steps double it, so 81 gives 880 and 57 gives
// 220.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A fixed noise source, so every run writes the same bytes.
class Noise {
public:
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random in such a generator. The 24 bits left, divided by
        // 2^23, lie from 0 to just under 2, so the result runs from -1 to just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 12345u;
};

enum class Wave { Sine, Triangle, Square };

// Takes phase in cycles, not radians, and uses only the fraction: 2.25 and 0.25 give the same
// value.
double wave(Wave w, double phase) {
    const double t = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * pi * t);
        case Wave::Triangle: return 4 * std::fabs(t - 0.5) - 1;
        default: return t < 0.5 ? 0.6 : -0.6;
    }
}

// Adds one note: a wave at hz from start for length seconds with a quick attack and an
// exponential fall, faded to silence before the end so notes never click.
void note(std::vector<float>& out, double start, double length, double hz, double gain, Wave w, double decay) {
    // The loop below also stops at the buffer's end, so a note may run past it; start must not be
    // negative.
    const int first = static_cast<int>(start * sampleRate);
    const int count = static_cast<int>(length * sampleRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double attack = std::min(1.0, t / 0.005);
        const double release = std::min(1.0, (length - t) / 0.02);
        out[static_cast<std::size_t>(first + i)] += static_cast<float>(gain * attack * release * std::exp(-decay * t) * wave(w, hz * t));
    }
}

void sweep(std::vector<float>& out, double length, double fromHz, double toHz, double gain) {
    double phase = 0;
    const int count = static_cast<int>(length * sampleRate);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Summed sample by sample, because multiplying the changing frequency by the time would
        // give the wrong pitch. The frequency moves by equal ratios: from 440 to 110 it passes 220
        // halfway.
        phase += (fromHz * std::pow(toHz / fromHz, t)) / sampleRate;
        const double envelope = std::min(1.0, t * 40) * (1 - t);
        out[static_cast<std::size_t>(i)] += static_cast<float>(gain * envelope * std::sin(2 * pi * phase));
    }
}

std::vector<float> silence(double seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * sampleRate), 0.0f); }

// The mix: every effect peaks near full scale and the theme well under it (about -22 dBFS
// RMS, a background level), so that even the short click stands over the loudest moment of
// the music beneath it. tests/content/mix_test.cpp measures both.
constexpr float effectPeak = 0.9f;
constexpr float musicPeak = 0.25f;

// Keeps the loudest sample at the given peak.
void normalise(std::vector<float>& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // A silent buffer has no peak to scale by and stays as it is; dividing by 0 would turn its
    // samples into NaN.
    if (loudest > 0)
        for (float& v : s) v *= peak / loudest;
}

std::vector<float> lose() {
    auto s = silence(0.9);
    sweep(s, 0.9, 440, 110, 0.8);
    Noise noise;
    // The noise fades from full to nothing over the first third, so it stops without an edge.
    for (std::size_t i = 0; i < s.size() / 3; ++i) s[i] += 0.25f * noise.next() * (1.0f - 3.0f * i / s.size());
    normalise(s, effectPeak);
    return s;
}

std::vector<float> finish() {
    auto s = silence(1.2);
    const int chord[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) note(s, i * 0.12, 1.2 - i * 0.12, noteHz(chord[i]), 0.5, Wave::Triangle, 3);
    normalise(s, effectPeak);
    return s;
}

std::vector<float> fragment() {
    auto s = silence(0.35);
    note(s, 0, 0.35, noteHz(88), 0.6, Wave::Sine, 10);
    note(s, 0.05, 0.3, noteHz(93), 0.4, Wave::Sine, 12);
    normalise(s, effectPeak);
    return s;
}

std::vector<float> buy() {
    auto s = silence(0.5);
    note(s, 0, 0.12, noteHz(83), 0.5, Wave::Square, 8);
    // Enters at 0.1 s, just as the first note begins its 20 ms fade, so there is no gap.
    note(s, 0.1, 0.4, noteHz(88), 0.5, Wave::Square, 6);
    normalise(s, effectPeak);
    return s;
}

std::vector<float> click() {
    auto s = silence(0.04);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        s[i] = static_cast<float>(std::exp(-t * 180) * (0.6 * std::sin(2 * pi * 2000 * t) + 0.3 * noise.next()));
    }
    normalise(s, effectPeak);
    return s;
}

}  // namespace

std::vector<Sound> soundEffects() {
    return {{"sfx/lose", lose()}, {"sfx/finish", finish()}, {"sfx/fragment", fragment()}, {"sfx/buy", buy()}, {"sfx/click", click()}};
}

Sound themeMusic() {
    constexpr double beat = 0.5;  // 120 beats a minute
    constexpr int bars = 16;
    auto s = silence(bars * 4 * beat);
    // A minor, F, C, G: bass on every beat, an arpeggio in eighths, a tick on the off-beats.
    const int roots[] = {57, 53, 48, 55};
    const int shapes[4][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    Noise noise;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const double barStart = bar * 4 * beat;
        for (int b = 0; b < 4; ++b)
            note(s, barStart + b * beat, beat * 0.9, noteHz(roots[chord] - 12), 0.45, Wave::Triangle, 2.5);
        for (int e = 0; e < 8; ++e) {
            // Over the eight eighths this picks chord tones 0, 1, 2, 1, 1, 2, 0, 1.
            const int step = e % 4 == 3 ? 1 : e % 3;
            const int pitch = roots[chord] + 12 + shapes[chord][step] + (bar >= 8 && e % 4 == 0 ? 12 : 0);
            note(s, barStart + e * beat / 2, beat / 2 * 0.95, noteHz(pitch), 0.16, Wave::Square, 6);
        }
        for (int b = 0; b < 4; ++b) {
            // The last tick starts at 31.75 s and lasts 551 samples, about 25 ms, so the index
            // stays inside the 32 s buffer.
            const int first = static_cast<int>((barStart + b * beat + beat / 2) * sampleRate);
            for (int i = 0; i < sampleRate / 40; ++i)
                s[static_cast<std::size_t>(first + i)] += 0.08f * noise.next() * std::exp(-i / 120.0f);
        }
    }
    normalise(s, musicPeak);
    return {"music/theme", s};
}

std::vector<unsigned char> wavBytes(const std::vector<float>& samples) {
    std::vector<unsigned char> out;
    out.reserve(44 + samples.size() * 2);
    auto text = [&](const char* four) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(four[i])); };
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<unsigned char>(v & 0xFF)); out.push_back(static_cast<unsigned char>(v >> 8)); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataBytes);
    // Clamped first, since a value beyond 1 would not fit 16 bits.
    for (float v : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return out;
}

bool saveWav(const std::string& path, const std::vector<float>& samples) {
    const std::vector<unsigned char> bytes = wavBytes(samples);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushes before testing the stream, so a failed open, write or flush all come back as false.
    return static_cast<bool>(out.flush());
}

}  // namespace assetgen
