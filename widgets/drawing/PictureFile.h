#pragma once

#include <QByteArray>
#include <QString>

// Writes a picture's bytes as the grid files are written: to a temporary
// file beside `path`, which takes its name only once every byte is on the
// disk, so a full disk or a failed write leaves the former file as it was
// and no part of the new one.  Returns an empty string, or the Hungarian
// reason it failed.
QString savePicture(const QString &path, const QByteArray &bytes);
