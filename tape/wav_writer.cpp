#include "image_writers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The ROM's standard speed, in T-states of the 3.5 MHz clock.
constexpr uint64_t kClock = 3500000;
constexpr uint32_t kPilotPulse = 2168;
constexpr int kHeaderPilotPulses = 8063;
constexpr int kDataPilotPulses = 3223;
constexpr uint32_t kSync1 = 667;
constexpr uint32_t kSync2 = 735;
constexpr uint32_t kZeroPulse = 855;
constexpr uint32_t kOnePulse = 1710;
constexpr uint64_t kSilence = kClock;         // one second before, between and after the blocks
constexpr uint64_t kLastEdge = kClock / 1000; // the level after the last pulse, so that pulse has an end

constexpr uint32_t kSampleRate = 44100;
// 8-bit unsigned PCM: a square wave well inside full scale, silence on the middle line.
constexpr uint8_t kHigh = 0xE0;
constexpr uint8_t kLow = 0x20;
constexpr uint8_t kMiddle = 0x80;

template <typename Pulse>
void forEachPulse(const RomBlock& block, Pulse&& pulse)
{
    const int pilots = block.flag < 128 ? kHeaderPilotPulses : kDataPilotPulses;
    for (int i = 0; i < pilots; ++i)
        pulse(kPilotPulse);
    pulse(kSync1);
    pulse(kSync2);
    const auto byte = [&](uint8_t value) {
        for (int bit = 7; bit >= 0; --bit) {
            const uint32_t length = (value >> bit) & 1 ? kOnePulse : kZeroPulse;
            pulse(length);
            pulse(length);
        }
    };
    byte(block.flag);
    for (char c : block.payload)
        byte(static_cast<uint8_t>(c));
    const auto* payload = reinterpret_cast<const uint8_t*>(block.payload.data());
    byte(static_cast<uint8_t>(xorParity({payload, block.payload.size()}, block.flag)));
}

uint64_t tapeLength(const Tape& tape)
{
    uint64_t clock = kSilence;
    for (const RomBlock& block : tape.blocks) {
        forEachPulse(block, [&](uint32_t length) { clock += length; });
        clock += kLastEdge + kSilence;
    }
    return clock + kLastEdge;
}

uint64_t samplesAt(uint64_t clock)
{
    return clock * kSampleRate / kClock;
}

// Turns levels held for so many T-states into samples, a buffer at a time.
class SampleStream {
public:
    explicit SampleStream(ByteSink& out)
        : out_(out)
    {
    }
    ~SampleStream() { flush(); }

    void hold(uint8_t level, uint64_t length)
    {
        clock_ += length;
        const uint64_t end = samplesAt(clock_);
        for (uint64_t left = end - written_; left > 0;) {
            const std::size_t run = std::min<uint64_t>(left, buffer_.size() - used_);
            std::memset(buffer_.data() + used_, level, run);
            used_ += run;
            left -= run;
            if (used_ == buffer_.size())
                flush();
        }
        written_ = end;
    }

    void flush()
    {
        out_.writeBytes(buffer_.data(), used_);
        used_ = 0;
    }

private:
    ByteSink& out_;
    std::array<uint8_t, 1 << 16> buffer_{};
    std::size_t used_ = 0;
    uint64_t clock_ = 0;
    uint64_t written_ = 0;
};

void writeHeader(ByteSink& out, uint64_t samples)
{
    const auto dword = [&](uint64_t value) {
        out.writeWord(static_cast<int32_t>(value & 0xFFFF));
        out.writeWord(static_cast<int32_t>((value >> 16) & 0xFFFF));
    };
    out.writeText("RIFF");
    dword(36 + samples + samples % 2);
    out.writeText("WAVEfmt ");
    dword(16);
    out.writeWord(1); // PCM
    out.writeWord(1); // mono
    dword(kSampleRate);
    dword(kSampleRate); // bytes a second
    out.writeWord(1);   // bytes a sample
    out.writeWord(8);   // bits a sample
    out.writeText("data");
    dword(samples);
}

} // namespace

void writeWav(ByteSink& out, const Tape& tape)
{
    const uint64_t samples = samplesAt(tapeLength(tape));
    writeHeader(out, samples);
    {
        SampleStream sound(out);
        sound.hold(kMiddle, kSilence);
        bool high = true;
        for (const RomBlock& block : tape.blocks) {
            high = true;
            forEachPulse(block, [&](uint32_t length) {
                sound.hold(high ? kHigh : kLow, length);
                high = !high;
            });
            sound.hold(high ? kHigh : kLow, kLastEdge);
            sound.hold(kMiddle, kSilence);
        }
        // Decoders that time the gaps between edges end a block only at the next edge:
        // one closing edge after the silence lets them see the last block end.
        sound.hold(high ? kLow : kHigh, kLastEdge);
    }
    if (samples % 2 != 0)
        out.writeByte(kMiddle); // RIFF chunks end on an even offset
}
