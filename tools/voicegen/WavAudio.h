#pragma once

#include <QString>

#include <vector>

// 16-bit mono PCM, as the speech synthesiser writes it and the MP3 encoder reads it.
class WavAudio {
public:
    WavAudio() = default;
    WavAudio(int sampleRate, std::vector<short> samples);

    // Returns an empty string on success, else why the file cannot be used.
    QString read(const QString &path);
    QString write(const QString &path) const;

    int sampleRate() const { return m_sampleRate; }
    const std::vector<short> &samples() const { return m_samples; }
    double duration() const { return m_sampleRate > 0 ? double(m_samples.size()) / m_sampleRate : 0.0; }

    // Without the leading and trailing quiet (below threshold), keeping margin samples of
    // it on each side; all quiet gives no samples.
    WavAudio trimmed(int threshold, int margin) const;

private:
    int m_sampleRate = 0;
    std::vector<short> m_samples;
};
