#include "gui/picture/ShowEncTxtJpgImage.h"

#include "core/picture/Pic.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>

QSize ShowEncTxtJpgImage(const QString &fileName, QLabel *control)
{
    // A picture shown again is taken decoded from the pixmap cache while its file stays as it
    // was (same path, time and size), as QPixmap does for the files it loads.
    const QFileInfo file(fileName);
    const QString key = QStringLiteral("quillet-picture:%1:%2:%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImage image;
        SetJpegImg(fileName, image);
        pixmap = QPixmap::fromImage(image);
        QPixmapCache::insert(key, pixmap);
    }
    control->setPixmap(pixmap);
    return pixmap.size();
}
