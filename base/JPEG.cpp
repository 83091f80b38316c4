#include "base/JPEG.h"

#include "base/Exceptions.h"

#include <QPainter>
#include <csetjmp>
#include <cstdio>
#include <system_error>
#include <vector>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// One libjpeg decompressor with an error manager that turns fatal errors into
// a jump back to the guarded call, keeping libjpeg's message number. Warnings
// (data that ends early, corrupt entropy data) are ignored.
class Decompressor {
public:
    explicit Decompressor(const QByteArray& bytes) : bytes_(bytes)
    {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Decompressor::OnFatal;
        errors_.manager.emit_message = [](j_common_ptr, int) {};
        errors_.manager.output_message = [](j_common_ptr) {};
    }
    ~Decompressor()
    {
        if (created_)
            jpeg_destroy_decompress(&info_);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    // Returns 0, or the message number of the fatal error.
    int ReadHeader(int& width, int& height)
    {
        if (setjmp(errors_.jump))
            return errors_.code;
        Start();
        width = int(info_.image_width);
        height = int(info_.image_height);
        if (qint64(width) * height > kMaxPicturePixels)
            return JERR_IMAGE_TOO_BIG;
        return 0;
    }

    // Decodes the whole image into `out`, 24-bit colour at 3 bytes a pixel;
    // `rows` counts the rows that were decoded before any failure.
    int Decode(QImage& out, int& rows)
    {
        rows = 0;
        if (setjmp(errors_.jump))
            return errors_.code;
        Start();
        if (qint64(info_.image_width) * info_.image_height > kMaxPicturePixels)
            return JERR_IMAGE_TOO_BIG;
        const bool cmyk = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
        info_.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGB;
        jpeg_start_decompress(&info_);
        const int width = int(info_.output_width);
        out = QImage(width, int(info_.output_height), QImage::Format_RGB888);
        if (out.isNull())
            return JERR_OUT_OF_MEMORY;
        cmykRow_.resize(cmyk ? size_t(width) * 4 : 0);
        while (info_.output_scanline < info_.output_height) {
            unsigned char* target = out.scanLine(int(info_.output_scanline));
            JSAMPROW row = cmyk ? cmykRow_.data() : target;
            jpeg_read_scanlines(&info_, &row, 1);
            if (cmyk)
                CmykToRgb(cmykRow_.data(), target, width);
            rows = int(info_.output_scanline);
        }
        jpeg_finish_decompress(&info_);
        return 0;
    }

private:
    struct Errors {
        jpeg_error_mgr manager;  // first, so libjpeg's pointer is ours
        std::jmp_buf jump;
        int code = 0;
    };

    static void OnFatal(j_common_ptr info)
    {
        auto* errors = reinterpret_cast<Errors*>(info->err);
        errors->code = info->err->msg_code;
        std::longjmp(errors->jump, 1);
    }

    void Start()
    {
        jpeg_create_decompress(&info_);
        created_ = true;
        jpeg_mem_src(&info_, reinterpret_cast<const unsigned char*>(bytes_.constData()),
                     static_cast<unsigned long>(bytes_.size()));
        jpeg_read_header(&info_, TRUE);
    }

    // Adobe writes CMYK inverted: 4 bytes a pixel in, 3 out.
    static void CmykToRgb(const unsigned char* in, unsigned char* out, int width)
    {
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
            const int c = in[0], m = in[1], y = in[2], k = in[3];
            out[0] = static_cast<unsigned char>(c * k / 255);
            out[1] = static_cast<unsigned char>(m * k / 255);
            out[2] = static_cast<unsigned char>(y * k / 255);
        }
    }

    const QByteArray& bytes_;
    jpeg_decompress_struct info_{};
    Errors errors_{};
    bool created_ = false;
    std::vector<unsigned char> cmykRow_;  // a member: a fatal error jumps past locals
};

[[noreturn]] void RaiseJpegError(int code)
{
    throw EJPEG(QStringLiteral("JPEG error #%1").arg(code));
}

}  // namespace

void TJPEGImage::LoadFromBytes(const QByteArray& bytes)
{
    int width = 0, height = 0;
    if (!bytes.isEmpty()) {
        Decompressor decompressor(bytes);
        if (const int code = decompressor.ReadHeader(width, height))
            RaiseJpegError(code);
    }
    ahead_ = {};
    bytes_ = bytes;
    width_ = width;
    height_ = height;
    decodeTried_ = false;
    decodedRows_ = 0;
    bitmap_ = QImage();
}

TJPEGImage::DecodeResult TJPEGImage::DecodeBytes(const QByteArray& bytes)
{
    DecodeResult decoded;
    Decompressor decompressor(bytes);
    decoded.error = decompressor.Decode(decoded.bitmap, decoded.rows);
    return decoded;
}

void TJPEGImage::PrepareToDraw()
{
    if (decodeTried_ || ahead_.valid() || bytes_.isEmpty())
        return;
    try {
        ahead_ = std::async(std::launch::async, &TJPEGImage::DecodeBytes, bytes_);
    } catch (const std::system_error&) {
        // No thread to be had: the first draw decodes, as without this.
    }
}

void TJPEGImage::Decode()
{
    if (decodeTried_)
        return;
    decodeTried_ = true;
    DecodeResult decoded = ahead_.valid() ? ahead_.get() : DecodeBytes(bytes_);
    bitmap_ = std::move(decoded.bitmap);
    decodedRows_ = decoded.rows;
    if (decoded.error)
        RaiseJpegError(decoded.error);
}

void TJPEGImage::Draw(QPainter& painter, QPoint at)
{
    Decode();
    if (decodedRows_ > 0)
        painter.drawImage(at, bitmap_, QRect(0, 0, bitmap_.width(), decodedRows_));
}
