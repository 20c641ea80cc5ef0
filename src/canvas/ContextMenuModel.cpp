#include "canvas/ContextMenuModel.h"

#include "canvas/PenCanvas.h"
#include "data/Script.h"

#include <array>

void takeCanvasState(ContextMenuInputs &inputs, const PenCanvas &canvas)
{
    inputs.canvasShown = canvas.shown();
    inputs.canvasWhite = canvas.canvasWhite();
    inputs.erasing = canvas.erasing();
    inputs.penColour = canvas.penColour();
    inputs.penWidthIndex = canvas.penWidthIndex();
}

const ContextMenuItem *ContextMenuModel::item(QStringView name) const
{
    for (const ContextMenuItem &entry : items)
        if (!entry.separator && entry.name == name)
            return &entry;
    return nullptr;
}

ContextMenuModel PrepareContextMenu(const ContextMenuInputs &in, const Script &script)
{
    ContextMenuModel model;
    QString parent;
    auto add = [&](const QString &name, const char *caption, bool enabled = true) -> ContextMenuItem & {
        ContextMenuItem entry;
        entry.name = name;
        entry.parent = parent;
        entry.caption = script.ui(QString::fromUtf8(caption));
        entry.enabled = enabled;
        model.items.push_back(entry);
        return model.items.back();
    };
    auto submenu = [&](const QString &name, const char *caption, bool enabled = true) {
        parent.clear();
        add(name, caption, enabled).submenu = true;
        parent = name;
    };
    auto check = [](ContextMenuItem &entry, bool checked) {
        entry.checkable = true;
        entry.checked = checked;
    };
    auto separator = [&] {
        parent.clear();
        ContextMenuItem entry;
        entry.separator = true;
        model.items.push_back(entry);
    };

    add(QStringLiteral("stop"), "停止播放_End").visible = in.stopEnabled;

    submenu(QStringLiteral("Mplayspend"), "播放速度", !in.silentEdition);
    const std::array<const char *, 9> rates { "0.60X", "0.70X", "0.80X", "0.90X", "正常", "1.12X", "1.30X", "1.50X",
        "1.80X" };
    for (int i = 0; i < int(rates.size()); ++i)
        check(add(QStringLiteral("Mspend%1").arg(i), rates[i]), i == in.speedIndex);

    // Copying reads the laid-out passage, which the canvas covers.
    const bool copyable = in.passageShown && !in.canvasShown;
    submenu(QStringLiteral("Mcopyabc"), "复制");
    add(QStringLiteral("copyjw"), "复制经文_Ctrl+C", copyable);
    add(QStringLiteral("copyzj"), "复制章节_Alt+C", copyable);
    add(QStringLiteral("copyjwj"), "复制经文(分节)", copyable);
    add(QStringLiteral("copyjwjh"), "复制经文(分节分行)", copyable);

    separator();
    add(QStringLiteral("f5esc"), f5escCaption(in.windowMode));
    add(QStringLiteral("Mclear"), in.passageShown ? "不显示经文" : "显示当前经文",
        in.passageShown || in.currentGroupHasFirstVerse);
    check(add(QStringLiteral("Mf9"), "扩展桌面_F9"), in.secondScreenOn);

    separator();
    add(QStringLiteral("Pen"), in.canvasShown ? "关闭画布_Ctrl+P" : "打开画布_Ctrl+P");
    submenu(QStringLiteral("Pencolor"), "画笔颜色", in.canvasShown);
    for (const penpalette::ColourEntry &colour : penpalette::colours)
        check(add(QString(colour.item), colour.caption), colour.colour == in.penColour);
    submenu(QStringLiteral("PenSize"), "画笔粗细", in.canvasShown);
    for (int i = 0; i < int(penpalette::widths.size()); ++i)
        check(add(QStringLiteral("P%1").arg(i + 1), QByteArray::number(penpalette::widths[i]).constData()),
            i == in.penWidthIndex);
    parent.clear();
    // The caption names what the item does next.
    add(QStringLiteral("Pbk"), in.canvasWhite ? "黑色画布_Ctrl+B" : "白色画布_Ctrl+B", in.canvasShown);
    add(QStringLiteral("Peraser"), in.erasing ? "画笔_P" : "橡皮擦_E", in.canvasShown);
    add(QStringLiteral("Pclear"), "清除画布_Ctrl+E", in.canvasShown);
    return model;
}
