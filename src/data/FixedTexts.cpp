/*
 * Fills the shared words with their simplified forms, then converts them in place if the run uses
 * the traditional script. Since each call begins again from the simplified literals, a second call
 * never converts words that were already converted.
 */
#include "data/FixedTexts.h"

#include "data/Script.h"

void ApplyTraditionalTexts(FixedTexts &t, const Script &script)
{
    t.blackCanvas = QStringLiteral("黑色画布");
    t.whiteCanvas = QStringLiteral("白色画布");
    t.eraser = QStringLiteral("橡皮擦");
    t.pen = QStringLiteral("画笔");
    t.closeCanvas = QStringLiteral("关闭画布");
    t.openCanvas = QStringLiteral("打开画布");
    // The order is that of the category list: index 0 belongs to kindsn 1, index 7 to kindsn 8.
    t.categoryNames = { QStringLiteral("摩西五经"), QStringLiteral("旧约历史"), QStringLiteral("诗歌智慧"),
        QStringLiteral("大先知书"), QStringLiteral("小先知书"), QStringLiteral("福音使徒"), QStringLiteral("保罗书信"),
        QStringLiteral("普通书信") };
    t.all = QStringLiteral("全部");
    t.newTestament = QStringLiteral("新约");
    t.oldTestament = QStringLiteral("旧约");
    t.automatic = QStringLiteral("自动");
    t.readBible = QStringLiteral("朗读圣经");
    t.stopReading = QStringLiteral("停止朗读");
    t.psalmUnit = QStringLiteral("篇");
    t.chapterUnit = QStringLiteral("章");
    t.verseUnit = QStringLiteral("节");
    t.month = QStringLiteral("月");
    t.day = QStringLiteral("日");
    t.hour = QStringLiteral("点");
    t.minute = QStringLiteral("分");
    t.fromNumber = QStringLiteral("从第");
    t.placesOfText = QStringLiteral("处经文");
    t.begin = QStringLiteral("开始");
    t.timesPerSecond = QStringLiteral("次/秒");
    t.normalWindow = QStringLiteral("正常窗口");
    t.fullScreen = QStringLiteral("全屏显示");
    t.backgroundFolder = QStringLiteral("背景图");

    if (!script.traditional())
        return;
    // The loop goes over pointers so that the members themselves are rewritten. A word added to
    // the struct must be listed here too, or it stays simplified in a traditional run.
    // backgroundFolder is left out because it has to match the name on disk.
    for (QString *word : { &t.blackCanvas, &t.whiteCanvas, &t.eraser, &t.pen, &t.closeCanvas, &t.openCanvas, &t.all,
             &t.newTestament, &t.oldTestament, &t.automatic, &t.readBible, &t.stopReading, &t.psalmUnit, &t.chapterUnit,
             &t.verseUnit, &t.month, &t.day, &t.hour, &t.minute, &t.fromNumber, &t.placesOfText, &t.begin,
             &t.timesPerSecond, &t.normalWindow, &t.fullScreen })
        *word = script.JToF(*word);
    for (QString &name : t.categoryNames)
        name = script.JToF(name);
}
