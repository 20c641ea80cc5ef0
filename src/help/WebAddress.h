#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Addresses that come from outside (the version file, sorvel.ini) are opened only when
// they are plain web addresses: http or https with a host. Anything else (file:,
// javascript:, data:, a custom handler, a bare path) is refused and logged.
namespace webaddress {

bool isWebAddress(const QUrl &url);
bool isWebAddress(const QString &address);

// Hands a web address to the system's browser; false (and a log line) for anything else.
using Opener = std::function<bool(const QUrl &)>;
bool open(const QString &address, const Opener &opener = {});

} // namespace webaddress
