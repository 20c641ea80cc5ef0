/*
 * Compares the current time with the time taken at construction; until the waiting time is over,
 * the agreement is not even looked at.
 */
#include "installer/AgreementRule.h"

AgreementRule::AgreementRule(std::function<qint64()> now)
    : m_now(std::move(now))
    , m_shownAt(m_now())
{
}

AgreementRule::Answer AgreementRule::next() const
{
    if (m_now() - m_shownAt < readingMs)
        return Answer::TooSoon;
    return m_agreed ? Answer::Go : Answer::NotAgreed;
}
