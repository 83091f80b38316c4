#include "player/SavedObjects.h"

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

SavedObjects::SavedObjects(const QString& moviePath)
    : folder_(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
              QStringLiteral("/learn3a/SharedObjects/localhost") + QDir::cleanPath(moviePath))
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
    for (const QString& file : folder_.entryList({QLatin1Char('*') + kSuffix}, QDir::Files)) {
        QFile source(folder_.filePath(file));
        const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.read(kLimit + 1) : QByteArray();
        if (!LooksLikeSharedObject(bytes)) {
            qWarning().noquote() << "game player: the saved data" << source.fileName() << "is damaged and set aside";
            source.close();
            QFile::remove(source.fileName() + QStringLiteral(".damaged"));
            QFile::rename(source.fileName(), source.fileName() + QStringLiteral(".damaged"));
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
    if (total > kLimit || !folder_.mkpath(QStringLiteral(".")))
        return false;
    QSaveFile file(FileOf(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void SavedObjects::Remove(const QString& name) { QFile::remove(FileOf(name)); }
