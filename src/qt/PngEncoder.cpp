/*
 * Builds a PNG in memory from a QImage: signature and header, an optional resolution chunk, the
 * compressed pixels, then the end chunk. EncodePng feeds the rows one at a time into a single zlib
 * stream whose output collects in a fixed buffer, and a full buffer goes out as one IDAT chunk.
 * Every chunk gets its length and CRC in AppendChunk. After a failure out still holds the chunks
 * written so far, so its bytes count only when true is returned.
 */
#include "qt/PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;  // the most an IDAT chunk holds

// Most significant byte first, as PNG stores its integers: 300 becomes 00 00 01 2C.
void AppendBigEndian(QByteArray& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void AppendChunk(QByteArray& out, const char* type, const unsigned char* data, std::size_t size) {
    AppendBigEndian(out, static_cast<std::uint32_t>(size));
    out.append(type, 4);
    if (size > 0) {
        out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    // zlib's crc32 answers a null buffer with its starting value, which would discard the CRC of
    // the type; IEND comes here with null data.
    if (size > 0) {
        crc = crc32(crc, data, static_cast<uInt>(size));
    }
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

void AppendHeader(QByteArray& out, int width, int height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.append(reinterpret_cast<const char*>(kSignature), 8);
    std::array<unsigned char, 13> header{};
    for (int i = 0; i < 4; ++i) {
        header[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[static_cast<std::size_t>(4 + i)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    // compression, filter method and interlacing: 0
    AppendChunk(out, "IHDR", header.data(), header.size());
}

// The pixels per metre both ways, the unit being the metre (1).
void AppendResolution(QByteArray& out, int dotsPerInch) {
    // 300 dots per inch give 300 / 0.0254 = 11811.02, stored as 11811.
    const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
    std::array<unsigned char, 9> physical{};
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<unsigned char>(perMetre >> (24 - 8 * i));
        physical[static_cast<std::size_t>(i)] = byte;
        physical[static_cast<std::size_t>(4 + i)] = byte;
    }
    physical[8] = 1;
    AppendChunk(out, "pHYs", physical.data(), physical.size());
}

}  // namespace

bool EncodePng(const QImage& source, QByteArray& out, std::string& error, int dotsPerInch) {
    // The row loop reads pixels as 32-bit QRgb, so other formats are converted first. ARGB32
    // passes as it is, and its alpha is dropped, not blended.
    const QImage image =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    out.clear();
    AppendHeader(out, width, height);
    if (dotsPerInch > 0) {
        AppendResolution(out, dotsPerInch);
    }

    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_SPEED) != Z_OK) {
        error = "the PNG compressor could not be started";
        return false;
    }
    // A filter byte and three bytes per pixel: 301 bytes for a width of 100.
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));
    std::vector<unsigned char> chunk(kChunkBytes);
    zs.next_out = chunk.data();
    zs.avail_out = static_cast<uInt>(chunk.size());
    const auto flushChunk = [&] {
        AppendChunk(out, "IDAT", chunk.data(), chunk.size() - zs.avail_out);
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
    };
    bool ok = true;
    // One pass more than there are rows: the pass at y == height brings no input and only finishes
    // the stream.
    for (int y = 0; y <= height && ok; ++y) {
        const bool last = y == height;
        if (!last) {
            const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            row[0] = 0;  // no filter
            unsigned char* p = row.data() + 1;
            for (int x = 0; x < width; ++x) {
                *p++ = static_cast<unsigned char>(qRed(pixels[x]));
                *p++ = static_cast<unsigned char>(qGreen(pixels[x]));
                *p++ = static_cast<unsigned char>(qBlue(pixels[x]));
            }
            zs.next_in = row.data();
            zs.avail_in = static_cast<uInt>(row.size());
        }
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        // deflate can stop at a full buffer with input left or, while finishing, with output still
        // pending, so it is called again after each flush.
        do {
            result = deflate(&zs, flush);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            if (zs.avail_out == 0) {
                flushChunk();
            }
        } while (zs.avail_in > 0 || (last && result != Z_STREAM_END));
    }
    // Writes the partly filled rest; a buffer flushed just before is empty and adds no chunk.
    if (ok && zs.avail_out < chunk.size()) {
        flushChunk();
    }
    deflateEnd(&zs);
    if (!ok) {
        error = "the picture could not be compressed as PNG";
        return false;
    }
    AppendChunk(out, "IEND", nullptr, 0);
    return true;
}
