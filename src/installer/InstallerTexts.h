/*
 * Holds the wizard's wording as inline constants, grouped by the page that shows them. The pages
 * and the window read them directly, and a text with %1 needs arg() before it is shown. Some texts
 * also serve as refusal reasons, where an empty string means that nothing is wrong, so those must
 * keep some content. The constants are built during static initialisation, so code that runs
 * before main() should not depend on them.
 */
#pragma once

#include <QString>
#include <QStringList>

// The installer's own words, in one place.
namespace installertexts {

inline const QString wizardCaption = QStringLiteral("圣经安装程序");
inline const QString explainCaption = QStringLiteral("主程序安装");
inline const QString back = QStringLiteral("上一步");
inline const QString next = QStringLiteral("下一步");
inline const QString cancel = QStringLiteral("取消");
// Replaces the text of the Next button once the installation is done; it is not a separate button.
inline const QString finish = QStringLiteral("完成");
inline const QString warningTitle = QStringLiteral("警告！");
inline const QString noticeTitle = QStringLiteral("提示：");
inline const QString interruptedTitle = QStringLiteral("安装中断：");

inline const QString cancelQuestion = QStringLiteral("程序还没有安装成功，真的要退出吗？");
// The leading space belongs to the text, so it can follow another text directly.
inline const QString installerSuffix = QStringLiteral(" 安装程序");

// Welcome page.
inline const QString welcomeTitle = QStringLiteral("欢迎安装");
inline const QString welcomeInstruction = QStringLiteral("本向导将把 Sorvel 安装到你的电脑上。");
// Neighbouring literals inside one QStringLiteral are joined, so the first two lines form a single
// entry and the list has four.
inline const QStringList welcomeAdvice {
    QStringLiteral("本软件支持 Debian 12 等 Linux 系统。普通用户安装到自己的主目录；如要为所有用户安装，"
                   "请以 root 身份运行 Pelinst。"),
    QStringLiteral("如果你已经在运行《Sorvel》程序，必须先关闭程序，然后再继续安装程序。"),
    QStringLiteral("确定没有其它程序运行，请单击【下一步】继续。"),
    QStringLiteral("安装或使用中遇到问题，请访问 Sorvel 的技术支持网站获得帮助。"),
};

// Agreement page.
inline const QString promiseTitle = QStringLiteral("许可协议");
inline const QString promiseInstruction = QStringLiteral("请仔细阅读下面的许可协议。");
inline const QString agree = QStringLiteral("我同意该许可协议的条款");
inline const QString disagree = QStringLiteral("我不同意该许可协议的条款");
inline const QString readFirst = QStringLiteral("请先用几秒钟仔细阅读许可协议，然后再继续！");
inline const QString mustAgree = QStringLiteral("只有同意许可协议的条款，才能安装本软件。");
// PromisePage joins the entries with blank lines. The numbers are part of the wording, so adding
// or removing an entry means renumbering those after it.
inline const QStringList agreement {
    QStringLiteral("一、本软件供教会、团契和个人在聚会、查经和灵修中免费使用。"),
    QStringLiteral("二、软件中的经文为和合本圣经，仅供显示和阅读；请勿将经文或录音用于任何商业用途。"),
    QStringLiteral("三、你可以把本软件的完整安装文件复制给他人，但不得修改、出售或附加收费。"),
    QStringLiteral("四、本软件按现状提供，作者不对因使用本软件造成的任何损失负责。"),
    QStringLiteral("五、安装或使用本软件，即表示你同意以上各项条款。"),
    QStringLiteral("六、欢迎登记你的姓名和教会名称：登记只用于了解本软件的使用情况，不会交给任何他人，"
                   "也不会用于其它用途。"),
};

// User page.
inline const QString userTitle = QStringLiteral("用户信息");
inline const QString userInstruction = QStringLiteral("请输入你的姓名和教会名称。");
inline const QString userNameLabel = QStringLiteral("*用户名：");
inline const QString churchLabel = QStringLiteral("教会名称：");
inline const QString userNameEmpty = QStringLiteral("用户名不能为空，请重新输入！");

// Introduction page.
inline const QString explainTitle = QStringLiteral("软件简介");
inline const QString explainInstruction = QStringLiteral("请阅读本软件的简介。");

// Target page and folder chooser.
inline const QString setdirTitle = QStringLiteral("安装目录");
inline const QString setdirInstruction = QStringLiteral("请选择安装文件夹，然后单击【下一步】开始安装。");
// %1 takes the product title: "X" gives "安装X到：".
inline const QString installTo = QStringLiteral("安装%1到：");
inline const QString change = QStringLiteral("更改...");
inline const QString requiredLabel = QStringLiteral("所需空间：");
inline const QString freeLabel = QStringLiteral("可用空间：");
// Appended straight to the number, so 50 is shown as "50MB".
inline const QString megabytes = QStringLiteral("MB");
inline const QString notEnoughSpace = QStringLiteral("选定磁盘中的可用空间不够！");
// Returned by targetfolder::clearOldProgram() as its reason to stop, so it must not be empty.
inline const QString programRunning
    = QStringLiteral("可能已运行《Sorvel》程序。请关闭程序或重新启动计算机后重试安装！");
inline const QString chooserCaption = QStringLiteral("选择安装目录");
inline const QString ok = QStringLiteral("确定");
inline const QString targetNotAbsolute = QStringLiteral("请选择一个完整的安装文件夹路径。");
// %1 takes the cleaned path, which can differ from what was chosen: "/home/" is shown as "/home".
inline const QString targetTooWide
    = QStringLiteral("不能安装到“%1”：安装时会删除并重建这个文件夹中的内容。请另选一个单独的文件夹。");

// Copying page.
inline const QString setupingTitle = QStringLiteral("正在安装");
inline const QString setupingInstruction = QStringLiteral("正在把文件复制到你的电脑上。");
inline const QString copying = QStringLiteral("正在安装文件，请稍候......");
inline const QString doNothingElse = QStringLiteral("程序安装过程中，请勿执行其它任何操作！");
// Takes the place of the copying text in the same label when the last stage has succeeded.
inline const QString installed = QStringLiteral("安装成功");
inline const QString installError = QStringLiteral("安装出错！请重新启动电脑后再试安装！");
inline const QString notCopied = QStringLiteral("未能复制：%1");
inline const QString desktopComment = QStringLiteral("在投影屏幕上显示圣经经文");

} // namespace installertexts
