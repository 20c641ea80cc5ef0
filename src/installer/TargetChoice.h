#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The target page's folder and its space figures: "下一步" goes on exactly when the
// file system of the folder has at least the required space.
class TargetChoice : public QObject {
    Q_OBJECT

public:
    using FreeSpace = std::function<int(const QString &folder)>;

    // `freeSpace` gives the free MB of a folder's file system (targetfolder::freeMB).
    TargetChoice(int requiredMB, FreeSpace freeSpace, QObject *parent = nullptr);

    void setTarget(const QString &folder);
    const QString &target() const { return m_target; }
    int requiredMB() const { return m_requiredMB; }
    int freeMB() const { return m_freeMB; }
    bool enoughSpace() const { return m_freeMB >= m_requiredMB; }

signals:
    void changed();

private:
    int m_requiredMB;
    FreeSpace m_freeSpace;
    QString m_target;
    int m_freeMB = 0;
};
