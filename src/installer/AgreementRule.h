#pragma once

#include <QString>

#include <functional>

// The agreement page asks for five seconds of reading before "下一步" counts, whatever
// option is chosen; then only "agree" lets the installation go on.
class AgreementRule {
public:
    enum class Answer { TooSoon, NotAgreed, Go };
    static constexpr qint64 readingMs = 5000;

    // `now` gives milliseconds; the page shows at the time of construction.
    explicit AgreementRule(std::function<qint64()> now);

    void setAgreed(bool agreed) { m_agreed = agreed; }
    bool agreed() const { return m_agreed; }
    Answer next() const;

private:
    std::function<qint64()> m_now;
    qint64 m_shownAt;
    bool m_agreed = false;
};
