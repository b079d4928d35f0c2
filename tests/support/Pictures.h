#pragma once

// Pictures the tests leave for a look, written as PNG with libpng's quickest
// settings: rows unfiltered, zlib at level 1. The fit tests leave some 1,500
// of them, and Qt's own writer (every filter tried on every row, level 6)
// took most of those tests' time, for files of about the same size.

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstdio>
#include <png.h>

namespace pictures {

namespace detail {

    // libpng reports a failure by a long jump back here: nothing in this
    // function has a destructor. `rows` is RGBA8888 or RGB888.
    inline bool writePng(std::FILE* file, const QImage& rows)
    {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (!png)
            return false;
        png_infop info = png_create_info_struct(png);
        if (!info || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            return false;
        }
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        const bool alpha = rows.format() == QImage::Format_RGBA8888;
        png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8,
            alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
            PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        for (int y = 0; y < rows.height(); ++y)
            png_write_row(png, rows.constScanLine(y));
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        return true;
    }

} // namespace detail

// `picture` as a PNG file at `path`; false (and no file) where it could not be written.
inline bool save(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    const QImage rows
        = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool written = detail::writePng(file, rows);
    if (std::fclose(file) == 0 && written)
        return true;
    QFile::remove(path);
    return false;
}

inline bool save(const QPixmap& picture, const QString& path) { return save(picture.toImage(), path); }

} // namespace pictures
