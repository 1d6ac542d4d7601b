#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

// Encodes an image as a PNG of 8-bit RGB (no alpha) with zlib's fastest level and no row
// filter. Qt's own writer picks a filter per row, which costs several seconds on the
// hundred million pixels of a large matrix; figures are flat colours on white, which
// deflate packs just as well unfiltered. With dotsPerInch the file records that
// resolution, so that a page-layout program places it at its width on paper. Returns false
// with error set when zlib fails.
bool EncodePng(const QImage& image, QByteArray& out, std::string& error, int dotsPerInch = 0);
