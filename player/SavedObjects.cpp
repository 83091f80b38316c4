#include "player/SavedObjects.h"

#include "base/ReadOnlyFile.h"
#include "player/Logging.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtEndian>

namespace {

const QString kSuffix = QStringLiteral(".sol");

// A shared-object file: 00 BF, the length of the rest, "TCSO".
bool LooksLikeSharedObject(const QByteArray& bytes)
{
    return bytes.size() >= 18 && quint8(bytes[0]) == 0x00 && quint8(bytes[1]) == 0xBF &&
           qFromBigEndian<quint32>(bytes.constData() + 2) == quint32(bytes.size() - 6) && bytes.mid(6, 4) == "TCSO";
}

}  // namespace

void SavedObjects::SetAsideFile(const QString& path)
{
    // Renames the entry itself, a link included, never what it points to.
    QFile::remove(path + QStringLiteral(".damaged"));
    QFile::rename(path, path + QStringLiteral(".damaged"));
}

bool SavedObjects::InsideStore() const
{
    const QString store = QFileInfo(root_).canonicalFilePath();
    const QString folder = QFileInfo(folder_.path()).canonicalFilePath();
    return !store.isEmpty() && (folder == store || folder.startsWith(store + QLatin1Char('/')));
}

SavedObjects::SavedObjects(const QString& moviePath)
    : root_(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/learn3a/SharedObjects")),
      folder_(root_ + QStringLiteral("/localhost") + QDir::cleanPath(moviePath))
{
}

QString SavedObjects::FileOf(const QString& name) const
{
    // The emulator's name holds the movie's address: one file name of it.
    return folder_.filePath(QString::fromLatin1(QUrl::toPercentEncoding(name)) + kSuffix);
}

QVariantMap SavedObjects::Load()
{
    QVariantMap saved;
    // Links and special files too: none is read, each is set aside.
    const auto everything = QDir::Files | QDir::System | QDir::Hidden;
    for (const QString& file : folder_.entryList({QLatin1Char('*') + kSuffix}, everything)) {
        const QString path = folder_.filePath(file);
        const ReadOnlyFile opened(path, ReadOnlyFile::Links::Refuse);
        QFile source;
        const QByteArray bytes = opened.IsOpen() && source.open(opened.Descriptor(), QIODevice::ReadOnly)
                                     ? source.read(kLimit + 1)
                                     : QByteArray();
        if (!LooksLikeSharedObject(bytes)) {
            qCWarning(lcPlayer).noquote() << "the saved data" << path << "is damaged and set aside";
            SetAsideFile(path);
            continue;
        }
        const QString name = QUrl::fromPercentEncoding(file.chopped(kSuffix.size()).toLatin1());
        saved.insert(name, QString::fromLatin1(bytes.toBase64()));
    }
    return saved;
}

bool SavedObjects::Store(const QString& name, const QString& base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    qint64 total = bytes.size();
    for (const QFileInfo& other : folder_.entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files))
        if (other.absoluteFilePath() != QFileInfo(FileOf(name)).absoluteFilePath())
            total += other.size();
    if (total > kLimit || !folder_.mkpath(QStringLiteral(".")) || !InsideStore())
        return false;
    // A link under a save's name is replaced by the save, never written
    // through: the store writes only inside itself.
    const QString path = FileOf(name);
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void SavedObjects::Remove(const QString& name) { QFile::remove(FileOf(name)); }
