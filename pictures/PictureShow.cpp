#include "pictures/PictureShow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <cstring>

#include "flow/toolkit/Toolkit.h"
#include "pictures/FitPicture.h"

namespace {

constexpr double kTwipsPerPixel = 15.0;  // at 96 pixels per inch

// Whether a JPEG stream runs to its end marker. The decoder fills a cut-off file with grey and
// calls it a success, so a file copied only in part has to be told apart here. Bytes after the
// end marker (some cameras append data there) do not matter.
bool jpegReachesEnd(const uchar* data, qint64 size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    qint64 pos = 2;
    while (pos < size) {
        // Next marker; stray bytes before it are skipped, as the decoder does.
        const void* found = std::memchr(data + pos, 0xFF, static_cast<size_t>(size - pos));
        if (found == nullptr) return false;
        pos = static_cast<const uchar*>(found) - data;
        while (pos < size && data[pos] == 0xFF) ++pos;
        if (pos >= size) return false;
        const uchar marker = data[pos++];
        if (marker == 0xD9) return true;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (pos + 2 > size) return false;
        const qint64 length = (qint64(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || pos + length > size) return false;
        pos += length;
        if (marker != 0xDA) continue;
        // Entropy-coded data: runs to the next marker that is neither a stuffed zero nor a
        // restart marker.
        for (;;) {
            const void* ff = std::memchr(data + pos, 0xFF, static_cast<size_t>(size - pos));
            if (ff == nullptr) return false;
            pos = static_cast<const uchar*>(ff) - data;
            if (pos + 1 >= size) return false;
            const uchar next = data[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return false;
}

bool jpegFileReachesEnd(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    if (uchar* mapped = file.map(0, size)) {
        const bool complete = jpegReachesEnd(mapped, size);
        file.unmap(mapped);
        return complete;
    }
    const QByteArray bytes = file.readAll();
    return jpegReachesEnd(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

bool beyondAllocationLimit(QSize pixels) {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0) return false;
    const double bytes = double(pixels.width()) * double(pixels.height()) * 4.0;
    return bytes > double(limitMegabytes) * 1024.0 * 1024.0;
}

}  // namespace

bool PictureHolder::load(const QString& path, QSizeF boxTwips, QString* message) {
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [message](const QString& text) {
        if (message) *message = text;
        return false;
    };
    if (path.isEmpty()) {
        return fail(
            QStringLiteral("No picture file has been chosen yet. Please choose a file in "
                           "the file list first."));
    }
    const QFileInfo info(path);
    if (!info.exists()) {
        return fail(QStringLiteral("The picture file %1 cannot be found. It, or its folder, may "
                                   "have been moved or deleted.")
                        .arg(shown));
    }
    if (!info.isFile()) {
        return fail(QStringLiteral("%1 is a folder, not a picture file.").arg(shown));
    }
    if (!info.isReadable()) {
        return fail(
            QStringLiteral("The picture file %1 cannot be read: permission is denied.").arg(shown));
    }
    if (info.size() == 0) {
        return fail(QStringLiteral("The file %1 is empty: it holds no picture.").arg(shown));
    }

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!reader.canRead() || !stored.isValid() || stored.isEmpty()) {
        return fail(
            QStringLiteral("The file %1 is not a picture that this program can show.").arg(shown));
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSizeF natural(upright.width() * kTwipsPerPixel, upright.height() * kTwipsPerPixel);

    // Decode no larger than the picture will be drawn; the drawing stretches it when enlarging.
    const FitPlacement place = FitGeometry(natural, boxTwips);
    const double pixelsPerTwip = toolkit::logicalDpi() / 1440.0;
    const QSize drawn(qBound(1, int(std::ceil(place.width * pixelsPerTwip)), upright.width()),
                      qBound(1, int(std::ceil(place.height * pixelsPerTwip)), upright.height()));
    if (drawn != upright) reader.setScaledSize(turned ? drawn.transposed() : drawn);

    if (reader.format() == "jpeg" && !jpegFileReachesEnd(path)) {
        return fail(
            QStringLiteral("The picture file %1 is incomplete or damaged and cannot be shown.")
                .arg(shown));
    }
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (beyondAllocationLimit(stored)) {
            return fail(QStringLiteral("The picture %1 is too large to be shown (%2 x %3 pixels).")
                            .arg(shown)
                            .arg(stored.width())
                            .arg(stored.height()));
        }
        return fail(QStringLiteral("The picture file %1 cannot be shown: %2.")
                        .arg(shown, reader.errorString()));
    }
    m_picture = std::move(picture);
    m_natural = natural;
    m_path = path;
    return true;
}

PictureShow& PictureShow::instance() {
    static PictureShow show;
    return show;
}
