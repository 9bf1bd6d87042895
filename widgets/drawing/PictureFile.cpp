/*
 * Reports a failed save as a returned message instead of an exception, for the `GrafokError` kind
 * only.
 */
#include "PictureFile.h"

#include "GrafokError.h"
#include "IntFile.h"

#include <QCoreApplication>
#include <QFile>

QString savePicture(const QString &path, const QByteArray &bytes)
{
    try {
        grafok::SaveFile file(QFile::encodeName(path).toStdString());
        file.write(bytes.constData(), std::size_t(bytes.size()));
        file.commit();
        return QString();
    } catch (const grafok::GrafokError &error) {
        // Translations are looked up under "GraphScene", so another context would miss them.
        return QCoreApplication::translate("GraphScene", "A fájl nem írható: %1 (%2)")
            .arg(path, QString::fromStdString(error.what()));
    }
}
