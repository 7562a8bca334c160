/*
 * Reads and writes uncompressed PCM RIFF/WAVE sound with one or two channels of 8- or 16-bit
 * samples. Reading wraps a file or a memory buffer as a ByteSource, parses the header up to the
 * data chunk, then converts the data block by block into one or two sample buffers that become a
 * MonoSound or StereoSound. A data chunk shorter than its header claims still yields a sound, and
 * the user is told how much was missing. Writing clamps the requested range, builds a fixed
 * 44-byte header, and streams converted frames through a SafeFileWriter that replaces the target
 * only on Commit. The 16-bit conversions use memcpy or SSE2 when the machine is little-endian.
 */
#include "wave/WaveFile.h"

#include "foundation/GuiMessages.h"
#include "platform/MessageService.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWriter.h"
#include "wave/LargestSampleFreq.h"
#include "wave/MonoSound.h"
#include "wave/StereoSound.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Wraps chunk names in quotes inside the error texts.
const std::string dq = "\"";
// Put into text on every successful read.
const std::string NoErrors = "No errors occurred.";

// Frames are moved through a buffer of this many bytes (a multiple of every
// frame size): large enough that the system calls cost nothing beside the copy.
constexpr size_t BlockBytes = 1024 * 1024;

// Reads a little-endian 16-bit value whatever the machine's byte order; bytes 0x34, 0x12 give
// 0x1234.
uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads a little-endian 32-bit value, least significant byte first.
uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Writes v low byte first, as WAVE stores it.
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Writes the four bytes of v, lowest first.
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// -32768 -> 0, -1..255 -> 128, 32767 -> 255: the quotient truncates toward zero.
uint8_t ToByteSample(int16_t v)
{
    // The +128 moves the signed quotient into WAVE's unsigned 8-bit range; -256 gives -1 + 128 =
    // 127.
    return static_cast<uint8_t>(v / 256 + 128);
}

constexpr int16_t FromByteSample(uint8_t b)
{
    // The inverse of ToByteSample, without its low byte: 0 -> -32768, 128 -> 0, 255 -> 32512.
    return static_cast<int16_t>((b - 128) * 256);
}

// ---- frames in blocks ----
// The conversions between a block of little-endian frames and the channels,
// whole blocks at a time. On a little-endian machine with packed integer
// instructions the 16-bit ones move eight frames per step.

constexpr bool LittleEndian = std::endian::native == std::endian::little;

// All 256 byte-to-sample conversions, built at compile time, so reading 8-bit data is one lookup
// per sample.
struct ByteSampleTable {
    int16_t sample[256];
    constexpr ByteSampleTable() : sample()
    {
        for (int b = 0; b < 256; ++b)
            sample[b] = FromByteSample(static_cast<uint8_t>(b));
    }
};
constexpr ByteSampleTable ByteSamples;

// A null right means mono, where the bytes are consecutive samples; otherwise each frame is a left
// byte followed by a right byte.
void FromFrames8(const uint8_t* p, size_t frames, int16_t* left, int16_t* right)
{
    if (!right) {
        for (size_t i = 0; i < frames; ++i)
            left[i] = ByteSamples.sample[p[i]];
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        left[i] = ByteSamples.sample[p[2 * i]];
        right[i] = ByteSamples.sample[p[2 * i + 1]];
    }
}

void FromFrames16(const uint8_t* p, size_t frames, int16_t* left, int16_t* right)
{
    if (!right) {
        if constexpr (LittleEndian) {
            // On a little-endian machine the file's mono layout already equals an int16_t array.
            std::memcpy(left, p, frames * 2);
        } else {
            for (size_t i = 0; i < frames; ++i)
                left[i] = static_cast<int16_t>(Get16(p + 2 * i));
        }
        return;
    }
    // Shared by both loops, so the scalar loop finishes what the SIMD loop left: with 21 frames,
    // SIMD does 16 and the scalar loop does 5.
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (LittleEndian) {
        // Each 32-bit lane holds a frame: its low half is the left sample, its
        // high half the right one; both are sign-extended and packed back.
        for (; i + 8 <= frames; i += 8) {
            // Each load takes four 4-byte frames, so a and b together cover eight frames.
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4 * i + 16));
            // Shifting left then arithmetically right by 16 sign-extends the low half; the
            // saturating pack cannot clip, because every value already fits in 16 bits.
            const __m128i l = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16),
                                              _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
            const __m128i r = _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(left + i), l);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(right + i), r);
        }
    }
#endif
    // Finishes the remainder, or all frames when SSE2 is absent or the machine is big-endian.
    for (; i < frames; ++i) {
        left[i] = static_cast<int16_t>(Get16(p + 4 * i));
        right[i] = static_cast<int16_t>(Get16(p + 4 * i + 2));
    }
}

// The reverse of FromFrames8: a null right writes one byte per frame.
void ToFrames8(const int16_t* left, const int16_t* right, size_t frames, uint8_t* p)
{
    if (!right) {
        for (size_t i = 0; i < frames; ++i)
            p[i] = ToByteSample(left[i]);
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        p[2 * i] = ToByteSample(left[i]);
        p[2 * i + 1] = ToByteSample(right[i]);
    }
}

void ToFrames16(const int16_t* left, const int16_t* right, size_t frames, uint8_t* p)
{
    if (!right) {
        if constexpr (LittleEndian) {
            // The same native-layout shortcut as in FromFrames16.
            std::memcpy(p, left, frames * 2);
        } else {
            for (size_t i = 0; i < frames; ++i)
                Put16(p + 2 * i, static_cast<uint16_t>(left[i]));
        }
        return;
    }
    size_t i = 0;
#if defined(__SSE2__)
    if constexpr (LittleEndian) {
        for (; i + 8 <= frames; i += 8) {
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + i));
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + i));
            // unpacklo interleaves the first four left/right pairs into four frames (16 bytes),
            // and unpackhi does the next four.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * i), _mm_unpacklo_epi16(l, r));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4 * i + 16), _mm_unpackhi_epi16(l, r));
        }
    }
#endif
    for (; i < frames; ++i) {
        Put16(p + 4 * i, static_cast<uint16_t>(left[i]));
        Put16(p + 4 * i + 2, static_cast<uint16_t>(right[i]));
    }
}

// ---- reading ----

// Where the bytes come from: a file or memory. Read gives the count actually read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // At the end of the source this can return fewer than n bytes, down to 0.
    virtual size_t Read(void* to, size_t n) = 0;
    // False when the position would pass the end.
    virtual bool Skip(uint64_t n) = 0;
    // Bytes left after the current position; ReadWave uses it to cap a data size taken from the
    // header.
    virtual uint64_t Remaining() const = 0;

    // True only when all n bytes arrived; a partial read still advances the position.
    bool ReadExactly(void* to, size_t n) { return Read(to, n) == n; }
};

class MemorySource : public ByteSource {
public:
    // Only the pointer is kept, so the caller's buffer must stay valid while the source is read.
    MemorySource(const uint8_t* bytes, size_t size) : bytes(bytes), size(size) {}
    size_t Read(void* to, size_t n) override
    {
        // Clamped to what is left; pos never passes size, so size - pos cannot wrap.
        n = std::min(n, size - pos);
        if (n > 0)
            std::memcpy(to, bytes + pos, n);
        pos += n;
        return n;
    }
    bool Skip(uint64_t n) override
    {
        // A failed skip parks the position at the end, so any later Read returns 0.
        if (n > size - pos) {
            pos = size;
            return false;
        }
        pos += static_cast<size_t>(n);
        return true;
    }
    uint64_t Remaining() const override { return size - pos; }

private:
    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;
};

// Measures the file once at construction and then tracks its own position, so Remaining needs no
// system call.
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : file(file)
    {
        // If seeking to the end fails, or ftell returns -1, size stays 0 and Remaining reports
        // nothing.
        if (std::fseek(file, 0, SEEK_END) == 0) {
            const long end = std::ftell(file);
            size = end > 0 ? static_cast<uint64_t>(end) : 0;
        }
        // Back to the start, where the header is read.
        std::fseek(file, 0, SEEK_SET);
    }
    size_t Read(void* to, size_t n) override
    {
        const size_t got = std::fread(to, 1, n, file);
        pos += got;
        return got;
    }
    bool Skip(uint64_t n) override
    {
        // Like MemorySource, a skip past the end leaves both the tracked position and the stream
        // at the end.
        if (n > Remaining()) {
            pos = size;
            std::fseek(file, 0, SEEK_END);
            return false;
        }
        pos += n;
        // An absolute seek to the tracked position.
        return std::fseek(file, static_cast<long>(pos), SEEK_SET) == 0;
    }
    // Guarded so that reads passing the size measured at opening cannot make the subtraction wrap.
    uint64_t Remaining() const override { return pos < size ? size - pos : 0; }

private:
    std::FILE* file;
    uint64_t size = 0;
    uint64_t pos = 0;
};

// How much of the data chunk a file really held, for the notice of a file cut short.
struct TShortFile {
    uint64_t declaredFrames = 0;
    uint64_t readFrames = 0;
    // Starts at 1 so the seconds text never divides by 0 before ReadWave sets it.
    int32_t sampleFreq = 1;

    bool IsShort() const { return readFrames < declaredFrames; }
};

// Two decimals with trailing zeros and the point dropped: 44100 frames at 22050 give "2.00" and
// then "2"; 33075 frames give "1.5".
std::string SecondsText(uint64_t frames, int32_t sampleFreq)
{
    char text[64];
    // std::max keeps a rate of 0 from dividing by zero.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(frames) / std::max(sampleFreq, 1));
    std::string result = text;
    // The loop stops at the point, so zeros of the integer part stay: "10.00" becomes "10." and
    // then "10".
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    return result;
}

// Told once per read: the samples there are kept, the user learns that the rest is missing.
void ShowShortFile(const std::string& file, const TShortFile& shortFile)
{
    ShowMessage(file + " is shorter than its header says: only " +
                    SecondsText(shortFile.readFrames, shortFile.sampleFreq) + " s (" +
                    std::to_string(shortFile.readFrames) + " samples) of its " +
                    SecondsText(shortFile.declaredFrames, shortFile.sampleFreq) + " s could be read.",
                "File Error", MsgIcon::Exclamation);
}

struct Format {
    int16_t channels = 0;
    int32_t sampleFreq = 0;
    // 1 or 2 once ReadHeader has accepted the format.
    int16_t bytesPerSample = 0;
};

// The header up to and including the data chunk's size. False with the reason in text.
bool ReadHeader(ByteSource& in, Format& format, uint32_t& dataSize, std::string& text)
{
    // A scratch buffer: after the format tag and channel count, the next 12 fmt bytes land at b+4.
    uint8_t b[16];
    if (!in.ReadExactly(b, 4) || std::memcmp(b, "RIFF", 4) != 0) {
        text = dq + "RIFF" + dq + " not found.";
        return false;
    }
    // The RIFF size is read and thrown away; "WAVEfmt " must follow it at once, so the fmt chunk
    // has to be the first chunk.
    if (!in.ReadExactly(b, 4) || !in.ReadExactly(b, 8) || std::memcmp(b, "WAVEfmt ", 8) != 0) {
        text = dq + "WAVEfmt " + dq + " not found.";
        return false;
    }
    // The chunk size must cover at least the 16 bytes of PCM fields read below.
    if (!in.ReadExactly(b, 4) || Get32(b) < 16) {
        text = "chunk too small.";
        return false;
    }
    const uint32_t formatSize = Get32(b);
    // Each field is judged as soon as it is read, so a cut file is refused for
    // the first field that is wrong.
    if (!in.ReadExactly(b, 2)) {
        text = "chunk too small.";
        return false;
    }
    // Format tag 1 is plain PCM; every other encoding is refused.
    if (Get16(b) != 1) {
        text = "A value must be 1.";
        return false;
    }
    if (!in.ReadExactly(b + 2, 2)) {
        text = "chunk too small.";
        return false;
    }
    const uint16_t channels = Get16(b + 2);
    if (channels < 1 || channels > 2) {
        text = "MonoStereo must be 1 or 2.";
        return false;
    }
    format.channels = static_cast<int16_t>(channels);
    // Sample rate at b+4, byte rate at b+8, block align at b+12, bits at b+14; byte rate and block
    // align go unused, because the frame size comes from the channels and bits.
    if (!in.ReadExactly(b + 4, 12)) {
        text = "chunk too small.";
        return false;
    }
    // Unsigned in the file; a sound's rate is held in 32 signed bits.
    const uint32_t sampleFreq = Get32(b + 4);
    if (sampleFreq == 0) {
        text = "The sample frequency must be above 0.";
        return false;
    }
    if (PassesLargestSampleFreq(sampleFreq)) {
        text = SampleFreqPastLargest("The sample frequency");
        return false;
    }
    format.sampleFreq = static_cast<int32_t>(sampleFreq);
    const uint16_t bitsPerSample = Get16(b + 14);
    if (bitsPerSample != 4 && bitsPerSample != 8 && bitsPerSample != 16) {
        text = "Only 8 or 16 bits per sample are supported.";
        return false;
    }
    format.bytesPerSample = bitsPerSample == 4 ? 2 : static_cast<int16_t>(bitsPerSample / 8);
    // Skips fmt bytes past the 16 read, such as an extension size field; a failed skip leaves the
    // position at the end, so the chunk loop then finds no data.
    in.Skip(formatSize - 16);

    // Chunks before the data ("fact", "LIST", ...) are skipped, padded to an even size.
    while (in.ReadExactly(b, 8)) {
        if (std::memcmp(b, "data", 4) == 0) {
            // The size is returned unchecked; ReadWave limits it to what the source really holds.
            dataSize = Get32(b + 4);
            return true;
        }
        const uint64_t chunkSize = Get32(b + 4);
        // An odd-sized chunk carries a pad byte: a 7-byte chunk takes 8. chunkSize is 64-bit, so
        // adding 1 to 0xFFFFFFFF cannot wrap.
        if (!in.Skip(chunkSize + (chunkSize & 1)))
            break;
    }
    text = dq + "data" + dq + " not found.";
    return false;
}

// Frames of 16-bit mono samples go straight into the buffer.
size_t ReadMono16(ByteSource& in, int16_t* out, size_t frames)
{
    // A trailing odd byte is dropped by the division: 9 bytes give 4 samples.
    const size_t got = in.Read(out, frames * 2) / 2;
    if constexpr (!LittleEndian) {
        // On a big-endian machine the bytes are swapped in place; each sample is read before the
        // same two bytes are overwritten.
        auto* p = reinterpret_cast<uint8_t*>(out);
        for (size_t i = 0; i < got; ++i)
            out[i] = static_cast<int16_t>(Get16(p + 2 * i));
    }
    return got;
}

// Every other layout goes through a block buffer, converted a block at a time;
// the count of whole frames read.
size_t ReadFrames(ByteSource& in, const Format& format, int16_t* left, int16_t* right, size_t frames)
{
    const size_t frameBytes = static_cast<size_t>(format.channels) * format.bytesPerSample;
    // At most 1 MiB, but smaller when the whole request fits: 1000 stereo 16-bit frames need only
    // 4000 bytes. ReadWave calls this only with frames above 0, so the block holds at least one
    // frame.
    std::vector<uint8_t> block(std::min(BlockBytes, frames * frameBytes));
    const size_t framesPerBlock = block.size() / frameBytes;
    size_t done = 0;
    while (done < frames) {
        const size_t want = std::min(frames - done, framesPerBlock);
        // A partial frame at the end of the source is not counted, since the division keeps whole
        // frames only.
        const size_t whole = in.Read(block.data(), want * frameBytes) / frameBytes;
        if (format.bytesPerSample == 1)
            FromFrames8(block.data(), whole, left + done, right ? right + done : nullptr);
        else
            FromFrames16(block.data(), whole, left + done, right ? right + done : nullptr);
        done += whole;
        // A short read means the source has ended, so no later block can be filled.
        if (whole < want)
            break;
    }
    return done;
}

bool ReadWave(ByteSource& in, SoundPtr& sound, std::string& text, TShortFile& shortFile)
{
    // Cleared first, so a failure leaves no sound behind.
    sound.reset();
    Format format;
    uint32_t dataSize = 0;
    if (!ReadHeader(in, format, dataSize, text))
        return false;

    // A corrupt size must not make us allocate more than the file can hold.
    const uint64_t available = std::min<uint64_t>(dataSize, in.Remaining());
    const uint64_t frameBytes = static_cast<uint64_t>(format.channels) * format.bytesPerSample;
    const uint64_t frames64 = available / frameBytes;
    // declaredFrames comes from the header and readFrames from what was actually read;
    // ShowShortFile is called when they differ.
    shortFile.declaredFrames = dataSize / frameBytes;
    shortFile.sampleFreq = format.sampleFreq;
    // A wave's length is a signed 32-bit count.
    if (frames64 > static_cast<uint64_t>(INT32_MAX)) {
        text = "The file is too large.";
        return false;
    }
    const auto frames = static_cast<int32_t>(frames64);
    // An empty data chunk gives a sound with no sample buffers and still counts as a success.
    if (frames == 0) {
        if (format.channels == 1)
            sound = std::make_shared<MonoSound>(format.sampleFreq, format.bytesPerSample);
        else
            sound = std::make_shared<StereoSound>(format.sampleFreq, format.bytesPerSample);
        text = NoErrors;
        return true;
    }

    SampleBuffer left = AllocSamples(frames);
    SampleBuffer right;
    // The right channel is only tried once the left one exists; if it fails, the left one is freed
    // too.
    if (AllocationSucceeded(left) && format.channels == 2) {
        right = AllocSamples(frames);
        if (!AllocationSucceeded(right))
            FreeSamples(left);
    }
    if (!left) {
        text = "There is not enough memmory for this operation.";
        return false;
    }

    // Only 16-bit mono reads straight into the buffer; every other layout is converted through
    // blocks.
    const size_t got = format.channels == 1 && format.bytesPerSample == 2
                           ? ReadMono16(in, left.get(), static_cast<size_t>(frames))
                           : ReadFrames(in, format, left.get(), right.get(), static_cast<size_t>(frames));
    // A file that ends early keeps the frames it has; the caller says so.
    const auto count = static_cast<int32_t>(got);
    shortFile.readFrames = got;
    // The wave's length is the count read, not the count allocated, so a cut file gives a shorter
    // wave.
    RefPtr<Wave> waveLeft(new Wave(std::move(left), count));
    if (format.channels == 1) {
        sound = std::make_shared<MonoSound>(std::move(waveLeft), format.sampleFreq, format.bytesPerSample);
    } else {
        RefPtr<Wave> waveRight(new Wave(std::move(right), count));
        sound = std::make_shared<StereoSound>(std::move(waveLeft), std::move(waveRight), format.sampleFreq,
                                              format.bytesPerSample);
    }
    text = NoErrors;
    return true;
}

// ---- writing ----

void ShowWriteError(const std::string& reason)
{
    ShowMessage("Cannot save Wave: " + reason, "FileError", MsgIcon::Information);
}

// Writes the frames b..e-1 of one or two channels, converted block by block.
bool WriteFrames(SafeFileWriter& file, const int16_t* left, const int16_t* right, int32_t b, int32_t e,
                 int16_t bytesPerSample)
{
    // The channel count follows from whether a right channel was passed.
    const size_t channels = right ? 2 : 1;
    const size_t frameBytes = channels * static_cast<size_t>(bytesPerSample);
    // The caller passes b < e only, so the block is never empty.
    std::vector<uint8_t> block(std::min(BlockBytes, static_cast<size_t>(e - b) * frameBytes));
    const size_t framesPerBlock = block.size() / frameBytes;
    for (int32_t done = b; done < e;) {
        const size_t n = std::min(framesPerBlock, static_cast<size_t>(e - done));
        const int16_t* r = right ? right + done : nullptr;
        if (bytesPerSample == 1)
            ToFrames8(left + done, r, n, block.data());
        else
            ToFrames16(left + done, r, n, block.data());
        // Stops at the first failed write; the caller's Commit then reports it.
        if (!file.Write(block.data(), n * frameBytes))
            return false;
        done += static_cast<int32_t>(n);
    }
    return true;
}

} // namespace

// Opens the file through OpenRegularFile, reads it with ReadWave, and shows the short-file notice
// itself. The regular flag chooses between the two failure texts.
bool ReadWaveFile(const std::string& fileName, SoundPtr& sound, std::string& text)
{
    sound.reset();
    text = NoErrors;
    bool regular = true;
    std::FILE* file = OpenRegularFile(fileName, regular);
    if (!file) {
        text = regular ? "Cannot open File." : "Cannot open File: it is not a regular file.";
        return false;
    }
    // A 1 MiB stdio buffer, matching the block size used for the frames.
    std::setvbuf(file, nullptr, _IOFBF, BlockBytes);
    FileSource source(file);
    TShortFile shortFile;
    const bool ok = ReadWave(source, sound, text, shortFile);
    // Closed whether or not the read succeeded, and before any message is shown.
    std::fclose(file);
    if (ok && shortFile.IsShort())
        ShowShortFile("The file \"" + fileName + "\"", shortFile);
    return ok;
}

bool ReadWaveFile(const uint8_t* bytes, size_t size, SoundPtr& sound, std::string& text)
{
    // Null bytes read as an empty buffer, so the header check fails with "RIFF" not found.
    MemorySource source(bytes, bytes ? size : 0);
    TShortFile shortFile;
    const bool ok = ReadWave(source, sound, text, shortFile);
    if (ok && shortFile.IsShort())
        ShowShortFile("The file", shortFile);
    return ok;
}

// Writes frames begin..end-1 of the sound as 8-bit or 16-bit PCM behind a 44-byte header, through
// a SafeFileWriter that keeps the target untouched unless Commit succeeds.
bool WriteWaveFile(StopFlag*, const std::string& fileName, const Sound& sound, int32_t begin, int32_t end)
{
    const Wave* left = sound.GetLeftWave();
    const Wave* right = sound.channels == 2 ? sound.GetRightWave() : nullptr;
    if (!left || (sound.channels == 2 && !right))
        return false;
    // A range outside the sound is cut to what the sound has.
    const int32_t values = sound.GetValues();
    // With 1000 values, begin -5 and end 2000 become 0 and 1000; begin 800 with end 500 becomes
    // 500..500, an empty range.
    end = std::clamp(end, 0, values);
    begin = std::clamp(begin, 0, end);
    // Any size other than 1 byte is written as 16 bits.
    const int16_t bytesPerSample = sound.bytesPerSample == 1 ? 1 : 2;

    const uint64_t dataSize64 = static_cast<uint64_t>(sound.channels) * static_cast<uint64_t>(end - begin) *
                                static_cast<uint64_t>(bytesPerSample);
    // The RIFF size field holds 36 + dataSize, which must also fit in 32 bits.
    if (dataSize64 > 0xFFFFFFFFull - 36) {
        ShowWriteError("the sound is too long for a .wav file.");
        return false;
    }
    const auto dataSize = static_cast<uint32_t>(dataSize64);

    // 12 bytes of RIFF header, a 24-byte fmt chunk, then the 8-byte data chunk header.
    uint8_t header[44];
    std::memcpy(header, "RIFF", 4);
    Put32(header + 4, 36 + dataSize);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);
    Put16(header + 22, static_cast<uint16_t>(sound.channels));
    Put32(header + 24, static_cast<uint32_t>(sound.sampleFreq));
    // Byte rate: stereo 16-bit at 44100 gives 2 * 44100 * 2 = 176400.
    Put32(header + 28, static_cast<uint32_t>(sound.channels) * static_cast<uint32_t>(sound.sampleFreq) *
                           static_cast<uint32_t>(bytesPerSample));
    // Block align, the bytes of one frame: 4 for stereo 16-bit.
    Put16(header + 32, static_cast<uint16_t>(sound.channels * bytesPerSample));
    Put16(header + 34, static_cast<uint16_t>(8 * bytesPerSample));
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataSize);

    SafeFileWriter file(fileName);
    if (!file.Open(BlockBytes)) {
        ShowWriteError(file.GetError());
        return false;
    }
    // The header is written even for an empty range, which gives a 44-byte file with a data size
    // of 0.
    bool ok = file.Write(header, sizeof header);
    if (ok && begin < end) {
        // Mono 16-bit samples on a little-endian machine already have the file's layout, so they
        // are written in one call.
        if (!right && bytesPerSample == 2 && LittleEndian)
            ok = file.Write(left->getData() + begin, static_cast<size_t>(end - begin) * 2);
        else
            ok = WriteFrames(file, left->getData(), right ? right->getData() : nullptr, begin, end, bytesPerSample);
    }
    // Only a complete file is renamed over the target; otherwise the temporary one goes.
    if (!file.Commit()) {
        ShowWriteError(file.GetError());
        return false;
    }
    return true;
}
