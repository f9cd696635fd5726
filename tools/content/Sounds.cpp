/*
 * Synthesizes placeholder sounds as complete WAV files in memory. MakeSound hashes the path and
 * lets the look choose a generator; the bits of the hash then pick pitches and, for effects and
 * voices, lengths, so the look sets the kind of sound and the path its variation. The generators
 * return samples around 0, meant to stay within -1..1, and Wav turns them into bytes behind a
 * header. Nothing is kept between calls.
 */
#include "tools/content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/content/Pictures.h"

namespace {

constexpr int kRate = 11025;
constexpr double kTwoPi = 2 * std::numbers::pi;

// WAV numbers are little-endian; shifting the bytes out gives that order on any machine.
void PutU32(PackBytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(PackBytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters, so a tag must have that many: "fmt " needs its blank.
void PutTag(PackBytes& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

PackBytes Wav(const std::vector<double>& samples) {
    PackBytes out;
    const auto dataSize = static_cast<std::uint32_t>(samples.size());
    PutTag(out, "RIFF");
    // The size counts what follows this field: 36 header bytes, the samples and the padding byte,
    // if there is one.
    PutU32(out, 36 + dataSize + (dataSize & 1));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kRate);
    PutU32(out, kRate);  // bytes a second
    PutU16(out, 1);      // block align
    PutU16(out, 8);      // bits a sample
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (double s : samples) {
        // 8-bit WAV samples are unsigned with silence at 128. The scale of 100 keeps them within
        // 28..228, and the clamp stops a louder sample from wrapping round.
        out.push_back(static_cast<std::uint8_t>(std::lround(128 + 100 * std::clamp(s, -1.0, 1.0))));
    }
    // RIFF chunks are padded to an even length; the data size above leaves the padding out.
    if (dataSize & 1) out.push_back(128);
    return out;
}

// Pentatonic steps keep every choice pleasant.
double Note(int step) {
    static const int kSemitones[] = {0, 2, 4, 7, 9};
    int octave = step / 5, degree = step % 5;
    return 220.0 * std::pow(2.0, (octave * 12 + kSemitones[degree]) / 12.0);
}

std::vector<double> Effect(std::uint32_t h) {
    const double f0 = Note(5 + static_cast<int>(h % 10));
    // Bit 4 of the hash decides whether the pitch glides down or up by a quarter.
    const double f1 = f0 * (h & 16 ? 0.75 : 1.25);
    const int n = kRate * (12 + static_cast<int>(h % 7)) / 60;  // 0.2 .. 0.3 s
    std::vector<double> s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        // The phase is summed sample by sample because the pitch changes; multiplying the current
        // pitch by the elapsed time would bend the glide too far.
        phase += kTwoPi * (f0 + (f1 - f0) * t) / kRate;
        // The rise over 80 samples, about 7 ms, avoids a click at the start, and the squared fall
        // reaches silence at the end.
        double env = std::min(1.0, i / 80.0) * std::pow(1 - t, 2);
        s[i] = env * (0.8 * std::sin(phase) + 0.2 * std::sin(2 * phase));
    }
    return s;
}

// Three syllables, each with its own bits of the hash: a base pitch of 180 to 450 Hz in steps of
// 18 and a length of 0.10 to 0.14 s.
std::vector<double> Voice(std::uint32_t h) {
    std::vector<double> s;
    double phase = 0;
    for (int syllable = 0; syllable < 3; ++syllable) {
        const double f = 180.0 + ((h >> (syllable * 5)) % 16) * 18.0;
        const int n = kRate * (10 + static_cast<int>((h >> (syllable * 3)) % 5)) / 100;
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            // The pitch rises by up to 15% in the first half of the syllable and dips as far in
            // the second.
            double pitch = f * (1.0 + 0.15 * std::sin(kTwoPi * t));
            phase += kTwoPi * pitch / kRate;
            // Zero at both ends, so a syllable meets the pause after it without a click.
            double env = std::sin(std::numbers::pi * t);
            // A little of the third and fifth harmonics makes it sound like a voice.
            s.push_back(env * (0.6 * std::sin(phase) + 0.25 * std::sin(3 * phase) +
                               0.15 * std::sin(5 * phase)));
        }
        s.insert(s.end(), kRate / 40, 0.0);
    }
    return s;
}

std::vector<double> Loop(std::uint32_t h) {
    // Whole cycles of every partial over the length, so the end meets the start.
    const int n = kRate * 2;
    const double base = std::round(Note(static_cast<int>(h % 5)) * 2) / 2;
    std::vector<double> s(n);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // One full swing in the two seconds, between 0.4 and 1.0, so the loudness at the end leads
        // back to that at the start.
        double swell = 0.7 + 0.3 * std::sin(kTwoPi * 0.5 * t);
        s[i] =
            0.5 * swell * (std::sin(kTwoPi * base * t) + 0.5 * std::sin(kTwoPi * base * 1.5 * t));
    }
    return s;
}

std::vector<double> Tune(std::uint32_t h) {
    const int noteLength = kRate / 2;
    std::vector<double> s;
    for (int k = 0; k < 8; ++k) {
        // Three bits of the hash for each note choose one of eight steps, 3 to 10; the eight notes
        // use 24 bits.
        const double f = Note(3 + static_cast<int>((h >> (k * 3)) % 8));
        for (int i = 0; i < noteLength; ++i) {
            double t = static_cast<double>(i) / noteLength;
            double env = std::min(1.0, i / 100.0) * (1 - t);
            double x = kTwoPi * f * i / kRate;
            // The bass holds one pitch, an octave below step 0, 1 or 2, through the whole tune.
            // Its phase restarts with each note, at zero, so it needs no rise of its own.
            double bass = std::sin(kTwoPi * Note(static_cast<int>(h % 3)) / 2 * i / kRate);
            s.push_back(env * (0.55 * std::sin(x) + 0.15 * std::sin(2 * x)) + 0.2 * (1 - t) * bass);
        }
    }
    return s;
}

}  // namespace

bool MakeSound(const std::string& path, const std::string& look, PackBytes& wav,
               std::string& error) {
    // Hashing the path and not the look keeps the choice of notes tied to the entry.
    const std::uint32_t h = StableHash(path);
    if (look == "effect") {
        wav = Wav(Effect(h));
    } else if (look == "voice") {
        wav = Wav(Voice(h));
    } else if (look == "loop") {
        wav = Wav(Loop(h));
    } else if (look == "tune") {
        wav = Wav(Tune(h));
    } else {
        // `wav` is left as it was when the look is unknown.
        error = path + ": unknown sound look '" + look + "'";
        return false;
    }
    return true;
}
