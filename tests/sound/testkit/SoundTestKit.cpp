// Tones, encoders, OpenAL Soft set-up, wave-file reading and log capture for the tests.

#include "SoundTestKit.h"

#include "KQRN.h"
#include "Mp3Writer.h"
#include "OggWriter.h"
#include "TestSupport.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace soundtest {

// The phase starts at zero, so a whole number of periods repeats without a step: 441 Hz at 44100
// has a period of 100 frames. The amplitude must stay within 0 to 1, or the samples no longer fit
// 16 bits; 0.5 peaks at 16384.
std::vector<int16_t> sineTone(double fFrequency, int nRate, int nFrames, double fAmplitude) {
    std::vector<int16_t> samples(static_cast<size_t>(nFrames));
    for (int i = 0; i < nFrames; i++)
        samples[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(32767.0 * fAmplitude * std::sin(2.0 * M_PI * fFrequency * i / nRate)));
    return samples;
}

namespace {

// Appends the low nBytes of the value, least significant first: 22050 (0x5622) in 4 bytes gives 22
// 56 00 00. nBytes may be at most 4, the width of the value.
void putLe(std::vector<uint8_t> &out, uint32_t nValue, int nBytes) {
    for (int i = 0; i < nBytes; i++)
        out.push_back(static_cast<uint8_t>(nValue >> (8 * i)));
}

} // namespace

// Exactly four characters of the id are read, so a shorter name such as "fmt" needs its trailing
// space.
std::vector<uint8_t> wavChunk(const char *lpszId, const std::vector<uint8_t> &body, int64_t nLengthOverride) {
    std::vector<uint8_t> out(lpszId, lpszId + 4);
    // The override changes only the length field; body and padding stay as they are. Being 64 bits
    // wide, it can carry 0xFFFFFFFF and still keep negative values for "no override".
    putLe(out, nLengthOverride >= 0 ? static_cast<uint32_t>(nLengthOverride) : static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    // The pad byte is not counted in the length: a 3-byte body declares 3 and occupies 4.
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

// Nothing is validated here, so that tests can build formats a reader must refuse, such as six
// channels or a rate of zero.
std::vector<uint8_t> wavFormatChunk(int nChannels, int nRate, int nBits, int nTag) {
    std::vector<uint8_t> body;
    putLe(body, static_cast<uint32_t>(nTag), 2);
    putLe(body, static_cast<uint32_t>(nChannels), 2);
    putLe(body, static_cast<uint32_t>(nRate), 4);
    // Bytes per second, then bytes per frame, both derived: 22050 Hz stereo at 16 bits gives 88200
    // and 4.
    putLe(body, static_cast<uint32_t>(nRate * nChannels * nBits / 8), 4);
    putLe(body, static_cast<uint32_t>(nChannels * nBits / 8), 2);
    putLe(body, static_cast<uint32_t>(nBits), 2);
    return wavChunk("fmt ", body);
}

std::vector<uint8_t> riffImage(std::initializer_list<std::vector<uint8_t>> chunks) {
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const std::vector<uint8_t> &part : chunks)
        body.insert(body.end(), part.begin(), part.end());
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    // The size counts "WAVE" and the chunks but not the 8 bytes before them. A format chunk (24)
    // and 8 data bytes (16) give 4 + 24 + 16 = 44 in an image of 52 bytes.
    putLe(out, static_cast<uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<uint8_t> toneWav(double fFrequency, int nRate, int nFrames) {
    std::vector<int16_t> tone = sineTone(fFrequency, nRate, nFrames);
    std::vector<uint8_t> data(tone.size() * 2);
    // Samples are copied in the host's byte order, which matches WAV only on a little-endian
    // machine.
    memcpy(data.data(), tone.data(), data.size());
    return riffImage({wavFormatChunk(1, nRate, 16), wavChunk("data", data)});
}

std::vector<uint8_t> mp3Tone(double fFrequency, int nFrames) {
    std::vector<int16_t> tone = sineTone(fFrequency, kRate, nFrames);
    datagen::StereoLoop loop(tone.size());
    // Dividing by 32768 brings the samples into -1 to 1; both channels get the same signal.
    for (size_t i = 0; i < tone.size(); i++)
        loop.left[i] = loop.right[i] = static_cast<float>(tone[i]) / 32768.0f;
    return datagen::encodeMp3(loop, 128);
}

std::vector<uint8_t> oggTone(double fFrequency, int nFrames) {
    std::vector<int16_t> tone = sineTone(fFrequency, kRate, nFrames);
    datagen::Samples mono(tone.size());
    for (size_t i = 0; i < tone.size(); i++)
        mono[i] = static_cast<float>(tone[i]) / 32768.0f;
    return datagen::encodeOggVorbis(mono, 1234);
}

std::vector<uint8_t> id3Tag(std::initializer_list<std::pair<const char *, std::string>> frames, bool bUtf8) {
    // Sizes are big-endian; the tag's own size, and in version 2.4 each frame's, takes 7 bits a byte.
    auto putSize = [](std::vector<uint8_t> &out, uint32_t nSize, bool bSynchsafe) {
        // The highest part goes first. A size of 200 is written as 00 00 01 48 with 7 bits a byte,
        // and as 00 00 00 C8 with 8.
        for (int nShift : {3, 2, 1, 0})
            out.push_back(static_cast<uint8_t>(bSynchsafe ? (nSize >> (7 * nShift)) & 0x7F : nSize >> (8 * nShift)));
    };
    // ID3v2 text encodings: 3 is UTF-8, which exists only from version 2.4, and 0 is ISO-8859-1.
    const uint8_t nEncoding = bUtf8 ? 3 : 0;
    std::vector<uint8_t> body;
    for (const auto &[lpszId, szText] : frames) {
        body.insert(body.end(), lpszId, lpszId + 4);
        // The extra byte is the encoding mark before the text; the frame's own 10-byte header is
        // not counted.
        putSize(body, static_cast<uint32_t>(szText.size() + 1), bUtf8);
        body.insert(body.end(), {0, 0, nEncoding});
        body.insert(body.end(), szText.begin(), szText.end());
    }
    std::vector<uint8_t> tag = {'I', 'D', '3', static_cast<uint8_t>(bUtf8 ? 4 : 3), 0, 0};
    // The tag size uses 7 bits a byte in both versions and leaves out the 10-byte tag header.
    putSize(tag, static_cast<uint32_t>(body.size()), true);
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

namespace {

// Kept at file scope because an atexit handler takes no arguments.
char g_szConfPath[64];

void removeConf() {
    unlink(g_szConfPath);
}

} // namespace

// OpenAL Soft reads these variables when it initialises, so this must run before the first OpenAL
// call; the test programs call it from namespace-scope initialisers.
void useOpenAlDriver(const char *lpszDriver, const std::string &waveFile) {
    // Set first, so the driver choice stands even if the configuration file cannot be made.
    setenv("ALSOFT_DRIVERS", lpszDriver, 1);
    char szConf[] = "/tmp/orv-alsoft-XXXXXX";
    int nFd = mkstemp(szConf);
    if (nFd < 0)
        return;
    snprintf(g_szConfPath, sizeof(g_szConfPath), "%s", szConf);
    atexit(removeConf);
    std::string conf = "[general]\nchannels = stereo\nsample-type = int16\nfrequency = " + std::to_string(kRate) +
                       "\n[wave]\nfile = " + waveFile + "\n";
    ssize_t nWritten = write(nFd, conf.data(), conf.size());
    close(nFd);
    // Only a completely written file is announced, so OpenAL never reads half a configuration.
    if (nWritten == static_cast<ssize_t>(conf.size()))
        setenv("ALSOFT_CONF", szConf, 1);
}

double deviceSeconds() {
    ALCcontext *lpContext = alcGetCurrentContext();
    ALCdevice *lpDevice = lpContext ? alcGetContextsDevice(lpContext) : nullptr;
    // Without a context or the clock extension there is no time to tell, and the entry point below
    // must not be called.
    if (!lpDevice || !alcIsExtensionPresent(lpDevice, "ALC_SOFT_device_clock"))
        return -1.0;
    auto lpGetInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(lpDevice, "alcGetInteger64vSOFT"));
    ALCint64SOFT nNanoseconds = 0;
    lpGetInteger64(lpDevice, ALC_DEVICE_CLOCK_SOFT, 1, &nNanoseconds);
    return static_cast<double>(nNanoseconds) / 1e9;
}

bool waitForDevice(double fSeconds) {
    // fSeconds is a point on the device's clock, not a duration, so callers add their wait to
    // deviceSeconds(). The limit counts polls of at least 1 ms each.
    for (int i = 0; i < 20000 && deviceSeconds() < fSeconds; i++) {
        if (deviceSeconds() < 0.0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return deviceSeconds() >= fSeconds;
}

std::vector<int16_t> readWaveChannel(const std::string &path, int *lpRate) {
    std::vector<uint8_t> file = orvtest::readFile(path);
    std::vector<int16_t> samples;
    if (file.size() < 12 || memcmp(file.data(), "RIFF", 4) != 0)
        return samples;
    size_t nPos = 12;
    int nChannels = 0;
    int nBits = 0;
    while (nPos + 8 <= file.size()) {
        uint32_t nLength = 0;
        memcpy(&nLength, file.data() + nPos + 4, 4);
        const uint8_t *lpBody = file.data() + nPos + 8;
        // The loop condition guarantees that the 8-byte header fits, so this subtraction cannot
        // wrap.
        size_t nAvailable = std::min<size_t>(nLength, file.size() - nPos - 8);
        if (memcmp(file.data() + nPos, "fmt ", 4) == 0 && nAvailable >= 16) {
            // Offsets in the format body: channels at 2, rate at 4, bits at 14. The data branch
            // needs these values, so the format chunk has to come first.
            nChannels = lpBody[2] | (lpBody[3] << 8);
            if (lpRate)
                *lpRate = static_cast<int>(lpBody[4] | (lpBody[5] << 8) | (lpBody[6] << 16));
            nBits = lpBody[14] | (lpBody[15] << 8);
        } else if (memcmp(file.data() + nPos, "data", 4) == 0 && nChannels > 0 && nBits == 16) {
            // The device is closed with the file still being written: trust the bytes present.
            nAvailable = file.size() - nPos - 8;
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
            size_t nFrames = nAvailable / (2u * nChannels);
            for (size_t i = 0; i < nFrames; i++) {
                int16_t nSample = 0;
                memcpy(&nSample, lpBody + i * 2u * nChannels, 2);
                samples.push_back(nSample);
            }
            break;
        }
        // Steps over the header, the body and the pad byte of an odd length: a length of 3 moves
        // on by 12.
        nPos += 8 + nLength + (nLength & 1u);
    }
    return samples;
}

double rms(const std::vector<int16_t> &samples, size_t nStart, size_t nCount) {
    size_t nEnd = std::min(samples.size(), nStart + nCount);
    if (nStart >= nEnd)
        return 0.0;
    double fSum = 0.0;
    // Summed as double, since squares of loud samples soon exceed an int: eight of 16384 squared
    // already make 2^31.
    for (size_t i = nStart; i < nEnd; i++)
        fSum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(fSum / static_cast<double>(nEnd - nStart));
}

double toneShare(const std::vector<int16_t> &samples, size_t nStart, size_t nCount, double fFrequency, int nRate) {
    size_t nEnd = std::min(samples.size(), nStart + nCount);
    if (nStart >= nEnd)
        return 0.0;
    // Goertzel filter at the frequency, against the range's total energy.
    double fCoeff = 2.0 * std::cos(2.0 * M_PI * fFrequency / nRate);
    double fPrev = 0.0, fPrev2 = 0.0, fTotal = 0.0;
    for (size_t i = nStart; i < nEnd; i++) {
        double fValue = samples[i];
        // Each state needs only the two before it, so one pass measures a single frequency without
        // a full transform.
        double fState = fValue + fCoeff * fPrev - fPrev2;
        fPrev2 = fPrev;
        fPrev = fState;
        fTotal += fValue * fValue;
    }
    double fPower = fPrev2 * fPrev2 + fPrev * fPrev - fCoeff * fPrev * fPrev2;
    double nN = static_cast<double>(nEnd - nStart);
    // A pure sine of amplitude A over N samples has fPower near (A * N / 2)^2 and fTotal near A^2
    // * N / 2, so the ratio is about 1. A silent range gives 0 instead of dividing by zero.
    return fTotal > 0.0 ? (2.0 * fPower / nN) / fTotal : 0.0;
}

LogCapture::LogCapture() {
    char szPath[] = "/tmp/orv-log-XXXXXX";
    int nFd = mkstemp(szPath);
    // Only the unique name is needed, because the log opens the file by its path.
    if (nFd >= 0)
        close(nFd);
    _szPath = szPath;
    KQRN::enableLog(_szPath.c_str(), "test", "0", false);
    // Lines logged while no file was open come first; they belong to earlier work.
    std::ifstream file(_szPath);
    std::string line;
    while (std::getline(file, line))
        _nSkippedLines++;
}

LogCapture::~LogCapture() {
    // Logging stops before the file is removed, and stays off after the capture ends.
    KQRN::disableLog();
    unlink(_szPath.c_str());
}

// Reads the file afresh on each call, so it can be asked repeatedly while logging goes on. A line
// that holds the text twice counts once.
int LogCapture::count(const std::string &text) const {
    std::ifstream file(_szPath);
    std::string line;
    int nCount = 0;
    for (int nLine = 0; std::getline(file, line); nLine++) {
        if (nLine >= _nSkippedLines && line.find(text) != std::string::npos)
            nCount++;
    }
    return nCount;
}

} // namespace soundtest
