#pragma once

#include <QString>

#include <optional>

// The version file on the support sites: "#VER#", the newest version in positions 6-15
// (padded with spaces) and the download address from position 16 on.
namespace versionfile {

// An answer is taken from a site only when it is 8..100 characters long; otherwise the
// next site is asked.
constexpr int shortestAnswer = 8;
constexpr int longestAnswer = 100;
bool usableLength(const QString &answer);

struct Offer {
    QString versionText; // positions 6-15, trimmed, as the question shows it
    QString address; // position 16 to the end, trimmed
};

// The offer of an answer longer than 17 characters that starts with the marker and
// names a version greater than `programVersion` (compared in single precision); none
// for anything else, including a number that is not finite.
std::optional<Offer> parse(const QString &answer, float programVersion);

} // namespace versionfile
