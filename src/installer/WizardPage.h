#pragma once

#include "installer/InstallerTexts.h"

#include <QWidget>

// One page of the installer: the window shows its caption, header band and contents,
// and asks it what "上一步", "下一步" and closing may do.
class WizardPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual QString caption() const { return installertexts::wizardCaption; }
    virtual QString title() const = 0;
    virtual QString instruction() const = 0;
    virtual bool hasBack() const { return true; }
    virtual bool nextEnabled() const { return true; }
    // "下一步" was pressed: true when the next page may show.
    virtual bool acceptNext() { return true; }
    // Pages 1-5 ask before the installer ends; the copying page ends it only by "完成".
    virtual bool asksBeforeCancel() const { return true; }
    // Called before the page is unloaded.
    virtual void leave() { }

signals:
    void nextEnabledChanged();
};
