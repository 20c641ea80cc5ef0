/*
 * Holds the on-screen keyboard as a table of rows and turns it into a flat list of key caps.
 * build() combines each row's top with a key's left edge and size, and adds the text from
 * legendOf(). keys() runs it once and shares the result, which find() searches. The order of the
 * table is also the order in which callers walk the keys.
 */
#include "keyboard/KeyLayout.h"

#include <array>

namespace keylayout {

namespace {

// Larger than the usual 360 twip step between neighbours, so adjacent keys overlap by 15 twips.
constexpr double keySize = 375;

// One line of keys sharing a top edge, all measured in twips. Trailing numbers left out of an
// entry become 0, which build() replaces with keySize.
struct Row {
    double top;
    // code, left, width (0: a square key), height (0: a square key)
    std::vector<std::array<int, 4>> keys;
};

QString legendOf(int code)
{
    // These codes equal the character codes, so 65 gives "A" directly.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return QString(QChar(code));
    // 112 gives "F1" and 123 gives "F12".
    if (code >= 112 && code <= 123)
        return QStringLiteral("F%1").arg(code - 111);
    switch (code) {
    case 8:
        return QStringLiteral("←");
    case 9:
        return QStringLiteral("Tab");
    case 13:
        return QStringLiteral("Enter");
    // Left and right modifiers have separate codes but share one legend, here and in the two cases
    // below.
    case 16:
    case 160:
        return QStringLiteral("Shift");
    case 17:
    case 170:
        return QStringLiteral("Ctrl");
    case 18:
    case 180:
        return QStringLiteral("Alt");
    case 19:
        return QStringLiteral("Pau");
    case 20:
        return QStringLiteral("Caps");
    case 27:
        return QStringLiteral("Esc");
    // Deliberately blank, like the result for an unknown code.
    case 32:
        return QString();
    case 33:
        return QStringLiteral("PgU");
    case 34:
        return QStringLiteral("PgD");
    case 35:
        return QStringLiteral("End");
    case 36:
        return QStringLiteral("Hm");
    case 37:
        return QStringLiteral("◀");
    case 38:
        return QStringLiteral("▲");
    case 39:
        return QStringLiteral("▶");
    case 40:
        return QStringLiteral("▼");
    case 45:
        return QStringLiteral("Ins");
    case 46:
        return QStringLiteral("Del");
    case 186:
        return QStringLiteral(";");
    case 187:
        return QStringLiteral("=");
    case 188:
        return QStringLiteral(",");
    case 189:
        return QStringLiteral("-");
    case 190:
        return QStringLiteral(".");
    case 191:
        return QStringLiteral("/");
    case 192:
        return QStringLiteral("`");
    case 219:
        return QStringLiteral("[");
    case 220:
        return QStringLiteral("\\");
    case 221:
        return QStringLiteral("]");
    case 222:
        return QStringLiteral("'");
    case 201:
        return QStringLiteral("Prt");
    case 202:
        return QStringLiteral("Scr");
    case 203:
        return QStringLiteral("Num");
    case 301:
        return QStringLiteral("Vol-");
    case 302:
        return QStringLiteral("Vol+");
    case 303:
    case 304:
        return QStringLiteral("Win");
    case 305:
        return QStringLiteral("Menu");
    default:
        return QString();
    }
}

std::vector<KeyCap> build()
{
    // Codes must stay unique, since find() stops at the first match. Enter (13) is 735 high: from
    // top 840 it reaches 1575, the bottom of the next row. It also starts at 4560, inside the key
    // before it, which ends at 4815, so with a painter that follows the list its picture is drawn
    // after that key's.
    const std::vector<Row> rows = {
        { 0,
            { { 27, 0 }, { 112, 600 }, { 113, 960 }, { 114, 1320 }, { 115, 1680 }, { 116, 2280 }, { 117, 2640 },
                { 118, 3000 }, { 119, 3360 }, { 120, 3960 }, { 121, 4320 }, { 122, 4680 }, { 123, 5040 }, { 201, 5520 },
                { 202, 5880 }, { 203, 6240 } } },
        { 480,
            { { 192, 0 }, { 49, 360 }, { 50, 720 }, { 51, 1080 }, { 52, 1440 }, { 53, 1800 }, { 54, 2160 },
                { 55, 2520 }, { 56, 2880 }, { 57, 3240 }, { 48, 3600 }, { 189, 3960 }, { 187, 4320 }, { 220, 4680 },
                { 8, 5040 }, { 19, 5520 }, { 301, 5880 }, { 302, 6240 } } },
        { 840,
            { { 9, 0, 495 }, { 81, 480 }, { 87, 840 }, { 69, 1200 }, { 82, 1560 }, { 84, 1920 }, { 89, 2280 },
                { 85, 2640 }, { 73, 3000 }, { 79, 3360 }, { 80, 3720 }, { 219, 4080 }, { 221, 4440 },
                { 13, 4560, 855, 735 }, { 45, 5520 }, { 35, 5880 }, { 33, 6240 } } },
        { 1200,
            { { 20, 0, 615 }, { 65, 600 }, { 83, 960 }, { 68, 1320 }, { 70, 1680 }, { 71, 2040 }, { 72, 2400 },
                { 74, 2760 }, { 75, 3120 }, { 76, 3480 }, { 186, 3840 }, { 222, 4200 }, { 46, 5520 }, { 36, 5880 },
                { 34, 6240 } } },
        { 1560,
            { { 16, 0, 735 }, { 90, 720 }, { 88, 1080 }, { 67, 1440 }, { 86, 1800 }, { 66, 2160 }, { 78, 2520 },
                { 77, 2880 }, { 188, 3240 }, { 190, 3600 }, { 191, 3960 }, { 160, 4320, 1095 }, { 38, 5880 } } },
        { 1920,
            { { 17, 0, 495 }, { 303, 480 }, { 18, 840 }, { 32, 1200, 2295 }, { 180, 3480, 495 }, { 304, 3960 },
                { 305, 4320, 495 }, { 170, 4800, 615 }, { 37, 5520 }, { 40, 5880 }, { 39, 6240 } } },
    };
    std::vector<KeyCap> keys;
    for (const Row &row : rows) {
        // A zero width or height means keySize: { 9, 0, 495 } in the row at 840 becomes a
        // rectangle at (0, 840), 495 wide and 375 high.
        for (const auto &[code, left, w, h] : row.keys)
            keys.push_back({ code, QRectF(left, row.top, w ? w : keySize, h ? h : keySize), legendOf(code) });
    }
    return keys;
}

} // namespace

const std::vector<KeyCap> &keys()
{
    // Built on the first call and never changed afterwards, so the pointers handed out by find()
    // stay valid while the program runs.
    static const std::vector<KeyCap> all = build();
    return all;
}

const KeyCap *find(int code)
{
    // A linear scan is enough for a list of 90 keys. Keypad digits, for example, are not in it and
    // yield null.
    for (const KeyCap &key : keys()) {
        if (key.code == code)
            return &key;
    }
    return nullptr;
}

} // namespace keylayout
