/*
 * Drives PortAudio's default output and input streams for one opened sound file. Open converts the
 * file into one interleaved byte buffer in the stream's sample format, and the Play callback
 * copies frames out of it from playFrame on PortAudio's thread. The Record callback appends
 * captured bytes into fixed-size blocks, and Save turns those blocks back into 16-bit channel
 * arrays and writes them through the file access. Commands halt the streams that conflict with
 * them before touching these buffers. ReportEnd, called both by commands and by the finished
 * callback, delivers each play's end at most once by zeroing runningPlay.
 */
#include "platform/portaudio/PortAudioDevice.h"

#include "platform/portaudio/AlsaListing.h"
#include "platform/portaudio/SoundLibraryMessages.h"

#include <portaudio.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

const char* const NoFileOpen = "No file is open.";
const char* const NoMemory = "There is not enough memory for the sound.";

// A capture block holds at least this many bytes (whole frames).
constexpr size_t MinBlockBytes = 256 * 1024;

PaStream* AsStream(void* stream)
{
    return static_cast<PaStream*>(stream);
}

PaSampleFormat SampleFormat(int bytesPerSample)
{
    // Any width other than 1 is streamed as signed 16-bit.
    return bytesPerSample == 1 ? paUInt8 : paInt16;
}

// 8-bit samples are stored as the .wav writer stores them.
uint8_t ToByteSample(int16_t value)
{
    // Maps signed 16-bit onto unsigned 8-bit centred at 128: -32768 gives 0, 0 gives 128, and
    // 32767 gives 127 + 128 = 255.
    return static_cast<uint8_t>(value / 256 + 128);
}

int16_t FromByteSample(uint8_t value)
{
    // The inverse drops the low byte: 255 gives 127 * 256 = 32512, and 0 gives -32768.
    return static_cast<int16_t>((value - 128) * 256);
}

} // namespace

// The stream callbacks: members, so that they reach the device's fields.
struct PortAudioDevice::Callbacks {
    static int Play(const void*, void* output, unsigned long count, const PaStreamCallbackTimeInfo*,
                    PaStreamCallbackFlags, void* user)
    {
        auto* device = static_cast<PortAudioDevice*>(user);
        const size_t frameBytes = device->FrameBytes();
        const size_t position = device->playFrame.load(std::memory_order_relaxed);
        // n is the frames left in the file, capped at what PortAudio asked for; at the end of the
        // file it is 0.
        const size_t n = std::min<size_t>(count, device->frames - position);
        auto* out = static_cast<uint8_t*>(output);
        if (n > 0)
            std::memcpy(out, device->samples.data() + position * frameBytes, n * frameBytes);
        if (n < count)
            std::memset(out + n * frameBytes, device->bytesPerSample == 1 ? 0x80 : 0, (count - n) * frameBytes);
        device->playFrame.store(position + n, std::memory_order_relaxed);
        // paComplete lets PortAudio play out what was written, including the padded last buffer,
        // and then call PlayFinished.
        return position + n >= device->frames ? paComplete : paContinue;
    }

    static void PlayFinished(void* user)
    {
        auto* device = static_cast<PortAudioDevice*>(user);
        // A play that ran to its end; a pause or stop has set the mode already.
        AudioMode playing = AudioMode::Playing;
        // Only Playing becomes Stopped, so a pause that aborted the stream is not turned into
        // Stopped here.
        device->mode.compare_exchange_strong(playing, AudioMode::Stopped);
        device->ReportEnd();
    }

    static int Record(const void* input, void*, unsigned long count, const PaStreamCallbackTimeInfo*,
                      PaStreamCallbackFlags, void* user)
    {
        auto* device = static_cast<PortAudioDevice*>(user);
        const auto* in = static_cast<const uint8_t*>(input);
        // With no input buffer there is nothing to copy.
        if (!in)
            return paContinue;
        size_t bytes = count * device->FrameBytes();
        // Only this callback writes the count while the capture runs.
        size_t captured = device->capturedBytes.load(std::memory_order_relaxed);
        while (bytes > 0 && !device->captureFull.load(std::memory_order_relaxed)) {
            // Example with 4-byte frames: blockBytes is 262144, so at captured = 262144 used is 0
            // and the index 1 equals a list of one block, and a second block is added.
            const size_t used = captured % device->blockBytes;
            if (used == 0 && captured / device->blockBytes == device->blocks.size()) {
                // The blocks' list never grows past what was reserved: no
                // allocation here can throw, and a full list ends the capture.
                std::unique_ptr<uint8_t[]> block;
                if (device->blocks.size() < device->blocks.capacity())
                    block.reset(new (std::nothrow) uint8_t[device->blockBytes]);
                if (!block) {
                    device->captureFull.store(true, std::memory_order_relaxed);
                    break;
                }
                device->blocks.push_back(std::move(block));
            }
            // Copies only up to the end of the current block; the next pass starts a new block
            // with what remains of this buffer.
            const size_t take = std::min(bytes, device->blockBytes - used);
            std::memcpy(device->blocks.back().get() + used, in, take);
            captured += take;
            // Published after each chunk so that RecordedFrames, read on another thread, sees the
            // count grow during the capture.
            device->capturedBytes.store(captured, std::memory_order_relaxed);
            in += take;
            bytes -= take;
        }
        return paContinue;
    }
};

PortAudioDevice::PortAudioDevice(std::unique_ptr<SoundFileAccess> files) : files(std::move(files))
{
    Start();
}

void PortAudioDevice::Start()
{
    // The look for devices says nothing on the terminal: a device missing is
    // the program's to tell.
    QuietSoundLibraries();
    // A configuration PortAudio would abort on leaves the sound off instead.
    initialised = AlsaListingIsSafe() && Pa_Initialize() == paNoError;
    // Only a default output is needed to count as available; a missing input device is reported
    // when recording starts.
    available = initialised && Pa_GetDefaultOutputDevice() != paNoDevice;
}

bool PortAudioDevice::Rescan()
{
    // Restarting closes the open file and its streams, so it happens only while no output device
    // has been found.
    if (available)
        return true;
    // PortAudio lists the devices only when it starts.
    Close();
    // Pa_Terminate pairs only with a successful Pa_Initialize; Start sets initialised again.
    if (initialised)
        Pa_Terminate();
    Start();
    return available;
}

PortAudioDevice::~PortAudioDevice()
{
    // Close halts and closes the streams before PortAudio is terminated.
    Close();
    if (initialised)
        Pa_Terminate();
}

bool PortAudioDevice::Open(const std::string& name, std::string& error)
{
    // The previous file's streams are closed because they were opened for its channel count, rate
    // and sample width.
    Close();
    if (!initialised) {
        error = "The sound system could not be started.";
        return false;
    }
    std::string text;
    // When Read gives no samples, the message it left in text becomes the error.
    const std::unique_ptr<SoundSamples> sound = files->Read(name, text);
    if (!sound) {
        error = text;
        return false;
    }
    const SoundFileFormat format = sound->Format();
    channels = format.channels;
    sampleFreq = format.sampleFreq;
    bytesPerSample = format.bytesPerSample;
    const size_t count = static_cast<size_t>(sound->Frames());
    try {
        // For example, 1000 stereo 16-bit frames take 4000 bytes; a failed allocation empties the
        // buffer and returns NoMemory instead of throwing.
        samples.resize(count * FrameBytes());
    } catch (const std::bad_alloc&) {
        samples = {};
        error = NoMemory;
        return false;
    }
    // Mono files leave the second pointer null; the loop below reads only the first channels
    // entries.
    const int16_t* waves[2] = {sound->Channel(0), channels == 2 ? sound->Channel(1) : nullptr};
    uint8_t* out = samples.data();
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) {
            const int16_t value = waves[c][i];
            if (bytesPerSample == 1) {
                *out++ = ToByteSample(value);
            } else {
                // Copied in the machine's byte order, which paInt16 uses.
                std::memcpy(out, &value, 2);
                out += 2;
            }
        }
    frames = count;
    playFrame = 0;
    fileName = name;
    mode = AudioMode::Stopped;
    return true;
}

void PortAudioDevice::Close()
{
    // Both streams are stopped before the buffers they read and write are freed, and a play cut
    // off by the close is reported.
    Halt(output);
    Halt(input);
    ReportEnd();
    CloseStreams();
    mode = AudioMode::NotReady;
    samples = {};
    frames = 0;
    playFrame = 0;
    // Assigning an empty vector also releases the capacity reserved for recording.
    blocks = decltype(blocks)();
    capturedBytes = 0;
    fileName.clear();
}

bool PortAudioDevice::Play(uint64_t playId, std::string& error)
{
    if (mode == AudioMode::NotReady) {
        error = NoFileOpen;
        return false;
    }
    // Halting the input ends any recording; the output is halted so it can be started again, and
    // the play it carried is reported before the new id is set.
    Halt(input);
    Halt(output);
    ReportEnd();
    if (!output) {
        const PaDeviceIndex index = Pa_GetDefaultOutputDevice();
        if (index == paNoDevice) {
            error = "There is no output device.";
            return false;
        }
        // Opened once per file with that file's channels, rate and format; later plays reuse the
        // stream until Close.
        const PaStreamParameters parameters{index, channels, SampleFormat(bytesPerSample),
                                            Pa_GetDeviceInfo(index)->defaultHighOutputLatency, nullptr};
        PaStream* stream = nullptr;
        const PaError result = Pa_OpenStream(&stream, nullptr, &parameters, sampleFreq, paFramesPerBufferUnspecified,
                                             paPrimeOutputBuffersUsingStreamCallback, &Callbacks::Play, this);
        if (result != paNoError) {
            error = Pa_GetErrorText(result);
            return false;
        }
        Pa_SetStreamFinishedCallback(stream, &Callbacks::PlayFinished);
        output = stream;
    }
    // The id and mode are set before the stream starts, because the callback thread may finish and
    // report as soon as it does.
    runningPlay = playId;
    mode = AudioMode::Playing;
    const PaError result = Pa_StartStream(AsStream(output));
    if (result != paNoError) {
        // The id is cleared without a report, since the play never started.
        mode = AudioMode::Stopped;
        runningPlay = 0;
        error = Pa_GetErrorText(result);
        return false;
    }
    return true;
}

void PortAudioDevice::Pause()
{
    AudioMode expected = AudioMode::Playing;
    // The compare-exchange makes the change atomic against PlayFinished, which may set Stopped on
    // the callback thread at the same moment; only the side that wins acts.
    if (mode.compare_exchange_strong(expected, AudioMode::Paused)) {
        Halt(output);
        ReportEnd();
        return;
    }
    expected = AudioMode::Recording;
    // A paused recording keeps its blocks and count; starting again appends to them.
    if (mode.compare_exchange_strong(expected, AudioMode::Paused))
        Halt(input);
}

bool PortAudioDevice::StartRecording(std::string& error)
{
    if (mode == AudioMode::NotReady) {
        error = NoFileOpen;
        return false;
    }
    Halt(output);
    ReportEnd();
    if (!input) {
        const PaDeviceIndex index = Pa_GetDefaultInputDevice();
        if (index == paNoDevice) {
            error = "There is no input device.";
            return false;
        }
        const PaStreamParameters parameters{index, channels, SampleFormat(bytesPerSample),
                                            Pa_GetDeviceInfo(index)->defaultHighInputLatency, nullptr};
        PaStream* stream = nullptr;
        const PaError result = Pa_OpenStream(&stream, &parameters, nullptr, sampleFreq, paFramesPerBufferUnspecified,
                                             paNoFlag, &Callbacks::Record, this);
        if (result != paNoError) {
            error = Pa_GetErrorText(result);
            return false;
        }
        input = stream;
        // As much as a .wav file and a wave can hold, in whole frames.
        const size_t frameBytes = FrameBytes();
        // Rounds up to whole frames so that no frame straddles two blocks; with 1-, 2- or 4-byte
        // frames, 262144 is already whole and stays.
        blockBytes = (MinBlockBytes + frameBytes - 1) / frameBytes * frameBytes;
        // With 4-byte frames, 0xFFFFFFFF - 64 is the smaller bound, which gives 16383 blocks of
        // 262144 bytes below.
        const uint64_t maxBytes = std::min<uint64_t>(0xFFFFFFFFull - 64, uint64_t{INT32_MAX} * frameBytes);
        // The capacity reserved here is the ceiling the Record callback checks before it adds a
        // block.
        blocks.reserve(static_cast<size_t>(maxBytes / blockBytes));
    }
    // Set before the start so that a failure can put it back to Stopped.
    mode = AudioMode::Recording;
    const PaError result = Pa_StartStream(AsStream(input));
    if (result != paNoError) {
        mode = AudioMode::Stopped;
        error = Pa_GetErrorText(result);
        return false;
    }
    return true;
}

void PortAudioDevice::Stop()
{
    if (mode == AudioMode::NotReady)
        return;
    // The mode is set before halting, so PlayFinished, which runs as the output aborts, finds it
    // no longer Playing and leaves it as it is.
    mode = AudioMode::Stopped;
    Halt(output);
    Halt(input);
    ReportEnd();
}

bool PortAudioDevice::Save(std::string& error)
{
    if (mode == AudioMode::NotReady) {
        error = NoFileOpen;
        return false;
    }
    // Stopping first means the Record callback no longer writes the blocks read below.
    Stop();
    const size_t frameBytes = FrameBytes();
    // Only whole frames are counted; the cast stays in range because the reserved block count
    // keeps a capture at or below INT32_MAX frames.
    const auto count = static_cast<int32_t>(capturedBytes.load() / frameBytes);
    const std::unique_ptr<SoundSamples> sound = files->NewSamples({channels, sampleFreq, bytesPerSample}, count);
    if (!sound) {
        error.clear(); // the memory message has been shown
        return false;
    }
    int16_t* waves[2] = {sound->Channel(0), channels == 2 ? sound->Channel(1) : nullptr};
    for (int32_t i = 0; i < count; ++i) {
        const size_t offset = static_cast<size_t>(i) * frameBytes;
        // blockBytes is a multiple of the frame size, so each frame lies within a single block.
        const uint8_t* frame = blocks[offset / blockBytes].get() + offset % blockBytes;
        for (int c = 0; c < channels; ++c) {
            int16_t value;
            if (bytesPerSample == 1) {
                // 8-bit samples go back through FromByteSample; 16-bit ones are copied in the
                // machine's byte order, as they were captured.
                value = FromByteSample(frame[c]);
            } else {
                std::memcpy(&value, frame + 2 * c, 2);
            }
            waves[c][i] = value;
        }
    }
    if (!files->Write(fileName, *sound)) {
        error.clear(); // the writer has shown its message
        return false;
    }
    return true;
}

void PortAudioDevice::Halt(void* stream)
{
    // Aborting drops what is still buffered: a pause or stop is heard at once.
    if (stream && Pa_IsStreamStopped(AsStream(stream)) == 0)
        Pa_AbortStream(AsStream(stream));
}

void PortAudioDevice::CloseStreams()
{
    // Both are nulled so that the next Play or StartRecording opens fresh streams for the current
    // file's format.
    for (void** stream : {&output, &input})
        if (*stream) {
            Pa_CloseStream(AsStream(*stream));
            *stream = nullptr;
        }
}

void PortAudioDevice::ReportEnd()
{
    // The exchange keeps the report single even when a command and PlayFinished on the callback
    // thread call this at the same time.
    const uint64_t id = runningPlay.exchange(0);
    if (id != 0 && endHandler)
        endHandler(id);
}
