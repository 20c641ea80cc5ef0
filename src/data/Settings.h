#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class SqliteDatabase;

// The settings record: the single row of table `save`. Every change is written through
// at once with one parameterised UPDATE, so a value is on disk when set() returns.
class Settings : public QObject {
    Q_OBJECT

public:
    // In the order of the fields of `save`.
    enum Key {
        VER,
        vername,
        ft,
        btrue,
        bname,
        bsize,
        bbkcolor,
        bfcolor,
        btext,
        whj,
        wname,
        tname,
        wsize,
        wbkcolor,
        wfcolor,
        tcolor,
        bkimagetrue,
        bkimage,
        jcolor,
        up,
        down,
        left,
        right,
        cshow,
        lrck1,
        lrck2,
        lrcopc,
        lrccolor,
        playtime,
        playauto,
        lrcgd,
        handlrc,
        bkmusic,
        musicn,
        KeyCount
    };
    Q_ENUM(Key)

    // Reads the first row of `save`. Throws StoreError (naming `file`) when a value is
    // missing or cannot be converted to the field's type.
    Settings(SqliteDatabase &db, const QString &file, QObject *parent = nullptr);

    int integer(Key key) const;
    bool flag(Key key) const;
    double real(Key key) const;
    QString text(Key key) const;
    QVariant value(Key key) const { return m_values[key]; }

    static QString fieldName(Key key);

    // Writes the field when the value differs from the stored one and emits changed().
    // Flags are stored as -1 / 0. A value that cannot be stored is reported by
    // writeFailed() and the old value stays.
    void set(Key key, const QVariant &value);
    // Several fields at once, in one transaction (a dialog's changes): every field is
    // stored or none is. Returns false when nothing could be stored; with `failure`
    // given the caller reports it (the reason is put there) and writeFailed() stays quiet.
    bool setMany(const std::vector<std::pair<Key, QVariant>> &changes, QString *failure = nullptr);

signals:
    void changed(Settings::Key key);
    // The value could not be stored (disk full, file made read-only): the old value stays.
    void writeFailed(Settings::Key key, const QString &reason);
    // Once per set() or setMany() that could not be stored, after writeFailed() for each
    // of its fields: `key` is the first of them (one message for the operator).
    void changesNotStored(Settings::Key key, const QString &reason);

private:
    QVariant normalised(Key key, const QVariant &value) const;

    SqliteDatabase &m_db;
    QString m_file;
    qint64 m_rowId = 0;
    std::vector<QVariant> m_values;
};
