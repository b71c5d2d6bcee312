// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Printing.h"

// Small picture files for the tests, made in a temporary folder: pictures of a given pixel size
// with a marked top-left corner, and the kinds of bad file an assessor may point at.
namespace picturefiles {

inline QImage markedPicture(int width, int height, QColor fill = Qt::red) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 4, height / 4, Qt::blue);
    return image;
}

// A JPEG with an EXIF orientation tag (6: the stored picture is to be turned 90 degrees
// clockwise), as phones write portrait photos.
inline bool writeTurnedJpeg(const QString& path, const QImage& stored, int orientation = 6) {
    const QString plain = path + QStringLiteral(".plain.jpg");
    if (!stored.save(plain, "JPG", 90)) return false;
    const QByteArray jpeg = testkit::readBytes(plain);
    QFile::remove(plain);
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                    // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, count 1
    tiff += char(0);
    tiff += char(orientation);
    tiff += QByteArray(2, '\0');
    tiff += QByteArray(4, '\0');  // no further directory
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(app1.size()) + 2;
    QByteArray segment;
    segment += char(0xFF);
    segment += char(0xE1);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += app1;
    return testkit::writeBytes(path, jpeg.left(2) + segment + jpeg.mid(2));
}

// A GIF of the picture in two colours, red and blue (Qt reads GIF but does not write it). Each
// pixel is its own 8-bit code, with a clear code often enough that the code size never grows.
inline bool writeGif(const QString& path, const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    auto le16 = [](QByteArray& out, int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    QByteArray gif("GIF89a");
    le16(gif, width);
    le16(gif, height);
    gif += char(0xE6);  // global colour table of 128 entries
    gif += char(0);
    gif += char(0);
    for (int i = 0; i < 128; ++i) {
        const QColor c = i == 0 ? QColor(Qt::red) : i == 1 ? QColor(Qt::blue) : QColor(Qt::black);
        gif += char(c.red());
        gif += char(c.green());
        gif += char(c.blue());
    }
    gif += char(0x2C);
    le16(gif, 0);
    le16(gif, 0);
    le16(gif, width);
    le16(gif, height);
    gif += char(0);
    gif += char(7);  // minimum code size: clear is 128, end 129
    QByteArray codes;
    codes += char(128);
    int sinceClear = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == 126) {
                codes += char(128);
                sinceClear = 0;
            }
            codes += char(QColor(picture.pixel(x, y)).blue() > 128 ? 1 : 0);
            ++sinceClear;
        }
    }
    codes += char(129);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += char(0);
    gif += char(0x3B);
    return testkit::writeBytes(path, gif);
}

inline std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims the given size: far too large to decode.
inline bool writeOversizedPng(const QString& path, std::uint32_t width, std::uint32_t height) {
    const QString small = path + QStringLiteral(".small.png");
    if (!markedPicture(8, 8).save(small, "PNG")) return false;
    QByteArray png = testkit::readBytes(small);
    QFile::remove(small);
    auto put32 = [&png](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put32(16, width);
    put32(20, height);
    put32(29, crc32(png.mid(12, 17)));  // over "IHDR" and its 13 bytes
    return testkit::writeBytes(path, png);
}

// A complete, valid PNG of 16 bits a channel (RGB), all black: at 8 bytes a decoded pixel, a
// picture of 80 million pixels or more takes more than 600 MB to decode. The rows are deflated as
// they are made, so the file is small and nothing of the picture's size is held in memory.
inline bool writeDeepPng(const QString& path, std::uint32_t width, std::uint32_t height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&png](const char* type, const QByteArray& data) {
        QByteArray body(type, 4);
        body += data;
        QByteArray length(4, '\0');
        for (int i = 0; i < 4; ++i) length[i] = char((data.size() >> (24 - 8 * i)) & 0xFF);
        QByteArray crc(4, '\0');
        const std::uint32_t sum = crc32(body);
        for (int i = 0; i < 4; ++i) crc[i] = char((sum >> (24 - 8 * i)) & 0xFF);
        png += length + body + crc;
    };
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char((width >> (24 - 8 * i)) & 0xFF);
        header[4 + i] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    header[8] = 16;  // bits a channel
    header[9] = 2;   // RGB
    chunk("IHDR", header);

    z_stream zip{};
    if (deflateInit(&zip, 1) != Z_OK) return false;
    std::vector<unsigned char> row(1 + std::size_t(width) * 6, 0);  // filter 0, black
    std::vector<unsigned char> out(1 << 20);
    QByteArray deflated;
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        zip.next_in = last ? nullptr : row.data();
        zip.avail_in = last ? 0 : uInt(row.size());
        do {
            zip.next_out = out.data();
            zip.avail_out = uInt(out.size());
            deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
            deflated.append(reinterpret_cast<const char*>(out.data()),
                            qsizetype(out.size() - zip.avail_out));
        } while (zip.avail_out == 0);
    }
    deflateEnd(&zip);
    chunk("IDAT", deflated);
    chunk("IEND", QByteArray());
    return testkit::writeBytes(path, png);
}

}  // namespace picturefiles
