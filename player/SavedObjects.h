#pragma once

#include <QDir>
#include <QString>
#include <QVariantMap>

// A movie's shared objects kept between runs, as Flash kept them: in the
// user's data folder, under the movie's address
// ($XDG_DATA_HOME/learn3a/SharedObjects/localhost/<path of the movie>/),
// one .sol file for each, written when the movie flushes it. A movie may
// keep Flash's default of 100 KB in all. A file that is not a shared
// object (a symbolic link or a special file included) is set aside (renamed
// .damaged) and the movie plays without it. Nothing is written outside the
// store: a link under a save's name is replaced by the save, and a folder
// that leads out of the store through a link is not written to.
class SavedObjects {
public:
    static constexpr qint64 kLimit = 100 * 1024;

    explicit SavedObjects(const QString& moviePath);
    // What the movie saved before, by the emulator's name for each, the
    // bytes in base64 as the emulator keeps them.
    QVariantMap Load();
    // False, and nothing written, past the limit or when the file cannot be
    // written.
    bool Store(const QString& name, const QString& base64);
    void Remove(const QString& name);
    // Sets the object's file aside, as a damaged one.
    void SetAside(const QString& name) { SetAsideFile(FileOf(name)); }
    QString Folder() const { return folder_.path(); }

private:
    QString FileOf(const QString& name) const;
    static void SetAsideFile(const QString& path);
    bool InsideStore() const;

    QString root_;
    QDir folder_;
};
