#pragma once

#include <QString>

// The maker's support web site, shown on the about page and the web panel and opened
// from both.
namespace supportsite {

inline QString address()
{
    return QStringLiteral("https://sorvel.example.org/");
}

} // namespace supportsite
