#include "base/JPEG.h"

#include "base/Exceptions.h"

#include <QPainter>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// One libjpeg decompressor with an error manager that turns fatal errors into
// a jump back to the guarded call, keeping libjpeg's message number. Warnings
// (data that ends early, corrupt entropy data) do not stop decoding; only
// where the data ran out is noted.
class Decompressor {
public:
    explicit Decompressor(const QByteArray& bytes) : bytes_(bytes)
    {
        info_.err = jpeg_std_error(&errors_.manager);
        errors_.manager.error_exit = &Decompressor::OnFatal;
        errors_.manager.emit_message = &Decompressor::OnMessage;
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

    // The rows output before the compressed data ran out, or -1 when it did
    // not; a progressive picture runs out before its first row is output.
    int RowsBeforeDataEnded() const { return errors_.dataEndedAt; }
    bool Progressive() const { return info_.progressive_mode; }
    // The embedded colour profile, from the header alone (a fresh
    // decompressor: decoding to the end frees the saved markers).
    QByteArray ReadIccProfile()
    {
        keepProfile_ = true;
        if (setjmp(errors_.jump))
            return {};
        Start();
        JOCTET* data = nullptr;
        unsigned int length = 0;
        if (!jpeg_read_icc_profile(&info_, &data, &length))
            return {};
        const QByteArray profile(reinterpret_cast<const char*>(data), int(length));
        std::free(data);
        return profile;
    }

private:
    struct Errors {
        jpeg_error_mgr manager;  // first, so libjpeg's pointer is ours
        std::jmp_buf jump;
        int code = 0;
        int dataEndedAt = -1;
        const jpeg_decompress_struct* info = nullptr;
    };

    static void OnFatal(j_common_ptr info)
    {
        auto* errors = reinterpret_cast<Errors*>(info->err);
        errors->code = info->err->msg_code;
        std::longjmp(errors->jump, 1);
    }

    static void OnMessage(j_common_ptr info, int level)
    {
        auto* errors = reinterpret_cast<Errors*>(info->err);
        if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF && errors->dataEndedAt < 0)
            errors->dataEndedAt = int(errors->info->output_scanline);
    }

    void Start()
    {
        jpeg_create_decompress(&info_);
        created_ = true;
        errors_.info = &info_;
        if (keepProfile_)
            jpeg_save_markers(&info_, JPEG_APP0 + 2, 0xFFFF);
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
    bool keepProfile_ = false;
    std::vector<unsigned char> cmykRow_;  // a member: a fatal error jumps past locals
};

[[noreturn]] void RaiseJpegError(int code) { throw EJPEG(QStringLiteral("JPEG error #%1").arg(code)); }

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

JpegFacts InspectJpeg(const QByteArray& bytes)
{
    JpegFacts facts;
    Decompressor decompressor(bytes);
    QImage decoded;
    int rows = 0;
    facts.error = decompressor.Decode(decoded, rows);
    facts.width = decoded.width();
    facts.height = decoded.height();
    facts.progressive = decompressor.Progressive();
    facts.rowsWithData = decompressor.RowsBeforeDataEnded() < 0 ? rows : decompressor.RowsBeforeDataEnded();
    facts.dataEndedEarly = decompressor.RowsBeforeDataEnded() >= 0;
    if (!facts.error)
        facts.iccProfile = Decompressor(bytes).ReadIccProfile();
    return facts;
}
